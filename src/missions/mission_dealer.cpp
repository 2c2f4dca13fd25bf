/*
 * Picks catalogue indices for the daily slots and the secret slot from the flags saved for each
 * mission. DealDaily goes through the catalogue in order while that phase lasts and then leaves
 * the choice to RandomDaily; DealSecret does both steps itself. Nothing here writes the saved
 * flags, so the caller has to mark a dealt mission before dealing again, or the ordered search
 * finds the same one. SavedDaily and SavedSecret read back an earlier choice.
 */
#include "missions/mission_dealer.h"

#include <algorithm>

#include "platform/core/random.h"

namespace deckrunner {
namespace {

int Pick(const std::vector<int>& candidates) {
  if (candidates.empty()) return -1;
  // The size is passed as the upper bound, which Range has to leave out: three candidates give
  // positions 0 to 2.
  return candidates[static_cast<std::size_t>(
      engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// The saved list may be shorter than the catalogue. Null means no flags yet, and the searches
// below treat such a mission as new. The pointer is lost when the list grows.
MissionVariables* MissionDealer::Entry(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= saved_.missionVariables.size())
    return nullptr;
  return &saved_.missionVariables[static_cast<std::size_t>(index)];
}

bool MissionDealer::IsSecret(int index) const {
  // There is no range check, so callers must test the index first.
  return catalogue_[static_cast<std::size_t>(index)].missionType == MissionType::Secret;
}

// Not secret, and not a one-time mission whose reward was claimed.
bool MissionDealer::Eligible(int index) const {
  if (IsSecret(index)) return false;
  const MissionVariables* entry = Entry(index);
  return !entry || !entry->isCompleted || entry->isRepeatable;
}

// Only the last mission that is not secret decides, since dealing in order reaches it last. With
// daily missions 0 to 4 and a secret at 5, entry 4 is read.
bool MissionDealer::InCatalogueOrderPhase() const {
  for (int i = static_cast<int>(catalogue_.size()) - 1; i >= 0; --i) {
    if (IsSecret(i)) continue;
    const MissionVariables* entry = Entry(i);
    return !entry || (!entry->isShown && !entry->currentlyShown);
  }
  return false;
}

bool MissionDealer::SecretInCatalogueOrderPhase() const {
  for (int i = static_cast<int>(catalogue_.size()) - 1; i >= 0; --i) {
    if (!IsSecret(i)) continue;
    const MissionVariables* entry = Entry(i);
    // Unlike the daily check, this one ignores currentlyShown.
    return !entry || !entry->isShown;
  }
  return false;
}

int MissionDealer::FirstInOrder() const {
  for (int i = 0; i < static_cast<int>(catalogue_.size()); ++i) {
    const MissionVariables* entry = Entry(i);
    if (Eligible(i) && (!entry || (!entry->isShown && !entry->currentlyShown))) return i;
  }
  return -1;
}

int MissionDealer::RandomDaily(const std::vector<int>& earlier) const {
  std::vector<MissionObjectiveType> earlierTypes;
  for (int index : earlier)
    if (index >= 0 && static_cast<std::size_t>(index) < catalogue_.size())
      earlierTypes.push_back(catalogue_[static_cast<std::size_t>(index)].missionObjectiveType);
  auto kindTaken = [&](int i) {
    return std::find(earlierTypes.begin(), earlierTypes.end(),
                     catalogue_[static_cast<std::size_t>(i)].missionObjectiveType) !=
           earlierTypes.end();
  };
  // Strictest first: a new mission of a new kind; then a new mission; then any eligible one;
  // then any daily mission at all.
  for (int ease = 0; ease < 4; ++ease) {
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(catalogue_.size()); ++i) {
      // Each round drops one more rule. If mission 0 was dealt earlier and mission 5 has the same
      // objective type, 5 is refused in round 0 and accepted in round 1.
      if (ease < 3 && !Eligible(i)) continue;
      if (ease == 3 && IsSecret(i)) continue;
      if (ease < 2 && Contains(earlier, i)) continue;
      if (ease < 1 && kindTaken(i)) continue;
      candidates.push_back(i);
    }
    if (!candidates.empty()) return Pick(candidates);
  }
  return -1;
}

int MissionDealer::DealDaily(const std::vector<int>& earlier) const {
  if (InCatalogueOrderPhase()) {
    const int next = FirstInOrder();
    // Nothing may be left in order when the last mission is unshown but already claimed, and the
    // random draw takes over.
    if (next >= 0) return next;
  }
  return RandomDaily(earlier);
}

int MissionDealer::DealSecret() const {
  if (SecretInCatalogueOrderPhase()) {
    for (int i = 0; i < static_cast<int>(catalogue_.size()); ++i) {
      const MissionVariables* entry = Entry(i);
      if (IsSecret(i) && (!entry || (!entry->isCompleted && !entry->isShown))) return i;
    }
  }
  // Claimed secrets are included again, so the result is -1 only when the catalogue has no secret
  // mission.
  std::vector<int> secrets;
  for (int i = 0; i < static_cast<int>(catalogue_.size()); ++i)
    if (IsSecret(i)) secrets.push_back(i);
  return Pick(secrets);
}

int MissionDealer::SavedDaily(int slot) const {
  if (slot < 0 || static_cast<std::size_t>(slot) >= saved_.dailyMissionsId.size()) return -1;
  const int index = saved_.dailyMissionsId[static_cast<std::size_t>(slot)];
  // The saved number may come from a different catalogue, so its range and kind are checked again.
  // The range test must precede IsSecret.
  if (index < 0 || static_cast<std::size_t>(index) >= catalogue_.size() || IsSecret(index))
    return -1;
  return index;
}

int MissionDealer::SavedSecret(int slot) const {
  if (slot < 0 || static_cast<std::size_t>(slot) >= saved_.dailyMissionsId.size()) return -1;
  const int index = saved_.dailyMissionsId[static_cast<std::size_t>(slot)];
  if (index < 0 || static_cast<std::size_t>(index) >= catalogue_.size() || !IsSecret(index))
    return -1;
  return index;
}

}  // namespace deckrunner
