#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/block_pool.h"
#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace engine {

class World;

// A named thing in a scene: a transform, a tag, a layer, an active flag and components. Objects
// belong to their world; create them with World::CreateObject and remove them with
// World::Destroy.
class GameObject : public std::enable_shared_from_this<GameObject> {
  // First in memory, so that the activity check of a top-level object (its flag and its
  // transform's parent link, asked for by every routine and contact each frame) reads one cache
  // line.
  World* world_;
  bool activeSelf_ = true;
  bool pendingDestroy_ = false;
  bool surviveSceneLoad_ = false;
  Transform transform_;

 public:
  GameObject(World& world, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  World& world() const { return *world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool value);
  bool CompareTag(std::string_view t) const { return tag == t; }
  bool isDestroyed() const { return pendingDestroy_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    // From the pool of its type: a pass walks the components of one type together.
    auto component = std::allocate_shared<T>(PoolAllocator<T>{}, std::forward<Args>(args)...);
    T& ref = *component;
    Attach(component);
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    AppendComponents(out);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    AppendComponentsInChildren(out, includeInactive);
    return out;
  }
  // The same into a list the caller keeps, which is cleared first: a list kept between calls
  // keeps its memory, so asking every frame allocates nothing.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    out.clear();
    AppendComponentsInChildren(out, includeInactive);
  }
  // Appends this object's components of type T, in their order.
  template <class T>
  void AppendComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
  }
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  // Object path from the root, names joined by '/'.
  std::string Path() const;

 private:
  friend class World;
  friend class Component;
  void Attach(std::shared_ptr<Component> component);
  template <class T>
  void AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const;

  // Creation number: objects are called in the order they were created.
  std::uint64_t serial_ = 0;
  std::vector<std::shared_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (GameObject* child : transform_.children())
    if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void GameObject::AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return;
  AppendComponents(out);
  for (GameObject* child : transform_.children())
    child->AppendComponentsInChildren(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o;
       o = o->transform_.parent() ? &o->transform_.parent()->gameObject() : nullptr)
    if (auto* t = o->GetComponent<T>()) return t;
  return nullptr;
}

}  // namespace engine
