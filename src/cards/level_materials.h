#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/render/material.h"

namespace deckrunner {

using MaterialList = std::vector<engine::MaterialPtr>;

// The material lists of one card level's look, made together the first time one of them is read.
class LevelLookSource {
 public:
  struct Lists {
    MaterialList level;   // the eight slots of the card model
    MaterialList locked;  // the album slot of a level not owned
    MaterialList battle;  // the level board
  };

  virtual ~LevelLookSource() = default;
  // Builds the lists on the first call; later calls hand back the same ones.
  virtual const Lists& Build() const = 0;
};

// A list of materials that reads like a std::vector. One taken from a level's look holds nothing
// until it is first read, so a large catalogue costs little until its cards are shown; copies
// share the look. Writing to the list makes the materials it held its own and forgets the look.
class LevelMaterials {
 public:
  enum class Part { Level, Locked, Battle };
  using value_type = engine::MaterialPtr;
  using iterator = MaterialList::const_iterator;
  using const_iterator = MaterialList::const_iterator;

  LevelMaterials() = default;
  LevelMaterials(MaterialList materials) : own_(std::move(materials)) {}
  LevelMaterials(std::initializer_list<engine::MaterialPtr> materials) : own_(materials) {}
  LevelMaterials(std::shared_ptr<const LevelLookSource> look, Part part)
      : look_(std::move(look)), part_(part) {}

  std::size_t size() const { return List().size(); }
  bool empty() const { return List().empty(); }
  const engine::MaterialPtr& operator[](std::size_t i) const { return List()[i]; }
  const_iterator begin() const { return List().begin(); }
  const_iterator end() const { return List().end(); }
  operator const MaterialList&() const { return List(); }

  engine::MaterialPtr& operator[](std::size_t i) { return Edit()[i]; }
  void push_back(engine::MaterialPtr material) { Edit().push_back(std::move(material)); }
  void resize(std::size_t count) { Edit().resize(count); }
  void clear();
  // The list for changing in place: the materials it shows, now its own.
  MaterialList& Edit();

  // Whether the list is taken from a level's look rather than held as its own.
  bool deferred() const { return look_ != nullptr; }
  // Makes the look behind the list now, with the level's other lists, instead of at its first
  // read; a list of its own has nothing to make.
  void Build() const {
    if (look_) look_->Build();
  }

  friend bool operator==(const LevelMaterials& a, const MaterialList& b) { return a.List() == b; }
  friend bool operator==(const LevelMaterials& a, const LevelMaterials& b) {
    return a.List() == b.List();
  }

 private:
  const MaterialList& List() const;

  std::shared_ptr<const LevelLookSource> look_;
  Part part_ = Part::Level;
  MaterialList own_;
};

}  // namespace deckrunner
