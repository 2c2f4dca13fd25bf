/*
 * Sets up a complete end-of-level fight for the tests: a catalogue whose cards have fighters, the
 * runner rig with the real card, and an end zone ahead using the authored fight values. A test
 * calls SetUpLevel first, then usually RunToExchanges to reach the point where strikes count, and
 * Tap to strike. The other helpers read the outcome from the fighters, their animation triggers
 * and the analytics log.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "cards/art/fighter_model.h"
#include "end_of_level/end_zone_template.h"
#include "end_of_level/eol_controller.h"
#include "end_of_level/eol_fight_tuning.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/animation.h"
#include "platform/render/animator.h"
#include "platform/services/local_analytics.h"
#include "platform/services/services.h"
#include "runner/card/runner_card_fixture.h"
#include "runner/fight/card_character_controller.h"
#include "runner/fight/eol_fighting_controller.h"
#include "runner/player/input_manager.h"
#include "runner/player/player_controller.h"
#include "runner/player/runner_rig_template.h"
#include "services/analytics.h"

namespace deckrunner::testing {

// The looked catalogue with a fighting character on every level of every card; the starting
// card (Basketball 0) has the level powers `powers`.
inline std::shared_ptr<CardCatalogue> FightCatalogue(const std::vector<int>& powers,
                                                     bool withFighters = true) {
  auto catalogue = LookedCatalogue();
  for (auto& type : catalogue->androidCardsDataList)
    for (auto& card : type.cardsData)
      for (auto& level : card->cardLevelData) {
        // Without fighters the levels keep what they had, but the powers below are still set.
        if (!withFighters) continue;
        const std::string name = level.characterName;
        // The name is captured by value because the function is stored in the catalogue and called
        // long after this loop has ended.
        level.cardCharacter = [name](engine::World& world,
                                     engine::Transform* parent) -> engine::GameObject& {
          return SpawnFighter(world, parent, CreatureLook{}, name);
        };
      }
  auto& levels = catalogue->androidCardsDataList[0].cardsData[0]->cardLevelData;
  // The shorter of the two lists decides: {2, 4, 6, 8} sets at most levels 0 to 3, and later
  // levels keep their power.
  for (std::size_t l = 0; l < levels.size() && l < powers.size(); ++l)
    levels[l].cardPower = powers[l];
  return catalogue;
}

// A running level of the classic progression: the runner rig carrying the real runner card
// (Basketball 0) with the authored fight values, and the end zone `distance` ahead.
class EolTest : public RunnerCardTest {
 protected:
  void SetUpLevel(const std::function<void(GameManager&)>& configure, float distance = 4,
                  std::shared_ptr<CardCatalogue> catalogue = FightCatalogue({2, 4, 6, 8})) {
    Begin(
        [&](GameManager& g) {
          // This comes before configure, so a test may still change it.
          g.courseSpawnDisabled = true;
          if (configure) configure(g);
        },
        std::move(catalogue));
    {
      engine::World::SpawnScope scope(world());
      world().CreateObject("Input Manager").AddComponent<InputManager>();
      world().CreateObject("Analytics").AddComponent<Analytics>();
    }
    player_ = SpawnRunnerRig(world(), nullptr).GetComponent<PlayerController>();
    Place();
    // The card and the zone get the same tuning, so both sides of the fight work from one set of
    // values.
    ApplyFightTuning(card(), Tuning2());
    zone_ = &SpawnEndZone(world(), nullptr, &Tuning2());
    zone_->transform().SetPosition({0, 0, distance});
    // The new objects get two frames before the run is started, so nothing moves while the level
    // is being set up.
    Step(2);
    game().SetHasStarted(true);
  }

  static const EolFightTuning& Tuning2() {
    // The file is read once, on the first call, and kept until the program ends. The reference and
    // the pointer handed to the zone therefore stay valid across tests.
    static const EolFightTuningLoad load = LoadEolFightTuning(DR_ASSETS_DIR);
    EXPECT_TRUE(load) << (load.error ? load.error->Message() : "");
    return *load.content;
  }

  EolController& eol() { return *zone_->GetComponent<EolController>(); }
  PlayerController& player() { return *player_; }
  // The result is null as long as no enemy exists, so tests check it before use.
  EolFightingController* enemy() { return EolFightingController::instance.get(); }
  CardCharacterController* fighter() {
    engine::GameObject* object = card().fightingCharacter.get();
    return object ? object->GetComponent<CardCharacterController>() : nullptr;
  }
  // Whether a design event whose name starts with `prefix` was sent.
  bool SentDesignEvent(const std::string& prefix) {
    // The cast is to a reference, so it throws if the analytics service is not the local one that
    // keeps its events.
    auto& log = dynamic_cast<engine::LocalAnalytics&>(engine::Services::Analytics());
    // Only the beginning has to match: "EOL_Completed:6:" finds the event whatever follows the
    // level number.
    for (const auto& event : log.events())
      if (event.kind == "design" && event.name.rfind(prefix, 0) == 0) return true;
    return false;
  }
  engine::Input& input() { return world().Module<engine::Input>(); }

  // Runs until the exchanges have begun: the fighters stand and strikes count.
  void RunToExchanges() {
    // The limit of 600 frames, ten seconds at 60 a second, turns a fight that never starts into a
    // failed test instead of an endless loop.
    for (int i = 0; i < 600 && !card().fightInputEnabled; ++i) Step();
    ASSERT_TRUE(card().fightInputEnabled);
  }
  // One tap: a finger down for one frame and up again.
  void Tap(int frames = 1) {
    // Press and release each get a frame of their own, so the input sees both. Tap(20) takes 21
    // frames, or 0.35 seconds, which is longer than the strike rate of 0.25, so repeated taps of
    // that length each count as a strike.
    input().PointerDown(0, {540, 900});
    Step();
    input().PointerUp(0, {540, 900});
    Step(frames);
  }
  std::vector<std::string> Triggers(const engine::Ref<engine::GameObject>& character) {
    // The way leads from the character through its controller and main character to the animator.
    // If a link is missing the list is empty, so a count of triggers gives zero instead of a
    // crash.
    auto* parts = character ? character->GetComponent<CardCharacterController>() : nullptr;
    auto* animator = parts && parts->mainCharacter
                         ? parts->mainCharacter->GetComponent<engine::Animator>()
                         : nullptr;
    return animator ? animator->triggerHistory() : std::vector<std::string>{};
  }

  // Both are null until SetUpLevel has run, and player() and eol() dereference them without a
  // check.
  PlayerController* player_ = nullptr;
  engine::GameObject* zone_ = nullptr;
};

}  // namespace deckrunner::testing
