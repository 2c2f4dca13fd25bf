/*
 * Drives the runner scene's main canvas through game state, touches, time and button clicks, and
 * checks the texts and panels that a player would see. Most tests begin with Open, which starts
 * the game, lets the caller prepare it, then loads the scene and runs a few frames. After that
 * they change the state through game() and read the result through canvas(), which looks up
 * MainCanvas::instance anew on each call. Tests that open the scene twice call Fresh() in between.
 */
#include "presentation/main_canvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/core_fixture.h"
#include "platform/input/input.h"
#include "platform/render/animation.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "presentation/main_canvas_template.h"

namespace deckrunner {
namespace {

constexpr const char* kRunnerScene = "Runner Scene Old Ui";

// A started game and the runner scene with its main canvas; the game state may be set up before
// the scene is built.
class MainCanvasTest : public testing::CoreTest {
 protected:
  // The callback runs after StartGame but before the scene is loaded, so values that the canvas
  // reads while it is being built have to be set there, not after Open returns.
  void Open(const std::function<void(GameManager&)>& before = {}) {
    game_ = &StartGame();
    if (before) before(*game_);
    world().RegisterScene(kRunnerScene, [](engine::World& w) { SpawnMainCanvas(w); });
    world().LoadScene(kRunnerScene);
    Step(4);
  }
  GameManager& game() { return *game_; }
  MainCanvas& canvas() { return *MainCanvas::instance; }
  // An empty reference counts as not shown, so a hidden panel and an unset one give the same
  // answer.
  bool Shown(const engine::Ref<engine::GameObject>& panel) {
    return panel && panel->activeInHierarchy();
  }
  std::string Money() { return canvas().currencyText->text; }
  std::string GemsShown() { return canvas().gemsText->text; }

