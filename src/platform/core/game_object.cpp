/*
 * Implements the parts of an object that involve its world or its parents: switching it on and
 * off, attaching components, and climbing the parent links for activity and path.
 */
#include "platform/core/game_object.h"

#include "platform/core/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string n)
    : world_(&world), transform_(*this), name(std::move(n)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  // One inactive ancestor is enough to make the object inactive, whatever its own flag says.
  for (const GameObject* o = this; o;
       o = o->transform_.parent() ? &o->transform_.parent()->gameObject() : nullptr)
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  if (world_ && transform_.onInterface()) world_->InterfaceChanged();
  // An object already gone (an earlier one of the same scene change) has no lifecycle left.
  if (world_) world_->RefreshLifecycle(*this);
}

void GameObject::Attach(std::shared_ptr<Component> component) {
  // Owner, world and attach number are set before Register gets the component, since order() and
  // world() use them unchecked.
  component->owner_ = this;
  component->world_ = world_;
  component->serial_ = world_->nextComponentSerial_++;
  components_.push_back(component);
  world_->ComponentsChanged();
  world_->Register(*this, std::move(component));
}

std::string GameObject::Path() const {
  std::string path = name;
  // Climbs to the root, putting each parent in front: "c", "b/c", "a/b/c".
  for (Transform* p = transform_.parent(); p; p = p->parent())
    path = p->gameObject().name + "/" + path;
  return path;
}

}  // namespace engine
