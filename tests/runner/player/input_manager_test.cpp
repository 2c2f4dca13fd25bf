/*
 * Tests how the input manager turns pointer events into a finger count and a phase for each
 * finger. A test sends events to the input module, steps the world and then asks the manager, so
 * the effect of an event is read after the following Step. The panel separates fingers on the
 * interface from fingers on the road.
 */
#include "runner/player/input_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace deckrunner {
namespace {

using engine::TouchPhase;

// A world with the input manager and one interface panel over the lower half of the screen.
class InputManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_ = std::make_unique<engine::World>();
    world().Module<engine::UiSystem>();
    auto& canvas = world().CreateObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    auto& panel = world().CreateObject("Panel", &canvas.transform());
    auto& rect = panel.AddComponent<engine::RectTransform>();
    // With anchors and pivot in the lower left corner, sizeDelta is a plain extent: x from 0 to
    // 1080 and y from 0 to 960. kOverPanel at y 400 lies inside it, kOverRoad at y 1500 above it.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.sizeDelta = {1080, 960};
    panel.AddComponent<engine::Image>();
    manager_ = &world().CreateObject("Input Manager").AddComponent<InputManager>();
  }

  engine::World& world() { return *world_; }
  engine::Input& input() { return world().Module<engine::Input>(); }
  InputManager& manager() { return *manager_; }
  void Step() { world().Step(1.0f / 60); }

  static constexpr engine::Vec2 kOverPanel{300, 400};
  static constexpr engine::Vec2 kOverRoad{300, 1500};

 private:
  std::unique_ptr<engine::World> world_;
  // Points into world_, which owns the component, so it must not be used after the world is gone.
  InputManager* manager_ = nullptr;
};

TEST_F(InputManagerTest, ReportsTheFingersOfThisFrame) {
  EXPECT_EQ(InputManager::instance.get(), &manager());
  EXPECT_EQ(manager().GetFingersCount(), 0);
  EXPECT_EQ(manager().GetFingerPhase(0, true), TouchPhase::None);

  input().PointerDown(0, kOverRoad);
  Step();
  EXPECT_EQ(manager().GetFingersCount(), 1);
  EXPECT_EQ(manager().GetFingerPhase(0, false), TouchPhase::Began);
  // An index without a finger, whether too high or negative, gives phase None instead of failing.
  EXPECT_EQ(manager().GetFingerPhase(1, true), TouchPhase::None);
  EXPECT_EQ(manager().GetActiveFingerCurrentTouchProperty(0).position, kOverRoad);
  EXPECT_EQ(manager().GetActiveFingerCurrentTouchProperty(-1).phase, TouchPhase::None);

  // Began lasts a single frame: a step without any new event already reports the finger as
  // Stationary.
  Step();
  EXPECT_EQ(manager().GetFingerPhase(0, false), TouchPhase::Stationary);
  input().PointerMove(0, {320, 1500});
  Step();
  EXPECT_EQ(manager().GetFingerPhase(0, false), TouchPhase::Moved);
  input().PointerUp(0, {320, 1500});
  Step();
  // A lifting finger is still on the screen in the frame it lifts.
  EXPECT_EQ(manager().GetFingersCount(), 1);
  EXPECT_EQ(manager().GetFingerPhase(0, false), TouchPhase::Ended);
  Step();
  EXPECT_EQ(manager().GetFingersCount(), 0);
}

TEST_F(InputManagerTest, AFingerOverTheInterfaceCountsOnlyWhenTheInterfaceIsIgnored) {
  input().PointerDown(0, kOverPanel);
  Step();
  EXPECT_EQ(manager().GetFingerPhase(0, false), TouchPhase::None);
  EXPECT_EQ(manager().GetFingerPhase(0, true), TouchPhase::Began);
  // The count takes no notice of the interface. A finger can thus be counted while its phase reads
  // None, and callers must not infer one from the other.
  EXPECT_EQ(manager().GetFingersCount(), 1);
}

TEST_F(InputManagerTest, KeepsSeveralFingersTrackedWhileEnabled) {
  input().multiTouchEnabled = false;
  // Enabling the manager turns multi-touch on and disabling it turns it off, so this cycle has to
  // restore the flag cleared above.
  manager().gameObject().SetActive(false);
  manager().gameObject().SetActive(true);
  EXPECT_TRUE(input().multiTouchEnabled);
  input().PointerDown(0, kOverRoad);
  input().PointerDown(1, {800, 1500});
  Step();
  EXPECT_EQ(manager().GetFingersCount(), 2);
  input().PointerUp(0, kOverRoad);
  input().PointerUp(1, {800, 1500});
  // The first step still reports the lifting fingers, the second drops them. The next part needs a
  // screen without fingers.
  Step();
  Step();

  // Switched off, a second finger is not seen while the first is down.
  manager().gameObject().SetActive(false);
  EXPECT_FALSE(input().multiTouchEnabled);
  input().PointerDown(0, kOverRoad);
  input().PointerDown(1, {800, 1500});
  Step();
  EXPECT_EQ(input().touchCount(), 1);
  // Finger 1 was refused when it came down, so neither its movement nor the lifting of finger 0
  // may bring it in. The count drops to 0 although finger 1 never sent an up event.
  input().PointerMove(1, {820, 1500});
  input().PointerUp(0, kOverRoad);
  Step();
  Step();
  EXPECT_EQ(input().touchCount(), 0);
}

}  // namespace
}  // namespace deckrunner
