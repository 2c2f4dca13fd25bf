/*
 * Drives the battle scene from tests by simulated touches and frame steps. Begin launches the game
 * and registers the scenes, LoadBattle enters the battle and waits until it takes input, and
 * PlayCard or PlayOut then drag cards onto the player's platform. Everything that takes time goes
 * through RunUntil, which steps frames until a condition holds.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/battle_card.h"
#include "battle/battle_controller.h"
#include "battle/battle_hand.h"
#include "battle/battle_templates.h"
#include "battle/battle_tournament.h"
#include "battle/tournament_template.h"
#include "cards/card_helpers.h"
#include "cards/cards_fixture.h"
#include "core/game_manager.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/animation.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_system.h"
#include "services/ads_manager.h"
#include "services/ads_template.h"

namespace deckrunner::testing {

// A launched game whose player owns a few cards, with the battle scene and an empty runner
// scene registered; the battle is played through the same touches a player's finger makes.
class BattleSceneTest : public CardsTest {
 protected:
  // The test's configure runs during the launch and after the two defaults, so it can override
  // them.
  GameManager& Begin(const std::function<void(GameManager&)>& configure = {}) {
    GameManager& game = Launch([&](GameManager& g) {
      g.ui_re_design = false;
      g.first_battle_reward = 1000;
      if (configure) configure(g);
    });
    game.gameCardData = cards().CardAt(0, 0);
    // Pairs of card id and level, all of type 0. Card 0 at level 0 is there twice, so the player
    // owns a pair that can merge.
    const std::pair<int, int> owned[] = {{0, 0}, {0, 0}, {0, 1}, {1, 0}, {1, 2}, {1, 1}};
    for (const auto& [id, level] : owned)
      VariablesExtensions::SaveCard(*cards().CardAt(0, id), level);
    world().RegisterScene("Battle Scene", [](engine::World& w) { SpawnBattleTable(w); });
    world().RegisterScene("Runner Scene Old Ui", [](engine::World&) {});
    {
      engine::World::SpawnScope scope(world());
      AdsManager& ads = SpawnAdsManager(world());
      ads.isRewardAdOn = false;
      ads.isInterstitialAdOn = false;
    }
    return game;
  }

  void LoadBattle() {
    world().LoadScene("Battle Scene");
    Step(2);
    ASSERT_EQ(world().activeSceneName(), "Battle Scene");
    ASSERT_TRUE(RunUntil([this] { return battle().isInputEnabled; }));
  }

  // The condition is tested before each frame, so nothing is stepped when it already holds. The
  // frame limit turns a wait that would hang into a false result.
  bool RunUntil(const std::function<bool()>& done, int frames = 1200) {
    for (int i = 0; i < frames && !done(); ++i) Step();
    return done();
  }

  // These read the current instances at each call, so a test may keep using them after a scene
  // change, but only while the instance exists.
  BattleController& battle() { return *BattleController::instance; }
  BattleHand& player() { return *battle().playerHand; }
  BattleHand& npc() { return *battle().npcHand; }
  engine::Input& input() { return world().Module<engine::Input>(); }
  GameManager& game() { return *GameManager::instance; }

  engine::Vec2 OnScreen(engine::Vec3 at) {
    const engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(at);
    return {p.x, p.y};
  }

  // A finger goes down on `from`, slides to `to` over a third of a second and lifts.
  void Drag(engine::Vec3 from, engine::Vec3 to) {
    const engine::Vec2 a = OnScreen(from);
    const engine::Vec2 b = OnScreen(to);
    input().PointerDown(0, a);
    // The finger rests for some frames before it starts to slide.
    Step(12);
    constexpr int kSteps = 20;
    for (int i = 1; i <= kSteps; ++i) {
      // Runs from 0.05 to 1, so the last move reaches the target exactly before the finger lifts
      // there.
      const float t = static_cast<float>(i) / kSteps;
      input().PointerMove(0, a + (b - a) * t);
      Step();
    }
    input().PointerUp(0, b);
    Step();
  }

  void PlayCard(int position) {
    BattleCard* card = player().CardAt(position);
    ASSERT_NE(card, nullptr);
    Drag(card->transform().position(), battle().playerPlatformPosition->transform().position());
  }

  // Plays the card at `position` each round until the battle ends.
  void PlayOut(int position = 0) {
    while (!battle().HasEnded()) {
      // Waits for either state, because after the last round the battle ends instead of asking for
      // input.
      ASSERT_TRUE(RunUntil([this] { return battle().isInputEnabled || battle().HasEnded(); }));
      if (battle().HasEnded()) break;
      // Whoever wins, a finished round raises the sum of the two counters.
      const int rounds = battle().playerHitCounter + battle().npcHitCounter;
      PlayCard(position);
      ASSERT_TRUE(RunUntil([this, rounds] {
        return battle().playerHitCounter + battle().npcHitCounter > rounds;
      })) << "the round never ended";
    }
    Step(5);
  }

  // Changes only the cards now in the computer's hand. With 0 the player wins even a tie, and 999
  // is meant to beat every player card.
  void SetNpcPowers(int power) {
    for (const auto& ref : npc().handCards)
      if (BattleCard* card = ref.get()) card->cardPower = power;
  }

  void Tap(const std::string& path) {
    std::string why;
    ASSERT_TRUE(world().Module<engine::UiSystem>().ClickPath(path, &why)) << path << ": " << why;
    Step();
  }
  // Asks whether a click would work, without clicking.
  bool Tappable(const std::string& path) {
    return world().Module<engine::UiSystem>().CanClickPath(path);
  }
};

}  // namespace deckrunner::testing
