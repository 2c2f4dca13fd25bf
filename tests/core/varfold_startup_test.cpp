/*
 * Checks when Varfold finishes its start-up and where the game's values come from. It waits for
 * the save first. A first launch then waits for the network and the remote service, showing a
 * panel for each, while a later launch or one with fetching off goes on at once. Initialization
 * happens once, raises its event once and fixes the values for the session.
 */
#include <gtest/gtest.h>

#include "varfold_fixture.h"

namespace deckrunner::testing {
namespace {

// The number tells the sources apart: 7 is delivered, 4 is the catalogue default and 2 is what the
// game starts with.
const nlohmann::json kVariant = {{"I_INT_LEVEL_START", 7}, {"B_UI_RE_DESIGN", false}};

TEST_F(VarfoldTest, FirstLaunchOfflineWaitsForTheNetworkThenForTheService) {
  SetOnline(false);
  Varfold& varfold = Launch(true);
  // Many frames pass to show that the wait has no timeout within that span; the game must not
  // report ready meanwhile.
  Step(600);
  EXPECT_FALSE(varfold.hasInitialized);
  EXPECT_TRUE(Shown(varfold.noConnectionPanel));
  EXPECT_FALSE(game().IsReady());

  SetOnline(true);
  Step();
  EXPECT_FALSE(Shown(varfold.noConnectionPanel));
  EXPECT_TRUE(Shown(varfold.connectingPanel));
  Step(300);
  EXPECT_FALSE(varfold.hasInitialized);

  Deliver(kVariant);
  Step();
  EXPECT_TRUE(varfold.hasInitialized);
  EXPECT_EQ(initializedCalls(), 1);
  EXPECT_FALSE(Shown(varfold.connectingPanel));
  EXPECT_FALSE(Shown(varfold.noConnectionPanel));
  EXPECT_EQ(game().int_level_start, 7);
  EXPECT_FALSE(game().ui_re_design);
  // Not delivered: the catalogue default, not the initial value.
  EXPECT_EQ(game().upgrade_rv_max_level, 50);
  // The extra frames give the game time to become ready and would reveal a second Initialized
  // call.
  Step(5);
  EXPECT_TRUE(game().IsReady());
  EXPECT_EQ(initializedCalls(), 1);
}

TEST_F(VarfoldTest, FirstLaunchOnlineShowsOnlyTheConnectingPanel) {
  Varfold& varfold = Launch(true);
  EXPECT_TRUE(Shown(varfold.connectingPanel));
  Step(30);
  EXPECT_TRUE(Shown(varfold.connectingPanel));
  EXPECT_FALSE(Shown(varfold.noConnectionPanel));
  EXPECT_FALSE(varfold.hasInitialized);
  Deliver(kVariant);
  Step();
  EXPECT_TRUE(varfold.hasInitialized);
  EXPECT_EQ(game().int_level_start, 7);
}

// Waiting for the announcement alone would hang here, so Varfold has to look at the service's
// state once the network is back.
TEST_F(VarfoldTest, ServiceThatWasReadyBeforeTheWaitStillGetsCopied) {
  // The service announces itself once; here it did before the network came back.
  SetOnline(false);
  Varfold& varfold = Launch(true);
  Step(10);
  Deliver(kVariant);
  Step(10);
  EXPECT_FALSE(varfold.hasInitialized);
  SetOnline(true);
  Step();
  EXPECT_TRUE(varfold.hasInitialized);
  EXPECT_EQ(game().int_level_start, 7);
  EXPECT_EQ(initializedCalls(), 1);
}

TEST_F(VarfoldTest, LaterLaunchNeverWaits) {
  struct Case {
    const char* name;
    bool online;
    bool serviceReady;
    int expectedLevelStart;
  };
  // Without a ready service the expected level is 2, not 4: the copy is left out altogether, so
  // even the catalogue defaults are not applied.
  for (const Case& c : {Case{"offline, service not ready", false, false, 2},
                        Case{"online, service not ready", true, false, 2},
                        Case{"offline, service ready", false, true, 7}}) {
    SCOPED_TRACE(c.name);
    // Each case needs its own first frame and save, so the fixture is reset before anything is set
    // up.
    Fresh();
    WriteSaveWithAttempts(3);
    SetOnline(c.online);
    if (c.serviceReady) Deliver(kVariant);
    Varfold& varfold = Launch(true);
    StartUp();
    EXPECT_TRUE(varfold.hasInitialized);
    EXPECT_EQ(initializedCalls(), 1);
    EXPECT_FALSE(Shown(varfold.noConnectionPanel));
    EXPECT_FALSE(Shown(varfold.connectingPanel));
    EXPECT_EQ(game().totalLevelAttempts, 3);
    EXPECT_EQ(game().int_level_start, c.expectedLevelStart);

    // What arrives later in the session changes nothing.
    Deliver({{"I_INT_LEVEL_START", 9}});
    Step(10);
    EXPECT_EQ(game().int_level_start, c.expectedLevelStart);
    EXPECT_EQ(initializedCalls(), 1);
  }
}

TEST_F(VarfoldTest, FetchingOffKeepsTheValuesTheGameHas) {
  SetOnline(false);
  // The values are ready, yet with fetching off they are not used, and being offline causes no
  // wait.
  Deliver(kVariant);
  Varfold& varfold = Launch(false);
  StartUp();
  EXPECT_TRUE(varfold.hasInitialized);
  EXPECT_FALSE(Shown(varfold.noConnectionPanel));
  EXPECT_EQ(game().int_level_start, 2);
  EXPECT_FALSE(game().ui_re_design);
  EXPECT_EQ(game().upgrade_rv_max_level, 6);
}

TEST_F(VarfoldTest, WaitsForTheSaveFirst) {
  WriteSaveWithAttempts(3);
  // Set up by hand because Launch would add the SaveManager straight away.
  AddGameManager([](GameManager& game) { game.isVarfoldFetching = true; });
  Varfold& varfold = SpawnVarfold(world());
  Step(30);
  EXPECT_FALSE(varfold.hasInitialized);
  EXPECT_TRUE(Shown(varfold.connectingPanel));
  AddSaveManager();
  Step();
  EXPECT_TRUE(varfold.hasInitialized);
}

TEST_F(VarfoldTest, ListenerAddedAfterInitialisationIsNotCalled) {
  WriteSaveWithAttempts(1);
  Varfold& varfold = Launch(true);
  StartUp();
  ASSERT_TRUE(varfold.hasInitialized);
  int late = 0;
  // The event is not replayed for late listeners; they have to check hasInitialized themselves.
  varfold.Initialized.Add([&late] { ++late; });
  Step(10);
  EXPECT_EQ(late, 0);
}

TEST_F(VarfoldTest, SurvivesSceneLoadsWithItsPanels) {
  world().RegisterScene("Next", [](engine::World& w) { w.CreateObject("Next Root"); });
  SetOnline(false);
  Varfold& varfold = Launch(true);
  Step();
  world().LoadScene("Next");
  Step();
  // Comparing addresses shows that the same object outlived the scene load and was not replaced by
  // a new one.
  ASSERT_EQ(Varfold::instance.get(), &varfold);
  EXPECT_TRUE(Shown(varfold.noConnectionPanel));
  SetOnline(true);
  Deliver(kVariant);
  Step();
  EXPECT_TRUE(varfold.hasInitialized);
  EXPECT_EQ(game().int_level_start, 7);
}

}  // namespace
}  // namespace deckrunner::testing
