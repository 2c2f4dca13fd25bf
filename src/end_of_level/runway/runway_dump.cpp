/*
 * Gathers the state of the runway, the save and the game manager into one JSON object without
 * changing any of them. Each source is looked up through its instance and may be absent, in which
 * case its part is null, empty or left out.
 */
#include "end_of_level/runway/runway_dump.h"

#include "core/game_manager.h"
#include "core/save_manager.h"
#include "end_of_level/chests/eol_chest_controller.h"
#include "end_of_level/runway/eol_multiplier_spawner.h"
#include "end_of_level/runway/glass_wall_controller.h"
#include "platform/core/game_object.h"

namespace deckrunner {

nlohmann::json DescribeRunway() {
  nlohmann::json part = nlohmann::json::object();
  const EolMultiplierSpawner* runway = EolMultiplierSpawner::instance.get();
  part["runwayBuilt"] = runway != nullptr;
  // Null covers both no runway and a runway without a landing yet; runwayBuilt tells the two
  // apart.
  part["landingMultiplier"] = runway && runway->landingMultiplier
                                  ? nlohmann::json(*runway->landingMultiplier)
                                  : nlohmann::json(nullptr);
  // Without a game manager the bestEolScore key is missing altogether, unlike the other keys,
  // which are present in every dump.
  if (const GameManager* game = GameManager::instance.get())
    part["bestEolScore"] = game->bestEolScore;
  nlohmann::json saved = nlohmann::json::array();
  // The flags are read only once the save has loaded; before that the list is empty.
  if (const SaveManager* save = SaveManager::instance.get(); save && save->hasLoaded)
    for (bool opened : save->activeSave.playerSaveData.eolChestsOpened) saved.push_back(opened);
  part["eolChestsOpened"] = saved;
  nlohmann::json chests = nlohmann::json::array();
  if (runway)
    for (const EolChestController* chest :
         runway->gameObject().GetComponentsInChildren<EolChestController>(true)) {
      nlohmann::json entry{{"chestId", chest->chestId},
                           {"shown", chest->gameObject().activeInHierarchy()},
                           {"opened", chest->isTriggered}};
      // A chest that has no prize set gets no prize key, rather than a null one.
      if (chest->prize)
        entry["prize"] = {{"cardType", chest->prize->cardType},
                          {"cardId", chest->prize->cardId},
                          {"cardLevel", chest->prize->cardLevel},
                          {"isNewCard", chest->prize->isNewCard}};
      chests.push_back(std::move(entry));
    }
  part["chests"] = chests;
  nlohmann::json walls = nlohmann::json::array();
  if (runway)
    for (const GlassWallController* wall :
         runway->gameObject().GetComponentsInChildren<GlassWallController>(true))
      walls.push_back(
          {{"glassId", wall->glassId}, {"glass", wall->isGlass}, {"broken", wall->isBroken()}});
  part["walls"] = walls;
  return part;
}

}  // namespace deckrunner
