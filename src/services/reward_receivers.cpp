/*
 * Keeps one callback per reward type, plus one for the runner's speed, and calls them when a
 * reward is paid. Registering returns an id from a counter shared by both kinds, and that id, not
 * the type, is what removes a registration.
 */
#include "services/reward_receivers.h"

#include <string>

#include "platform/core/log.h"

namespace deckrunner {
namespace {

bool Valid(RewardVideoType type) {
  // An enum variable can hold a number outside its enumerators, so this check must precede any use
  // of the type as an array index.
  const auto index = static_cast<int>(type);
  return index >= 0 && index < kRewardVideoTypeCount;
}

}  // namespace

RewardReceivers::Id RewardReceivers::Register(RewardVideoType type, Receiver receiver) {
  if (!Valid(type) || !receiver) return 0;
  Slot<Receiver>& slot = receivers_[static_cast<std::size_t>(type)];
  // Overwriting the slot also changes its id: if registration 3 is replaced by 4, a late
  // Unregister(3) finds no match and 4 stays.
  slot = {nextId_++, std::move(receiver)};
  return slot.id;
}

RewardReceivers::Id RewardReceivers::RegisterRunnerSpeed(SpeedSetter setter) {
  if (!setter) return 0;
  runnerSpeed_ = {nextId_++, std::move(setter)};
  return runnerSpeed_.id;
}

void RewardReceivers::Unregister(Id id) {
  // Empty slots also carry id 0, the value a refused registration returns, so there is nothing to
  // remove for it.
  if (id == 0) return;
  for (auto& slot : receivers_)
    if (slot.id == id) slot = {};
  if (runnerSpeed_.id == id) runnerSpeed_ = {};
}

void RewardReceivers::Clear() {
  receivers_ = {};
  runnerSpeed_ = {};
}

bool RewardReceivers::Has(RewardVideoType type) const {
  return Valid(type) && receivers_[static_cast<std::size_t>(type)].fn != nullptr;
}

bool RewardReceivers::Grant(const RewardGrant& grant) const {
  if (!Has(grant.type)) {
    engine::Log::Warning("rewarded video: nothing grants the reward " +
                         std::string(RewardVideoTypeName(grant.type)) +
                         " in this game; the reward is lost");
    return false;
  }
  // A copy, so that a receiver may unregister itself while it runs.
  const Receiver receiver = receivers_[static_cast<std::size_t>(grant.type)].fn;
  receiver(grant);
  return true;
}

bool RewardReceivers::SetRunnerSpeed(float speed) const {
  if (!runnerSpeed_.fn) {
    engine::Log::Warning("rewarded video: no runner to set the speed of");
    return false;
  }
  const SpeedSetter setter = runnerSpeed_.fn;
  setter(speed);
  return true;
}

RewardReceivers& AdRewardReceivers() {
  static RewardReceivers receivers;
  return receivers;
}

}  // namespace deckrunner
