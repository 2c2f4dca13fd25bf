/*
 * Checks that the camera switchboard turns its camera objects on and off, starts with the hand
 * skins camera hidden and accepts a switch for a camera it does not have. Also checks that a
 * second switchboard gives way to the first.
 */
#include "runner/camera/cameras_provider.h"

#include <gtest/gtest.h>

#include "core/core_fixture.h"

namespace deckrunner::testing {
namespace {

class CamerasProviderTest : public CoreTest {
 protected:
  // The battle-pick camera is left unassigned in every scene, and the hand skins camera is
  // optional, so a null camera is part of what the tests cover.
  CamerasProvider& Provider(bool withSkinsCamera) {
    engine::World::SpawnScope scope(world());
    auto& provider = world().CreateObject("Cameras").AddComponent<CamerasProvider>();
    provider._mainCamera = world().CreateObject("Main Camera");
    provider._deckCollectionCamera = world().CreateObject("Collection Camera");
    if (withSkinsCamera) provider._handSkinsCamera = world().CreateObject("Hand Skins Camera");
    return provider;
  }
};

TEST_F(CamerasProviderTest, SwitchesTheCamerasItHasAndHidesTheSkinsPreviewAtFirst) {
  CamerasProvider& provider = Provider(true);
  Step();
  EXPECT_EQ(CamerasProvider::Instance.get(), &provider);
  EXPECT_FALSE(provider._handSkinsCamera->activeSelf());
  provider.SetActiveHandSkinsCamera(true);
  EXPECT_TRUE(provider._handSkinsCamera->activeSelf());
  provider.SetActiveMainCamera(false);
  provider.SetActiveDeckCollectionCamera(true);
  EXPECT_FALSE(provider._mainCamera->activeSelf());
  EXPECT_TRUE(provider._deckCollectionCamera->activeSelf());
  // No battle-pick camera in this scene: switching it is harmless.
  provider.SetActiveBattlePickCardCamera(true);
}

TEST_F(CamerasProviderTest, ASecondSwitchboardRemovesItselfAndLeavesTheFirstInCharge) {
  CamerasProvider& first = Provider(false);
  Step();
  // The duplicate gets a frame to remove itself before the objects are counted.
  Provider(true);
  Step();
  EXPECT_EQ(CamerasProvider::Instance.get(), &first);
  EXPECT_EQ(world().FindObjectsOfType<CamerasProvider>().size(), 1u);
}

}  // namespace
}  // namespace deckrunner::testing
