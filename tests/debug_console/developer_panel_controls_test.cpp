// Every control of the developer panel presses a console action that exists and takes the
// control's arguments, in the runner scene where the tools have what they act on.
#include "debug_console/developer_panel_controls.h"

#include <gtest/gtest.h>

#include <set>

#include "cards/card_content_loader.h"
#include "core/core_fixture.h"
#include "debug_console/console_actions.h"
#include "debug_console/kestrow_console_access.h"
#include "platform/script/developer_panel.h"
#include "scenes/runner_content.h"
#include "scenes/scene_names.h"
#include "scenes/scenes.h"

namespace deckrunner {
namespace {

// A console control can only be pressed where the tools find their targets, so the tests bring the
// game to the runner scene from the real assets before touching the panel.
class DeveloperPanelControlsTest : public testing::CoreTest {
 protected:
  // It returns void because the fatal ASSERT macros can only be used in a function without a
  // return value.
  void StartRunnerScene() {
    CardCatalogueLoad cards = LoadCardCatalogue(DR_ASSETS_DIR);
    RunnerContentLoad runner = LoadRunnerContent(DR_ASSETS_DIR);
    ASSERT_TRUE(cards && runner);
    RegisterScenes(world(), cards.catalogue, std::make_shared<const RunnerContent>(runner.content));
    world().LoadScene(FirstSceneName());
    // Reaching the runner takes a varying number of frames, so the loop stops as soon as either
    // runner scene is active and gives up after 3000.
    for (int i = 0; i < 3000 && world().activeSceneName() != SceneNames::kRunner &&
                    world().activeSceneName() != SceneNames::kRunnerOldUi;
         ++i)
      Step();
    Step(5);
  }
};

TEST_F(DeveloperPanelControlsTest, EveryControlRunsItsActionInTheRunnerScene) {
  StartRunnerScene();
  ASSERT_FALSE(engine::DeveloperPanel::Controls().empty());
  std::set<std::string> sections;
  // Restarting and wiping come after the others, which need the scene and the save; the pack
  // opens in the restarted scene.
  auto round = [](const engine::PanelControl& control) {
    if (control.command == "restart" || control.command == "wipe-save") return 1;
    return control.command == "open-pack" ? 2 : 0;
  };
  // Each turn goes through the whole list and presses only the controls that round() puts there: 0
  // for ordinary ones, 1 for restart and wipe-save, 2 for open-pack.
  for (int turn : {0, 1, 2}) {
    for (engine::PanelControl& control : engine::DeveloperPanel::Controls()) {
      if (round(control) != turn) continue;
      sections.insert(control.section);
      // Press flips a switch in place, so the old state is read first. The failure message needs
      // it too, since the command line asks for the opposite state.
      const bool before = control.on;
      std::string problem;
      EXPECT_TRUE(engine::DeveloperPanel::Press(world(), control, problem))
          << control.label << ": " << engine::DeveloperPanel::CommandLine(control, !before) << ": "
          << problem;
      if (control.kind == engine::PanelControl::Kind::Switch) {
        EXPECT_NE(control.on, before) << control.label;
      }
      // A restart or wipe gets 30 frames, so that the pack control of the last turn meets a scene
      // that is running again.
      Step(turn == 1 ? 30 : 1);
    }
  }
  EXPECT_GE(sections.size(), 5u);
}

TEST_F(DeveloperPanelControlsTest, PanelFieldsReachTheConsoleSettings) {
  StartRunnerScene();
  KestrowConsoleAccess& console = ConsoleAccess(world());
  for (engine::PanelControl& control : engine::DeveloperPanel::Controls()) {
    // The fields are edited in place and must be filled before Press, which builds the command
    // from them.
    if (control.label == "Add money") control.fields[0].value = "77";
    if (control.label == "Set gates") control.fields[0].value = "102030";
    if (control.label == "Money panel" || control.label == "Add money" ||
        control.label == "Set gates") {
      std::string problem;
      ASSERT_TRUE(engine::DeveloperPanel::Press(world(), control, problem)) << problem;
    }
  }
  EXPECT_EQ(console.moneyToAdd, 77);
  EXPECT_FALSE(console.currencyPanel);
  // The text "102030" is read as pairs of hex digits: red is 0x10, or 16 / 255, about 0.063, and
  // blue is 0x30, or 48 / 255, about 0.188.
  EXPECT_NEAR(console.goodGateColor.r, 0x10 / 255.0f, 1e-3f);
  EXPECT_NEAR(console.goodGateColor.b, 0x30 / 255.0f, 1e-3f);
}

}  // namespace
}  // namespace deckrunner
