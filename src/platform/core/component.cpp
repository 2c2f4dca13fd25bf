#include "platform/core/component.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace engine {

CallOrder Component::order() const {
  return {owner_->serial_, serial_};
}

Transform& Component::transform() const {
  return owner_->transform();
}
const std::string& Component::name() const {
  return owner_->name;
}
const std::string& Component::tag() const {
  return owner_->tag;
}
bool Component::CompareTag(std::string_view t) const {
  return owner_->tag == t;
}

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (owner_->transform().onInterface()) owner_->world().InterfaceChanged();
  owner_->world().RefreshComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // A component already destroyed would have its routine stopped at once: it gets none.
  if (destroyed_ || !world_) return {};
  return owner_->world().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
  RoutineHandle h = handle;
  h.Stop();
}

// The empty versions: a component that keeps one has nothing to do in that pass.
void Component::Update() {
  emptyPasses_ |= World::PassBit(World::Pass::Update);
}
void Component::FixedUpdate() {
  emptyPasses_ |= World::PassBit(World::Pass::FixedUpdate);
}
void Component::LateUpdate() {
  emptyPasses_ |= World::PassBit(World::Pass::LateUpdate);
}

void Component::StopAllRoutines() {
  owner_->world().StopRoutines(*this);
}

}  // namespace engine
