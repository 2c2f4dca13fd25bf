#pragma once

#include "platform/core/component.h"

namespace deckrunner {

// Placed in the runner scene: when the scene starts and the tournament is played in stages, asks
// the tournament to announce a stage that the current level unlocks.
class TournamentCheker : public engine::Component {
 public:
  void Start() override;
};

}  // namespace deckrunner
