/*
 * Checks that HandsHolder scales the animated models of its hands when remote settings ask for
 * smaller hands. The holder can become active before or after Varfold initializes, so the tests
 * try both orders and also an event that arrives while it is inactive. Models start at scale 2,
 * which makes each applied factor easy to read from the result.
 */
#include <gtest/gtest.h>

#include "core/hands_holder.h"
#include "platform/render/animator.h"
#include "varfold_fixture.h"

namespace deckrunner::testing {
namespace {

class HandsHolderTest : public VarfoldTest {
 protected:
  // A hand object whose animated model sits one level down, as the hand templates have it.
  engine::Transform& AddHand(HandsHolder& holder) {
    // The Animator and the scale go on the child, and the child's transform is returned, because
    // the model is what gets resized and not the hand object itself.
    engine::GameObject& hand = world().CreateObject("Hand");
    engine::GameObject& model = world().CreateObject("Model", &hand.transform());
    model.AddComponent<engine::Animator>();
    model.transform().SetLocalScale({2, 2, 2});
    holder.hands.push_back(hand);
    return model.transform();
  }

  HandsHolder& AddHolder(bool active) {
    engine::GameObject& object = world().CreateObject("Hands Holder");
    // The state is set before the component is added, so a test can fill the hands first and
    // activate the holder afterwards.
    object.SetActive(active);
    return object.AddComponent<HandsHolder>();
  }

  // A later launch with smaller hands delivered (or not) before the start.
  Varfold& LaunchWithHands(bool smaller, bool serviceReady) {
    // Earlier attempts in the save keep Varfold from waiting, so it uses whatever was delivered
    // before Launch.
    WriteSaveWithAttempts(2);
    if (serviceReady) Deliver({{"B_HAND_SMALLER", smaller}, {"F_HAND_SMALLER_SIZE", 0.5}});
    return Launch(true);
  }
};

TEST_F(HandsHolderTest, ShrinksTheModelsOnceWhenAlreadyInitialised) {
  LaunchWithHands(true, true);
  StartUp();
  HandsHolder& holder = AddHolder(false);
  engine::Transform& left = AddHand(holder);
  // An empty entry in the middle must be skipped, and the hand after it still has to shrink from 2
  // to 2 * 0.5 = 1.
  holder.hands.push_back(engine::Ref<engine::GameObject>());
  engine::Transform& right = AddHand(holder);
  holder.gameObject().SetActive(true);
  EXPECT_EQ(left.localScale(), (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(right.localScale(), (engine::Vec3{1, 1, 1}));
  // Becoming active again does not shrink them further.
  holder.gameObject().SetActive(false);
  holder.gameObject().SetActive(true);
  EXPECT_EQ(left.localScale(), (engine::Vec3{1, 1, 1}));
}

TEST_F(HandsHolderTest, WaitsForInitialisedWhenActiveEarly) {
  Launch(true);
  HandsHolder& holder = AddHolder(false);
  engine::Transform& model = AddHand(holder);
  holder.gameObject().SetActive(true);
  Step(5);
  EXPECT_EQ(model.localScale(), (engine::Vec3{2, 2, 2}));
  Deliver({{"B_HAND_SMALLER", true}});
  Step();
  // No size was delivered, so the default factor of 0.7 applies: 2 * 0.7 = 1.4.
  EXPECT_EQ(model.localScale(), (engine::Vec3{1.4f, 1.4f, 1.4f}));
}

TEST_F(HandsHolderTest, InactiveHolderIgnoresTheEventAndAppliesWhenActiveAgain) {
  Launch(true);
  HandsHolder& holder = AddHolder(false);
  engine::Transform& model = AddHand(holder);
  holder.gameObject().SetActive(true);
  holder.gameObject().SetActive(false);
  Deliver({{"B_HAND_SMALLER", true}});
  StartUp();
  ASSERT_TRUE(Varfold::instance->hasInitialized);
  EXPECT_EQ(model.localScale(), (engine::Vec3{2, 2, 2}));
  // The event has already passed, so activation itself must notice that Varfold is initialized.
  holder.gameObject().SetActive(true);
  EXPECT_EQ(model.localScale(), (engine::Vec3{1.4f, 1.4f, 1.4f}));
}

TEST_F(HandsHolderTest, NormalHandsKeepTheirSize) {
  LaunchWithHands(false, true);
  StartUp();
  HandsHolder& holder = AddHolder(false);
  engine::Transform& model = AddHand(holder);
  holder.gameObject().SetActive(true);
  EXPECT_EQ(model.localScale(), (engine::Vec3{2, 2, 2}));
}

}  // namespace
}  // namespace deckrunner::testing
