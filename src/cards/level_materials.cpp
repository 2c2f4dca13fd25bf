/*
 * Switches a material list between reading a shared level look and holding its own materials.
 */
#include "cards/level_materials.h"

namespace deckrunner {

const MaterialList& LevelMaterials::List() const {
  if (!look_) return own_;
  const LevelLookSource::Lists& lists = look_->Build();
  switch (part_) {
    case Part::Level:
      return lists.level;
    case Part::Locked:
      return lists.locked;
    case Part::Battle:
      return lists.battle;
  }
  return own_;
}

MaterialList& LevelMaterials::Edit() {
  if (look_) {
    // Copied before the reset, because List() reads the look while it is set.
    own_ = List();
    look_.reset();
  }
  return own_;
}

void LevelMaterials::clear() {
  look_.reset();
  own_.clear();
}

}  // namespace deckrunner
