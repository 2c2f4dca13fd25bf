/*
 * Drives the game manager's keyboard shortcuts and its frame-time overlay by feeding key events to
 * the input module and stepping the world frame by frame. The callback given to StartGame turns
 * the testing tools on, and a second test presses some of the same keys without them. Hook
 * counters and the save on disk show effects that the manager's own fields do not.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "core_fixture.h"
#include "platform/input/input.h"
#include "platform/ui/graphic.h"

namespace deckrunner {
namespace {

class DeveloperTest : public testing::CoreTest {
 protected:
  // Down and up each get a frame of their own, so a press is seen for one frame and is over before
  // the next one starts, even when the same key follows, as with Alpha4.
  void Press(engine::Key key) {
    auto& input = world().Module<engine::Input>();
    input.KeyDown(key);
    Step();
    input.KeyUp(key);
    Step();
  }
};

TEST_F(DeveloperTest, ShortcutsChangeTheGameWhileTesting) {
  int moneyRefreshes = 0, gemRefreshes = 0, gemMissions = 0, gemEvents = 0;
  Hooks().refreshMoneyText = [&] { ++moneyRefreshes; };
  Hooks().refreshGemText = [&] { ++gemRefreshes; };
  Hooks().trackGemCollected = [&] { ++gemMissions; };
  world().RegisterScene("Runner Scene Old Ui", [](engine::World&) {});
  world().LoadScene("Runner Scene Old Ui");
  GameManager& g = StartGame([](GameManager& game) { game.isTesting = true; });
  g.GemsChanged.Add([&gemEvents](int) { ++gemEvents; });
  engine::Time& time = world().time();

  Press(engine::Key::Alpha1);
  EXPECT_EQ(time.timeScale, 0);
  // The time scale is 0 here, so this press also shows that keys are read while game time stands
  // still.
  Press(engine::Key::Alpha2);
  EXPECT_EQ(time.timeScale, 0.5f);
  Press(engine::Key::Alpha3);
  EXPECT_EQ(time.timeScale, 1);
  Press(engine::Key::Alpha4);
  Press(engine::Key::Alpha4);
  EXPECT_EQ(time.timeScale, 3);

  Press(engine::Key::K);
  EXPECT_EQ(g.keysOwned, 3);
  Press(engine::Key::M);
  EXPECT_EQ(g.Currency(), 1e12f);
  EXPECT_EQ(moneyRefreshes, 1);

  // Q counts every frame it is held.
  auto& input = world().Module<engine::Input>();
  input.KeyDown(engine::Key::Q);
  Step(3);
  input.KeyUp(engine::Key::Q);
  Step();
  EXPECT_EQ(g.Gems(), 3);
  EXPECT_EQ(gemEvents, 3);
  EXPECT_EQ(gemRefreshes, 3);
  EXPECT_EQ(gemMissions, 3);

  Press(engine::Key::W);
  EXPECT_EQ(g.playingState, PlayingState::Winning);
  ASSERT_TRUE(SaveExists());
  // The file holds the 3 gems collected with Q, so it was written after them.
  EXPECT_EQ(SavedOnDisk().playerSaveData.gems, 3);

  Press(engine::Key::Backspace);
  EXPECT_FALSE(SaveExists());

  Press(engine::Key::R);
  EXPECT_EQ(g.playingState, PlayingState::Idle);
  EXPECT_FALSE(g.HasWon());
}

TEST_F(DeveloperTest, ShortcutsDoNothingOutsideTesting) {
  GameManager& g = StartGame();
  Press(engine::Key::Alpha1);
  Press(engine::Key::K);
  Press(engine::Key::W);
  EXPECT_EQ(world().time().timeScale, 1);
  EXPECT_EQ(g.keysOwned, 0);
  EXPECT_EQ(g.playingState, PlayingState::Idle);
  EXPECT_EQ(g.deltaTime, 0);
}

TEST_F(DeveloperTest, FrameTimeOverlayShowsTheSmoothedFrameTime) {
  GameManager& g = StartGame([](GameManager& game) {
    game.isTesting = true;
    game.isShowingFPS = true;
  });
  // StartGame accounts for the first of the 60 frames.
  Step(59);
  // Smoothed over 60 frames of 1/60 s, from 0.
  const float expected = (1.0f / 60.0f) * (1.0f - std::pow(0.9f, 60.0f));
  EXPECT_NEAR(g.deltaTime, expected, 1e-6f);
  auto* text = world().FindObjectOfType<engine::Text>();
  ASSERT_NE(text, nullptr);
  // 0.9^60 is about 0.0018, so deltaTime is near 0.016637 s: 166.37 rounds to 166, shown as 16.6
  // ms, and 1 / 0.016637 = 60.1 is shown as 60.
  char line[64];
  std::snprintf(line, sizeof line, "%.1f ms (%.0f fps )", std::round(g.deltaTime * 10000.0) / 10.0,
                std::round(1.0 / g.deltaTime));
  EXPECT_EQ(text->text, line);
  EXPECT_EQ(text->text.substr(0, 9), "16.6 ms (");
  // Integer arithmetic: 3840 / 100 gives 38.
  EXPECT_EQ(text->fontSize, 1920 * 2 / 100);
  EXPECT_EQ(text->alignment, engine::TextAnchor::UpperCenter);
  EXPECT_EQ(text->color, engine::Color::Black());

  // Without the testing tools the overlay keeps its last value.
  g.isTesting = false;
  const float held = g.deltaTime;
  const std::string shown = text->text;
  Step(10);
  EXPECT_EQ(g.deltaTime, held);
  EXPECT_EQ(text->text, shown);

  g.isShowingFPS = false;
  Step();
  EXPECT_EQ(world().FindObjectOfType<engine::Text>(), nullptr);
}

}  // namespace
}  // namespace deckrunner
