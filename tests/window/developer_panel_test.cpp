// The developer panel's input and its controls, without a display: the panel is built with Dear
// ImGui each frame, and presses are handed to it the way the window hands them over.
#include "platform/script/developer_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/script/console_commands.h"
#include "platform/sdl/developer_panel_host.h"

namespace engine {
namespace {

using Kind = PointerEvent::Kind;
constexpr float kFrame = 1.0f / 60;
const Vec2 kDisplay{540, 960};

class DeveloperPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ConsoleCommands::Register("probe", "probe WORDS", [this](World&, const auto& words) {
      std::string line;
      for (const auto& w : words) line += (line.empty() ? "" : " ") + w;
      if (line.rfind("fail", 0) == 0) return std::string("it failed");
      ran_.push_back(line);
      return std::string();
    });
    DeveloperPanel::Clear();
    DeveloperPanel::Add({"Tools",
                         "Probe",
                         "probe",
                         PanelControl::Kind::Button,
                         {{"Count", PanelField::Kind::Whole, "3", 0, 10, {}, {}}},
                         false});
    DeveloperPanel::Add({"Tools", "Lamp", "probe lamp", PanelControl::Kind::Switch, {}, false});
    DeveloperPanel::Add({"Tools", "Broken", "probe fail", PanelControl::Kind::Button, {}, false});
    Frames(2);
  }
  void TearDown() override {
    DeveloperPanel::Clear();
    ConsoleCommands::Unregister("probe");
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      world_.Step(kFrame);
      host_.Frame(world_, kDisplay, kFrame);
    }
  }
  Vec2 Centre(const std::string& label) {
    auto it = host_.view().controlRects().find(label);
    EXPECT_NE(it, host_.view().controlRects().end()) << label;
    if (it == host_.view().controlRects().end()) return {};
    return {it->second.x + it->second.width / 2, it->second.y + it->second.height / 2};
  }
  // A press and its release within one frame, as a quick tap arrives.
  bool Tap(Vec2 at, int finger = 0) {
    const bool down = host_.TakePointer(Kind::Down, finger, at);
    const bool up = host_.TakePointer(Kind::Up, finger, at);
    EXPECT_EQ(down, up);
    Frames(3);
    return down;
  }

  World world_;
  DeveloperPanelHost host_;
  std::vector<std::string> ran_;
};

TEST_F(DeveloperPanelTest, ControlsRunTheirConsoleActionsWithTheirFields) {
  EXPECT_TRUE(Tap(Centre("Probe")));
  EXPECT_EQ(ran_, std::vector<std::string>{"3"});

  EXPECT_TRUE(Tap(Centre("Lamp")));
  EXPECT_TRUE(Tap(Centre("Lamp")));
  EXPECT_EQ(ran_, (std::vector<std::string>{"3", "lamp on", "lamp off"}));
  EXPECT_FALSE(DeveloperPanel::Controls()[1].on);
  EXPECT_EQ(host_.view().lastOutcome(), "ran: probe lamp off");

  // A refused action is shown with its usage, and a switch stays as it was.
  EXPECT_TRUE(Tap(Centre("Broken")));
  EXPECT_EQ(host_.view().lastOutcome(), "it failed (usage: probe WORDS)");
  DeveloperPanel::Controls()[1].command = "probe fail";
  EXPECT_TRUE(Tap(Centre("Lamp")));
  EXPECT_FALSE(DeveloperPanel::Controls()[1].on);
  EXPECT_EQ(ran_.size(), 3u);
}

TEST_F(DeveloperPanelTest, PressesBelongToWhereTheyStart) {
  const Vec2 probe = Centre("Probe");
  const Vec2 game{500, 930};
  // Off the panel: the whole press is the game's, even when it slides over the panel.
  EXPECT_FALSE(host_.TakePointer(Kind::Down, 0, game));
  EXPECT_FALSE(host_.TakePointer(Kind::Move, 0, probe));
  EXPECT_FALSE(host_.TakePointer(Kind::Up, 0, probe));
  Frames(3);
  EXPECT_TRUE(ran_.empty());
  // On the panel: the panel keeps it when it slides off, and a second finger on the panel is
  // kept from the game too, while one elsewhere reaches it.
  EXPECT_TRUE(host_.TakePointer(Kind::Down, 0, probe));
  EXPECT_TRUE(host_.TakePointer(Kind::Down, 1, probe));
  EXPECT_FALSE(host_.TakePointer(Kind::Down, 2, game));
  EXPECT_TRUE(host_.TakePointer(Kind::Move, 0, game));
  EXPECT_TRUE(host_.TakePointer(Kind::Cancel, 1, probe));
  EXPECT_TRUE(host_.TakePointer(Kind::Up, 0, game));
  EXPECT_FALSE(host_.TakePointer(Kind::Up, 2, game));
  Frames(3);
  // Let go off the button: no press.
  EXPECT_TRUE(ran_.empty());
}

TEST_F(DeveloperPanelTest, TheToggleKeyHidesAndShowsThePanel) {
  const Vec2 probe = Centre("Probe");
  ASSERT_NE(host_.drawData(), nullptr);
  world_.Module<Input>().KeyDown(DeveloperPanelHost::kToggleKey);
  Frames(1);
  world_.Module<Input>().KeyUp(DeveloperPanelHost::kToggleKey);
  EXPECT_FALSE(host_.visible());
  EXPECT_EQ(host_.drawData(), nullptr);
  EXPECT_FALSE(Tap(probe));
  EXPECT_TRUE(ran_.empty());
  world_.Module<Input>().KeyDown(DeveloperPanelHost::kToggleKey);
  Frames(2);
  EXPECT_TRUE(host_.visible());
  EXPECT_TRUE(Tap(probe));
  EXPECT_EQ(ran_, std::vector<std::string>{"3"});
}

TEST_F(DeveloperPanelTest, KeysGoToTheGameUnlessAFieldIsTypedInto) {
  EXPECT_FALSE(host_.TakeKey(Key::Alpha7, true));
  EXPECT_FALSE(host_.TakeText("7"));
  ASSERT_TRUE(Tap(Centre("Count##Probe")));
  EXPECT_TRUE(host_.TakeKey(Key::Alpha7, true));
  EXPECT_TRUE(host_.TakeText("7"));
  Frames(2);
  EXPECT_TRUE(Tap(Centre("Probe")));
  EXPECT_EQ(ran_, std::vector<std::string>{"7"});
  EXPECT_FALSE(host_.TakeText("7"));
}

}  // namespace
}  // namespace engine
