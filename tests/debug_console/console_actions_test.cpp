/*
 * Checks the debug console's actions by running command lines as they would be typed. Each line
 * goes through ConsoleCommands to its registered action, and the tests then look at the game,
 * clock, services, screen or save that it should have changed. Refused lines must return the
 * reason followed by the usage.
 */
#include "debug_console/console_actions.h"

#include <gtest/gtest.h>

#include "core/core_fixture.h"
#include "debug_console/kestrow_console_access.h"
#include "localization/localization.h"
#include "platform/input/screen.h"
#include "platform/script/console_commands.h"
#include "platform/services/network.h"
#include "platform/services/services.h"

namespace deckrunner {
namespace {

class ConsoleActionsTest : public testing::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // The commands have to be registered before Run can find them.
    RegisterConsoleActions();
  }
  // Returns the problem text, which stays empty when the command succeeds.
  std::string Run(const std::string& line) {
    std::string problem;
    engine::ConsoleCommands::Run(world(), line, problem);
    return problem;
  }
};

TEST_F(ConsoleActionsTest, EachActionChangesWhatItNames) {
  GameManager& game = StartGame();
  game.SetCurrency(10);
  EXPECT_EQ(Run("money 250"), "");
  // The amount is added to the balance, not set: 10 + 250 = 260.
  EXPECT_EQ(game.Currency(), 260);
  EXPECT_EQ(Run("speed 0.5"), "");
  EXPECT_EQ(world().time().timeScale, 0.5f);
  EXPECT_EQ(Run("network off"), "");
  EXPECT_EQ(engine::Services::Network().Reachability(), engine::NetworkReachability::NotReachable);
  EXPECT_EQ(Run("network carrier"), "");
  EXPECT_EQ(engine::Services::Network().Reachability(),
            engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_EQ(Run("gdpr on"), "");
  EXPECT_TRUE(engine::Services::Privacy().IsGdprRegion());
  auto& screen = world().Module<engine::Screen>();
  EXPECT_EQ(Run("orientation"), "");
  ASSERT_TRUE(screen.requestedResolution());
  // The command takes no argument here and must ask for a landscape size.
  EXPECT_GT(screen.requestedResolution()->width, screen.requestedResolution()->height);
  EXPECT_EQ(Run("creative-camera on"), "");
  EXPECT_TRUE(KestrowConsoleAccess::instance->isCreativeCamera);
  EXPECT_EQ(Run("wipe-save"), "");
  // The save is checked a frame later, so one written back during that frame would be noticed.
  Step();
  EXPECT_FALSE(SaveExists());

  auto& manager = world().CreateObject("Languages").AddComponent<LocalizationManager>(nullptr);
  // A language can be given by number or by name, and both forms must reach the same manager.
  EXPECT_EQ(Run("language 6"), "");
  EXPECT_EQ(manager.languageId(), 6);
  EXPECT_EQ(Run("language German"), "");
  EXPECT_EQ(manager.languageId(), 1);
}

TEST_F(ConsoleActionsTest, WrongArgumentsAndMissingPartsAreRefusedWithTheUsage) {
  StartGame();
  EXPECT_EQ(Run("money lots"), "a whole amount (usage: money AMOUNT)");
  EXPECT_EQ(Run("speed 1000"), "a time scale from 0 to 100 (usage: speed SCALE)");
  EXPECT_EQ(Run("network maybe"), "unknown state \"maybe\" (usage: network on|off|carrier|wifi)");
  EXPECT_EQ(Run("card up"), "there is no runner card (usage: card up|down)");
  EXPECT_EQ(Run("course 9"), "a course from 1 to 5 (usage: course 1-5)");
  EXPECT_EQ(Run("theme Mars"), "unknown theme \"Mars\" (usage: theme NAME [auto|fixed])");
  // This test creates no LocalizationManager, so the missing manager is reported and not the
  // number.
  EXPECT_EQ(Run("language 13"), "there is no language manager (usage: language NUMBER|NAME)");
  EXPECT_EQ(Run("open-pack"),
            "no pack screen can open a pack now (usage: open-pack [TYPE CARDS MAXLEVEL])");
}

}  // namespace
}  // namespace deckrunner
