#pragma once

#include <vector>

#include "core/save_data.h"
#include "missions/mission_data.h"

namespace deckrunner {

// Chooses the catalogue missions of the daily slots and of the secret slot, on the saved mission
// record. Missions are first dealt in catalogue order, one new mission per slot per day; once the
// last daily (or last secret) mission has been dealt, new days draw at random. Every search ends:
// the random draws pick among the eligible entries instead of drawing until one fits, and when no
// entry fits the rules are eased step by step rather than dealing nothing.
class MissionDealer {
 public:
  MissionDealer(const std::vector<MissionData>& catalogue, SavedMissions& saved)
      : catalogue_(catalogue), saved_(saved) {}

  // The last daily mission of the catalogue has been neither shown on an earlier day nor dealt in
  // this run.
  bool InCatalogueOrderPhase() const;
  bool SecretInCatalogueOrderPhase() const;

  // A fresh mission for a daily slot, in catalogue order while that phase lasts, else drawn at
  // random with an index and an objective type unlike those of `earlier` (today's other slots).
  // -1 only when the catalogue holds no daily mission at all.
  int DealDaily(const std::vector<int>& earlier) const;
  // A fresh secret mission: the first not claimed and not shown, then at random.
  int DealSecret() const;

  // The saved index of a slot, if it still names a mission of the right kind.
  int SavedDaily(int slot) const;
  int SavedSecret(int slot) const;

  // Entry i of the saved list, the one that keeps catalogue mission i's flags.
  MissionVariables* Entry(int index) const;

 private:
  bool Eligible(int index) const;
  int FirstInOrder() const;
  int RandomDaily(const std::vector<int>& earlier) const;
  bool IsSecret(int index) const;

  const std::vector<MissionData>& catalogue_;
  SavedMissions& saved_;
};

}  // namespace deckrunner
