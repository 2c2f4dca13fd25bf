/*
 * Start runs LoadLevel alone, without the base class's GDPR preference and waits.
 */
#include "core/tournament_scene_loader.h"

namespace deckrunner {

void TournamentSceneLoader::Start() {
  StartRoutine(LoadLevel(BattleSceneName, true));
}

}  // namespace deckrunner
