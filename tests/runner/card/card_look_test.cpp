/*
 * Checks how a placed card's look follows its position during a run, its angle at the end of the
 * level and the hands on a curved course, and how the shop panels are laid out. The look tests set
 * the playing state and move a transform, let frames pass, then compare the shader values of slot
 * 1, the background, and slot 2, the sheen. The layout test instead places a card for each
 * combination of options and reads the panels by name.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/render/animator.h"
#include "platform/ui/rect_transform.h"
#include "runner/card/card_controller.h"
#include "runner/card/runner_card_fixture.h"
#include "runner/player/input_manager.h"
#include "runner/player/player_controller.h"
#include "runner/player/runner_rig_template.h"

namespace deckrunner {
namespace {

class CardLookTest : public testing::RunnerCardTest {
 protected:
  struct Layer {
    float blend;
    engine::Vec2 offset;
    float shine;
  };
  // The slot must hold a material, as the pointer is used without a check.
  Layer LayerOf(int slot) {
    engine::Material* m = Slot(slot);
    return {m->GetFloat("_OverlayBlend"), m->GetTextureOffset("_OverlayTex"),
            m->GetFloat("_ShineLocation")};
  }
  void ExpectLayer(int slot, Layer expected) {
    const Layer actual = LayerOf(slot);
    EXPECT_NEAR(actual.blend, expected.blend, 1e-4f) << "slot " << slot;
    EXPECT_NEAR(actual.offset.x, expected.offset.x, 1e-4f) << "slot " << slot;
    EXPECT_NEAR(actual.offset.y, expected.offset.y, 1e-4f) << "slot " << slot;
    EXPECT_NEAR(actual.shine, expected.shine, 1e-4f) << "slot " << slot;
  }
  // The model inside the card, not the card's own transform: the running test moves the card,
  // while the end-of-level test turns and lifts this model.
  engine::Transform& Model() { return card().card->transform(); }
};

TEST_F(CardLookTest, WhileRunningTheSheenFollowsTheCardAcrossTheRoad) {
  Begin();
  Place();
  game().playingState = PlayingState::Playing;
  // With the card at x, the background's blend is 1.5 * |x| up to 1, and its offset and shine are
  // x + 0.5. The sheen has the opposite blend, an offset of -x / 2 and the same shine. For x = 0.4
  // that gives 0.6, 0.9 and 0.9 for the background, and 0.4, -0.2 and 0.9 for the sheen.
  struct Case {
    float x;
    Layer background, sheen;
  } cases[] = {
      {0, {0, {0.5f, 0}, 0.5f}, {1, {0, 0}, 0.5f}},
      {0.4f, {0.6f, {0.9f, 0}, 0.9f}, {0.4f, {-0.2f, 0}, 0.9f}},
      {-0.5f, {0.75f, {0, 0}, 0}, {0.25f, {0.25f, 0}, 0}},
      {1, {1, {1.5f, 0}, 1.5f}, {0, {-0.5f, 0}, 1.5f}},
  };
  for (const Case& c : cases) {
    card().transform().SetPosition({c.x, 0, 0});
    Step();
    ExpectLayer(1, c.background);
    ExpectLayer(2, c.sheen);
  }
  // Outside a run the look stands still.
  game().playingState = PlayingState::Idle;
  // During a run, x = 0 would give a blend of 0, so keeping the values of the last case proves
  // that the update is off.
  card().transform().SetPosition({0, 0, 0});
  Step();
  ExpectLayer(1, cases[3].background);
}

TEST_F(CardLookTest, AtTheEndOfTheLevelTheCardRisesTurnsBackAndShinesByItsAngle) {
  Begin();
  Place();
  Model().SetLocalEulerAngles({0, 150, 0});
  // Stores 150 degrees as the angle to return to. The model is turned to 90 only afterwards, which
  // leaves it 60 degrees to go.
  card().SaveLocalPositionAndRotation();
  Model().SetLocalEulerAngles({0, 90, 0});
  card().isEol = true;
  game().playingState = PlayingState::Eol;
  Run(0.2f);
  EXPECT_NEAR(Model().localPosition().y, 0.2f, 0.03f);
  // The turn runs at 75 degrees per second, so 0.2 s brings it to 105. The full 60 degrees take
  // 0.8 s, well within the 1.2 s run in total, and the rise stops at 0.35.
  EXPECT_NEAR(Model().localEulerAngles().y, 90 + 75 * 0.2f, 2);
  EXPECT_TRUE(card().cardAnimator->GetBool("isCardEol"));
  Run(1);
  EXPECT_NEAR(Model().localPosition().y, 0.35f, 1e-4f);
  EXPECT_NEAR(Model().localEulerAngles().y, 150, 0.1f);
  // 30 degrees short of facing back: the background shows the overlay in full.
  ExpectLayer(1, {1, {-2.25f, 0}, 0.9f});
  ExpectLayer(2, {0, {-2.25f, 0}, 0.9f});

  card().isEol = false;
  Step();
  EXPECT_FALSE(card().cardAnimator->GetBool("isCardEol"));
}

TEST_F(CardLookTest, OnACurvedCourseTheHandsGiveTheLateralPosition) {
  Begin([](GameManager& game) {
    game.curve_courses = true;
    game.levelNo = 4;
  });
  {
    engine::World::SpawnScope scope(world());
    world().CreateObject("Input Manager").AddComponent<InputManager>();
  }
  SpawnRunnerRig(world(), nullptr);
  Place();
  PlayerController& player = *PlayerController::instance;
  // The rest of the test needs the card to hang from the player's hands, so it stops here if the
  // card was placed elsewhere.
  ASSERT_TRUE(card().cardHolder->transform().IsChildOf(player.CardParent()));
  card().courseLevel = 1;
  game().playingState = PlayingState::Playing;
  // The player stands at x = 3 and the hands only 0.3 off its centre. Taken from the world
  // position, the blend would be capped at 1; taken from the hands, it is about 0.45.
  player.transform().SetPosition({3, 0, 0});
  player.handsHolder->transform().SetLocalPosition({0.3f, 0, 0});
  Step();
  // Read again after the step, because the player's own update may have moved the hands.
  const float x = player.handsHolder->transform().localPosition().x;
  EXPECT_NEAR(LayerOf(1).offset.x, x + 0.5f, 1e-4f);
  EXPECT_LT(LayerOf(1).blend, 1) << "the world position would be far off the road";
}

TEST_F(CardLookTest, TheEnlargedLayoutsScaleAndPlaceThePanels) {
  // The redesign alone decides the height of button and icon, while the bigger layout sets both
  // scales and also raises the level panel. The icon's 0.8 is the inverse of the panel's 1.25.
  struct Case {
    bool redesigned, bigger;
    float levelY, buttonY, iconY, panelScale, iconScale;
  } cases[] = {
      {true, true, 290, 20, 72, 1.25f, 0.8f},
      {false, true, 85, 14, 20, 1.25f, 0.8f},
      {true, false, 240, 20, 72, 1, 1},
      {false, false, 75, 14, 20, 1, 1},
  };
  for (const Case& c : cases) {
    Fresh();
    Begin([&c](GameManager& game) {
      game.levelNo = 4;
      game.bigger_ui_values_upgrades = c.bigger;
    });
    Place({}, c.redesigned);
    engine::Transform* panel = mainCanvas().transform().Find("Shop Panel");
    ASSERT_NE(panel, nullptr);
    // Gives null when no panel has the name, so the three results are asserted before they are
    // used.
    auto rect = [panel](const std::string& name) -> engine::RectTransform* {
      for (auto* r : panel->gameObject().GetComponentsInChildren<engine::RectTransform>(true))
        if (r->gameObject().name == name) return r;
      return nullptr;
    };
    for (const std::string button : {"Start Value Button", "Resell Button"}) {
      engine::RectTransform* level = rect(button + " Level Panel");
      engine::RectTransform* body = rect(button + " Panel");
      engine::RectTransform* icon = rect(button + " Currency");
      ASSERT_TRUE(level && body && icon);
      EXPECT_FLOAT_EQ(level->anchoredPosition.y, c.levelY) << button << " " << c.redesigned;
      EXPECT_FLOAT_EQ(body->anchoredPosition.y, c.buttonY) << button;
      EXPECT_FLOAT_EQ(icon->anchoredPosition.y, c.iconY) << button;
      EXPECT_FLOAT_EQ(level->transform().localScale().x, c.panelScale) << button;
      EXPECT_FLOAT_EQ(body->transform().localScale().y, c.panelScale) << button;
      EXPECT_FLOAT_EQ(icon->transform().localScale().x, c.iconScale) << button;
    }
  }
}

}  // namespace
}  // namespace deckrunner
