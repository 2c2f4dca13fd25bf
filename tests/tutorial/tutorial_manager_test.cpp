/*
 * Checks the timing of tutorial hints and messages on a manager wired up by hand. A gesture
 * request takes a phase, show or hide, a fade time, a delay and a caption; a message takes show or
 * hide, a text and a delay. The tests step the world and read the group's alpha, the caption and
 * the last trigger, above all where a new request overtakes a running fade or a waiting one.
 */
#include "tutorial/tutorial_manager.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace deckrunner {
namespace {

using Phase = TutorialManager::TutorialPhases;

class TutorialManagerTest : public ::testing::Test {
 protected:
  TutorialManagerTest() {
    engine::World::SpawnScope scope(world);
    auto& object = world.CreateObject("Tutorial");
    group = &object.AddComponent<engine::CanvasGroup>();
    caption = &world.CreateObject("Caption", &object.transform()).AddComponent<engine::Text>();
    background = &world.CreateObject("Message Background", &object.transform());
    tutorial = &object.AddComponent<TutorialManager>();
    // These references are set before the first world step, which the tests make themselves, so
    // the manager has them when it first runs.
    tutorial->gesturesCanvasGroup = *group;
    tutorial->gesturesText = *caption;
    tutorial->customMessageParentBG = *background;
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i) world.Step(0.1f);
  }

  engine::World world;
  engine::CanvasGroup* group = nullptr;
  engine::Text* caption = nullptr;
  engine::GameObject* background = nullptr;
  TutorialManager* tutorial = nullptr;
};

TEST_F(TutorialManagerTest, AHintFadesInWithItsTriggerAndAnEmptyCaptionSaysSwipeUp) {
  world.Step(0.1f);
  EXPECT_EQ(group->alpha, 0);
  tutorial->ToggleGestureTutorial(Phase::HOLD_OR_TAP, true, 1, 0, "");
  // The empty caption is replaced by this default, whatever the phase.
  EXPECT_EQ(caption->text, "SWIPE UP !");
  EXPECT_EQ(tutorial->lastGestureTrigger(), "holdOrTap");
  Run(0.5f);
  // Half of a one-second fade has passed. The tolerance accepts both 0.4 and 0.5, so it does not
  // matter whether the first of the five frames already moves the alpha.
  EXPECT_NEAR(group->alpha, 0.45f, 0.11f);
  Run(1);
  EXPECT_EQ(group->alpha, 1);
  // The phase value 9 ends at the swipeUp trigger, and a caption that is not empty is shown as
  // given.
  tutorial->ToggleGestureTutorial(static_cast<Phase>(9), true, 0, 0, "OPEN IT");
  EXPECT_EQ(tutorial->lastGestureTrigger(), "swipeUp");
  EXPECT_EQ(caption->text, "OPEN IT");
}

TEST_F(TutorialManagerTest, AHideRightAfterAShowFadesFromWhereTheShowHadGot) {
  world.Step(0.1f);
  tutorial->ToggleGestureTutorial(Phase::SWIPE_RIGHT, true, 1, 0, "");
  Run(0.5f);
  const float reached = group->alpha;
  tutorial->ToggleGestureTutorial(Phase::SWIPE_RIGHT, false, 1, 0, "");
  world.Step(0.1f);
  // If the show's fade still ran beside the hide's, the alpha could rise above the value it had
  // reached.
  EXPECT_LE(group->alpha, reached) << "the show's fade no longer runs";
  Run(1.2f);
  EXPECT_EQ(group->alpha, 0);
}

TEST_F(TutorialManagerTest, AnImmediateRequestCancelsADelayedOneAndADelayedOneCancelsFades) {
  world.Step(0.1f);
  tutorial->ToggleGestureTutorial(Phase::TAP_TAP, true, 0, 1, "LATER");
  // Comes before the one-second delay of the first request is over. The two seconds that follow
  // would bring up "LATER" if that request were still waiting.
  tutorial->ToggleGestureTutorial(Phase::HOLD, true, 0, 0, "NOW");
  Run(2);
  EXPECT_EQ(caption->text, "NOW");
  EXPECT_EQ(tutorial->lastGestureTrigger(), "hold");

  // This fade would take three seconds. The next request shows with no fade after 0.5 s, so a full
  // alpha after one second means the old fade no longer pulls it down.
  tutorial->ToggleGestureTutorial(Phase::HOLD, false, 3, 0, "");
  tutorial->ToggleGestureTutorial(Phase::TAP_TAP, true, 0, 0.5f, "AGAIN");
  Run(1);
  EXPECT_EQ(caption->text, "AGAIN");
  EXPECT_EQ(group->alpha, 1) << "the slow fade out was stopped";
}

TEST_F(TutorialManagerTest, AMessageShowsItsBackgroundOnceAndHides) {
  world.Step(0.1f);
  EXPECT_FALSE(background->activeSelf());
  tutorial->SimpleMessage(true, "Great!", 0);
  EXPECT_TRUE(background->activeSelf());
  EXPECT_EQ(tutorial->lastMessageTrigger(), "showMessage");
  tutorial->SimpleMessage(false, "", 0.5f);
  // The hide is due after 0.5 s: at 0.3 s the background still shows, and at 0.8 s it is gone.
  Run(0.3f);
  EXPECT_TRUE(background->activeSelf());
  Run(0.5f);
  EXPECT_FALSE(background->activeSelf());
  EXPECT_EQ(tutorial->lastMessageTrigger(), "hideMessage");
}

}  // namespace
}  // namespace deckrunner