 private:
  // Stays null until Open has run, so game() may be called only after it; a test that does not use
  // Open keeps its own reference to the manager.
  GameManager* game_ = nullptr;
};

// The multiplier applies to money only: 1250 x 2 shows as "$2.5K", while the 1000000 gems in the
// same row stay "1.0M". Fractions are dropped below a thousand, one decimal is kept above it, and
// 1250 gems give "1.2K", not "1.3K".
TEST_F(MainCanvasTest, CountersShowShortNumbersOfTheScaledMoney) {
  Open();
  struct Case {
    float currency;
    int multiplier;
    int gems;
    const char* money;
    const char* gemsText;
  } cases[] = {
      {0, 1, 0, "$0", "0"},
      {999.4f, 1, 999, "$999", "999"},
      {1500, 1, 1250, "$1.5K", "1.2K"},
      {1250, 2, 1000000, "$2.5K", "1.0M"},
      {2.5e6f, 3, -5, "$7.5M", "-5"},
      {1e12f, 1, 0, "$1.0T", "0"},
  };
  for (const Case& c : cases) {
    game().SetCurrency(c.currency);
    game().game_values_multiplier = c.multiplier;
    game().SetGems(c.gems);
    // Setting the amounts does not redraw the counters by itself, so both refresh hooks have to
    // run before the texts are read.
    Hooks().refreshMoneyText();
    Hooks().refreshGemText();
    EXPECT_EQ(Money(), c.money) << c.currency << " x" << c.multiplier;
    EXPECT_EQ(GemsShown(), c.gemsText) << c.gems;
  }
}

// Builds the canvas without Open because the save manager must be absent at first. Frames pass,
// yet the counter keeps "$0" and the hint stays hidden; once the save manager exists, two frames
// are enough for both to catch up.
TEST_F(MainCanvasTest, FirstFrameWaitsForTheSave) {
  GameManager& game = AddGameManager();
  SpawnMainCanvas(world());
  Step(3);
  game.SetCurrency(1234);
  game.SetGems(7);
  EXPECT_EQ(Money(), "$0");
  EXPECT_FALSE(Shown(canvas().tutorialPanel));
  AddSaveManager();
  Step(2);
  EXPECT_EQ(Money(), "$1.2K");
  EXPECT_EQ(GemsShown(), "7");
  EXPECT_TRUE(Shown(canvas().tutorialPanel));
}

// The hint's limit lies between 2 and 3 attempts, and the cases sit on both sides of it. hideGems
// varies independently of the attempts, which shows that neither setting affects the other's
// panel.
TEST_F(MainCanvasTest, TheHintShowsForTheFirstRunsAndTheGemCounterUnlessHidden) {
  struct Case {
    int attempts;
    bool hideGems;
    bool hint;
  } cases[] = {{0, false, true}, {2, true, true}, {3, false, false}, {40, true, false}};
  for (const Case& c : cases) {
    Fresh();
    Open([&](GameManager& g) {
      g.totalLevelAttempts = c.attempts;
      g.hideGems = c.hideGems;
    });
    EXPECT_EQ(Shown(canvas().tutorialPanel), c.hint) << c.attempts;
    EXPECT_EQ(Shown(canvas().gemsPanel), !c.hideGems) << c.hideGems;
    EXPECT_TRUE(Shown(canvas().currencyPanel));
  }
}

TEST_F(MainCanvasTest, OneFingerInTheMenuOrTheRunStartHidesTheHint) {
  Open();
  auto& input = world().Module<engine::Input>();
  // Two fingers at once are no steering touch.
  input.PointerDown(0, {100, 100});
  input.PointerDown(1, {300, 100});
  Step();
  EXPECT_TRUE(Shown(canvas().tutorialPanel));
  // Lifting the second finger gets a frame of its own, so that the move which follows is seen with
  // finger 0 alone on the screen.
  input.PointerUp(1, {300, 100});
  Step();
  input.PointerMove(0, {140, 100});
  Step();
  EXPECT_FALSE(Shown(canvas().tutorialPanel));
  input.PointerUp(0, {140, 100});

  Fresh();
  Open();
  // No frame is stepped after this call, so the hint has to disappear within SetHasStarted itself.
  game().SetHasStarted(true);
  EXPECT_FALSE(Shown(canvas().tutorialPanel));
}

TEST_F(MainCanvasTest, ResultPanelsFollowThePlayingState) {
  Open();
  EXPECT_FALSE(Shown(canvas().winningPanel));
  EXPECT_FALSE(Shown(canvas().losingPanel));
  // The panels are checked without stepping a frame: the state change reaches the canvas during
  // the call. Showing one result must also hide the other, which is why the win is set on top of
  // the loss.
  game().SetHasLost(true);
  EXPECT_TRUE(Shown(canvas().losingPanel));
  EXPECT_FALSE(Shown(canvas().winningPanel));
  game().SetHasWon(true);
  EXPECT_TRUE(Shown(canvas().winningPanel));
  EXPECT_FALSE(Shown(canvas().losingPanel));
  // Other states leave the panels as they are.
  canvas().PanelsVisibility(PlayingState::Eol);
  canvas().PanelsVisibility(PlayingState::Idle);
  EXPECT_TRUE(Shown(canvas().winningPanel));
}

// Two animations overlap, started 30 frames apart, and each must end in its own refresh. Counted
// from the first start, at 60 frames a second, the first refresh is due at frame 60 and the second
// at frame 90; a shared timer restarted by the second call would miss the first.
TEST_F(MainCanvasTest, EveryCounterAnimationRefreshesOneSecondAfterItsStart) {
  Open();
  engine::Animation& coin = *canvas().currencyAnimation;
  auto* bounce = canvas().currencyPanel->GetComponent<engine::Animation>();
  ASSERT_NE(bounce, nullptr);
  game().SetCurrency(100);
  canvas().CurrencyTextAnimation();
  EXPECT_EQ(coin.playHistory().size(), 1u);
  Step(30);
  game().SetCurrency(250);
  canvas().CurrencyTextAnimation();
  EXPECT_EQ(coin.playHistory().size(), 2u);
  // 30 + 29 = 59 frames since the first start, just short of the second, so neither the text nor
  // the panel's bounce may have changed.
  Step(29);
  EXPECT_EQ(Money(), "$0");
  EXPECT_TRUE(bounce->playHistory().empty());
  // Now 61 frames have passed. The text shows 250, the money at the time of the refresh, not the
  // 100 held when that animation began.
  Step(2);
  EXPECT_EQ(Money(), "$250");
  EXPECT_EQ(bounce->playHistory().size(), 1u);
  // Changed between the two refreshes, so "$400" can only come from the second one, 91 frames
  // after the first start.
  game().SetCurrency(400);
  Step(30);
  EXPECT_EQ(Money(), "$400");
  EXPECT_EQ(bounce->playHistory().size(), 2u);

  game().SetGems(12);
  canvas().GemsTextAnimation();
  EXPECT_EQ(canvas().gemsAnimation->playHistory().size(), 1u);
  Step(61);
  EXPECT_EQ(GemsShown(), "12");
}

TEST_F(MainCanvasTest, RestartButtonsReloadTheRunnerScene) {
  Open();
  for (const char* path : {"Main Canvas/Restart Button",
                           "Main Canvas/Losing Panel/Card/Card Face/Losing Panel Button"}) {
    // Kept only to compare addresses. The reload replaces the canvas, so this pointer must not be
    // dereferenced after the click.
    MainCanvas* before = MainCanvas::instance.get();
    // A state other than Idle is set first, so that finding Idle afterwards proves that the
    // restart has reset it.
    game().playingState = PlayingState::Losing;
    engine::GameObject* button = world().FindByPath(path);
    ASSERT_NE(button, nullptr) << path;
    button->GetComponent<engine::Button>()->onClick.Invoke();
    Step();
    EXPECT_NE(MainCanvas::instance.get(), before) << path;
    EXPECT_EQ(game().playingState, PlayingState::Idle) << path;
  }
}

}  // namespace
}  // namespace deckrunner
