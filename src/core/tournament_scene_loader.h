#pragma once

#include <string>

#include "core/scene_loader.h"

namespace deckrunner {

// The loading cover in front of a battle: on its first frame it loads the battle scene and lets
// it in as soon as it is ready, without waiting for the remote variables or an ad.
class TournamentSceneLoader : public SceneLoader {
 public:
  std::string BattleSceneName;

  void Start() override;
};

}  // namespace deckrunner
