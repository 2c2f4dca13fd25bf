/*
 * Checks when the store rating prompt appears and how a refusal, a failed review and a completed
 * one change the game state. Tests set the level and timers through Game, then spawn the prompt,
 * then let Answer deliver the replies of the review service. The last test covers the privacy
 * button, which depends on the region and on a stored preference instead.
 */
#include "services/rating_prompt.h"

#include <gtest/gtest.h>

#include "core/core_fixture.h"
#include "platform/services/network.h"
#include "platform/services/review.h"
#include "platform/services/services.h"
#include "services/privacy_button.h"

namespace deckrunner {
namespace {

class RatingPromptTest : public testing::CoreTest {
 protected:
  // The game after `seconds` of a session at `level`, with its last full-screen ad as long ago.
  GameManager& Game(int level, float seconds) {
    // Runs before Prompt in these tests, so the prompt's first steps already see the level, the
    // timers and the limits set here.
    GameManager& game = StartGame();
    game.levelNo = level;
    game.sessionTime = seconds;
    game.timeSinceLastVideoAd = seconds;
    game.rating_first_level = 6;
    game.ratingLevelDelay = 3;
    return game;
  }
  StoreRatingController& Prompt() {
    StoreRatingController& prompt = SpawnRatingPrompt(world());
    Step(2);
    return prompt;
  }
  // The review service answers on later ticks of its clock.
  void Answer() {
    // Services tick before the world steps, so an answer given in a round can reach the game in
    // that same round. Four rounds leave room for the review request and the launch that follows
    // it.
    for (int i = 0; i < 4; ++i) {
      engine::Services::Tick(0.1);
      Step();
    }
  }
};

TEST_F(RatingPromptTest, ShowsOnlyFromItsLevelAfterQuietSecondsWithAConnectionAndUntilRated) {
  struct Case {
    int level;
    float seconds;
    bool rated;
    bool connected;
    bool shown;
  };
  // The first row passes, and each other row spoils one value of it: level 5 is below the first
  // level of 6, 29 s is too short, the game is already rated, or the network is unreachable.
  const Case cases[] = {
      {6, 40, false, true, true}, {5, 40, false, true, false},  {6, 29, false, true, false},
      {6, 40, true, true, false}, {6, 40, false, false, false},
  };
  for (const Case& c : cases) {
    GameManager& game = Game(c.level, c.seconds);
    game.hasRated = c.rated;
    if (!c.connected)
      engine::Services::InstallNetwork(
          std::make_unique<engine::LocalNetwork>(engine::NetworkReachability::NotReachable));
    EXPECT_EQ(Prompt().IsShown(), c.shown) << "level " << c.level << ", " << c.seconds << " s";
    Fresh();
  }
}

TEST_F(RatingPromptTest, ARefusalPostponesThePromptByTheDelayAndKeepsItInTheSave) {
  GameManager& game = Game(6, 40);
  StoreRatingController& prompt = Prompt();
  ASSERT_TRUE(prompt.IsShown());
  prompt.DeclineRatingButton();
  EXPECT_FALSE(prompt.IsShown());
  // The refusal moves the first level by ratingLevelDelay: 6 + 3 = 9. The same number is then read
  // from disk, since otherwise the prompt would be back after a restart.
  EXPECT_EQ(game.rating_first_level, 9);
  EXPECT_EQ(SavedOnDisk().analyticsSaveData.rating_first_level, 9);
}

TEST_F(RatingPromptTest, AFailedReviewLeavesThePromptAndASuccessfulOneRatesForGood) {
  GameManager& game = Game(7, 40);
  auto& review = engine::Services::InstallReview(std::make_unique<engine::LocalReview>());
  StoreRatingController& prompt = Prompt();
  ASSERT_TRUE(prompt.IsShown());
  // The first round fails the request, and the second lets the request through but fails the
  // launch. Neither may count as a rating, and the prompt has to accept another press afterwards.
  for (bool requestFails : {true, false}) {
    review.SetRequestsFail(requestFails);
    review.SetLaunchesFail(!requestFails);
    prompt.AcceptRatingButton();
    Answer();
    EXPECT_FALSE(prompt.reviewing()) << "the answer came";
    EXPECT_TRUE(prompt.IsShown());
    EXPECT_FALSE(game.hasRated);
  }
  review.SetLaunchesFail(false);
  prompt.AcceptRatingButton();
  Answer();
  EXPECT_FALSE(prompt.IsShown());
  EXPECT_TRUE(game.hasRated);
  // The two failed attempts add nothing to the count, so the third one brings it to 1.
  EXPECT_EQ(review.timesShown(), 1);
}

TEST_F(RatingPromptTest, ThePrivacyButtonShowsInADataProtectionRegionOrWhenAnEarlierStartSaidSo) {
  struct Case {
    bool region;
    int useGdpr;
    bool shown;
  };
  // Either source is enough by itself: the region in the first case, the stored Use_GDPR value in
  // the second. Both are set before the button is spawned.
  for (Case c : {Case{true, 0, true}, Case{false, 1, true}, Case{false, 0, false}}) {
    engine::Services::InstallPrivacy(std::make_unique<engine::LocalPrivacy>(c.region));
    engine::PlayerPrefs::SetInt("Use_GDPR", c.useGdpr);
    auto& canvas = world().CreateObject("Settings");
    GDPRButton& button = SpawnPrivacyButton(world(), canvas.transform(), {100, 100});
    Step();
    EXPECT_EQ(button.face->activeSelf(), c.shown) << c.region << " " << c.useGdpr;
    Fresh();
  }
}

}  // namespace
}  // namespace deckrunner
