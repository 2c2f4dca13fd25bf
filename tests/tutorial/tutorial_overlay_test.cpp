/*
 * Checks that the gesture hints of the spawned overlay really move the finger image. The fixture
 * finds the finger by its path, and FingerAfter steps the world and returns its position, which
 * the tests compare with where it rested before the hint.
 */
#include "tutorial/tutorial_overlay_template.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"
#include "tutorial/tutorial_manager.h"

namespace deckrunner {
namespace {

using Phase = TutorialManager::TutorialPhases;

class TutorialOverlayTest : public ::testing::Test {
 protected:
  TutorialOverlayTest() : tutorial(SpawnTutorialOverlay(world)) {
    world.Step(0.02f);
    finger = world.Find("Tutorial Overlay/Gestures/Finger")->GetComponent<engine::RectTransform>();
  }
  engine::Vec2 FingerAfter(float seconds) {
    // Steps 50 frames per second. Zero seconds runs no frame and just reads the position.
    for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5f); ++i) world.Step(0.02f);
    return finger->anchoredPosition;
  }

  // Declared before tutorial, because members are initialized in this order and the overlay is
  // spawned into this world.
  engine::World world;
  TutorialManager& tutorial;
  engine::RectTransform* finger = nullptr;
};

TEST_F(TutorialOverlayTest, TheSwipeRightHintCarriesTheHandAcrossAndAHiddenHintHoldsStill) {
  const engine::Vec2 rest = finger->anchoredPosition;
  tutorial.ToggleGestureTutorial(Phase::SWIPE_RIGHT, true, 0, 0, "");
  // The swipe starts left of the resting place and is right of it 0.9 s into the hint, while the
  // height stays the same.
  const float start = FingerAfter(0.1f).x;
  const float later = FingerAfter(0.8f).x;
  EXPECT_LT(start, rest.x);
  EXPECT_GT(later, rest.x);
  EXPECT_FLOAT_EQ(FingerAfter(0).y, rest.y);

  tutorial.ToggleGestureTutorial(Phase::SWIPE_RIGHT, false, 0, 0, "");
  const engine::Vec2 hidden = FingerAfter(0.1f);
  // With the hint hidden, 0.7 s more must leave the finger where it stopped.
  EXPECT_EQ(FingerAfter(0.7f).x, hidden.x);
}

TEST_F(TutorialOverlayTest, TheSwipeUpHintMovesTheHandUpward) {
  const engine::Vec2 rest = finger->anchoredPosition;
  tutorial.ToggleGestureTutorial(Phase::SWIPE_UP, true, 0, 0, "");
  // Upward is the larger y, so the finger starts below its rest and ends above it.
  EXPECT_LT(FingerAfter(0.1f).y, rest.y);
  EXPECT_GT(FingerAfter(0.8f).y, rest.y);
}

}  // namespace
}  // namespace deckrunner
