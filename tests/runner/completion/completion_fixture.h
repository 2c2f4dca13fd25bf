#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/services/local_analytics.h"
#include "platform/services/services.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"
#include "runner/card/card_controller.h"
#include "runner/card/card_placement.h"
#include "runner/card/eol_panels_placement.h"
#include "runner/card/runner_card_fixture.h"
#include "services/ads_manager.h"
#include "services/analytics.h"

namespace deckrunner::testing {

// A returning player's runner scene, loaded as the game loads it (so that a restart loads it
// again): the runner card with its end-of-level screens on the scene's canvas, an ad manager that
// grants rewards at once and the analytics.
class CompletionTest : public RunnerCardTest {
 protected:
  // The runner scene of the old layout, the one a game state with its initial values plays.
  static constexpr const char* kScene = "Runner Scene Old Ui";

  GameManager& Open(int level, const std::function<void(GameManager&)>& configure = {}) {
    GameManager& game = Begin([&](GameManager& g) {
      g.levelNo = level;
      // The save's copy of the setting is the tournament's; the game's own is the single battle.
      g.battle_version = 1;
      if (configure) configure(g);
    });
    world().RegisterScene(kScene, [this](engine::World& w) {
      engine::World::SpawnScope scope(w);
      ++scenesBuilt;
      engine::GameObject& canvas = w.CreateObject("Main Canvas");
      canvas.AddComponent<engine::Canvas>();
      CardController& card = PlaceRunnerCard(w, Tuning(), canvas.transform(), false);
      PlaceEolPanels(w, card, canvas.transform());
      engine::GameObject& cover = w.CreateObject("Battle Loading Canvas");
      cover.SetActive(false);
      card.battleLoadingScreen = cover;
    });
    world().LoadScene(kScene);
    Step();
    {
      engine::World::SpawnScope scope(world());
      auto& ads = world().CreateObject("Ads Manager").AddComponent<AdsManager>();
      ads.isRewardAdOn = false;
      world().CreateObject("Analytics").AddComponent<Analytics>();
    }
    Step(6);
    return game;
  }

  // The card reaches the end zone worth `value` with the resell factor `resell`.
  void ReachEnd(float value, float resell = 1) {
    CardController& card = Card();
    card.cardValue = value;
    card.cardResellValue = resell;
    game().SetIsEol(true);
    card.isEol = true;
    Step();
  }

  static CardController& Card() { return *CardController::instance; }

  // Taps a button by its object path as a script would; false with the reason when it cannot.
  ::testing::AssertionResult Tap(const std::string& path) {
    std::string why;
    if (world().Module<engine::UiSystem>().ClickPath(path, &why)) {
      Step();
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << path << ": " << why;
  }

  // Whether the object at `path` is shown (active in the hierarchy).
  bool Shown(const std::string& path) {
    engine::GameObject* object = world().FindByPath(path);
    return object && object->activeInHierarchy();
  }

  int Events(const std::string& part) {
    int count = 0;
    auto& analytics = static_cast<engine::LocalAnalytics&>(engine::Services::Analytics());
    for (const auto& event : analytics.events())
      if (event.name.find(part) != std::string::npos) ++count;
    return count;
  }

  int scenesBuilt = 0;
};

}  // namespace deckrunner::testing
