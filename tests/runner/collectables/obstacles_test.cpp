/*
 * Drives the card into the course obstacles and checks what each contact costs and when there is
 * none. An obstacle is placed, the runner is moved through it at a sideways offset, negative for
 * the left half of the road and positive for the right, and the card's value is read afterwards.
 * Fire doors change with time, so their tests wait for parts of the switch interval, while the
 * button obstacles depend on the button being crossed before the shredder behind it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/animation.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "runner/collectables/collectables_content.h"
#include "runner/collectables/obstacle_controller.h"
#include "runner/collectables/obstacle_templates.h"
#include "runner/gates/course_things_fixture.h"

namespace deckrunner::testing {
namespace {

class ObstacleTest : public CourseThingsTest {
 protected:
  static engine::GameObject& Child(engine::GameObject& root, const std::string& path) {
    engine::Transform* found = root.transform().Find(path);
    EXPECT_NE(found, nullptr) << path;
    return found->gameObject();
  }
};

TEST_F(ObstacleTest, EachContactCostsAFifthOfTheCardsValue) {
  Launch();
  // The card starts at 100: the first contact leaves 80 and the second 64, as each takes a fifth
  // of what is left. The last pass has another tag and costs nothing.
  engine::GameObject& crates = Place(LeftStaticObstacleTemplates()[0]);
  RunThrough(crates, -0.5f);
  EXPECT_FLOAT_EQ(card().cardValue, 80);
  RunThrough(crates, -0.5f);
  EXPECT_FLOAT_EQ(card().cardValue, 64) << "touching it twice costs 0.8 x 0.8";
  RunThrough(crates, -0.5f, "Untagged");
  EXPECT_FLOAT_EQ(card().cardValue, 64);
}

TEST_F(ObstacleTest, StaticObstaclesBlockTheirHalfOfTheRoadOnly) {
  struct Case {
    ObjectTemplate make;
    int side;
    const char* kind;
  };
  std::vector<Case> cases;
  for (const ObjectTemplate& t : LeftStaticObstacleTemplates()) cases.push_back({t, -1, "static"});
  for (const ObjectTemplate& t : RightStaticObstacleTemplates()) cases.push_back({t, 1, "static"});
  cases.push_back({LeftSpikeStaticObstacle(), -1, "spike"});
  cases.push_back({RightSpikeStaticObstacle(), 1, "spike"});
  cases.push_back({LeftJumpStaticObstacle(), -1, "jump"});
  cases.push_back({RightJumpStaticObstacle(), 1, "jump"});
  Launch();
  for (const Case& c : cases) {
    engine::GameObject& obstacle = Place(c.make, {0, 0, 50});
    SCOPED_TRACE(obstacle.name);
    auto* controller = obstacle.GetComponentInChildren<ObstacleController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->kind, c.kind);
    // The value is set back for every obstacle, as the one before has left it at 80.
    card().cardValue = 100;
    // The side is -1 for left and 1 for right, so the minus sign picks the free half: a left
    // obstacle is first passed at 0.75 and then hit at -0.75.
    RunThrough(obstacle, -0.75f * static_cast<float>(c.side));
    EXPECT_FLOAT_EQ(card().cardValue, 100) << "the other half is free";
    RunThrough(obstacle, 0.75f * static_cast<float>(c.side));
    EXPECT_FLOAT_EQ(card().cardValue, 80) << "at the edge of its own half";
    // All obstacles stand at the same spot, so the old one must be gone, which takes a step,
    // before the next is placed.
    world().Destroy(obstacle);
    Step();
  }
}

TEST_F(ObstacleTest, EveryObstacleTemplateCarriesItsKindAndADeepEnoughTrigger) {
  Launch();
  // The dynamic templates come first, so an index below their count marks them in the loop. Their
  // kinds are compared in order at the end, which makes the order of that list part of the test.
  std::vector<ObjectTemplate> all = DynamicObstacleTemplates();
  for (const auto& list : {LeftStaticObstacleTemplates(), RightStaticObstacleTemplates()})
    all.insert(all.end(), list.begin(), list.end());
  all.insert(all.end(), {LeftSpikeStaticObstacle(), RightSpikeStaticObstacle(),
                         LeftJumpStaticObstacle(), RightJumpStaticObstacle()});
  std::vector<std::string> dynamicKinds;
  for (std::size_t i = 0; i < all.size(); ++i) {
    engine::GameObject& obstacle = all[i](world(), nullptr);
    auto* controller = obstacle.GetComponentInChildren<ObstacleController>(true);
    ASSERT_NE(controller, nullptr) << obstacle.name;
    if (i < DynamicObstacleTemplates().size()) dynamicKinds.push_back(controller->kind);
    for (auto* trigger : obstacle.GetComponentsInChildren<engine::Collider>(true)) {
      const engine::Bounds bounds = trigger->bounds();
      EXPECT_TRUE(trigger->isTrigger) << obstacle.name;
      // The small allowance covers float rounding in the bounds, which would otherwise fail a
      // trigger that is exactly 0.5 deep.
      EXPECT_GE(bounds.max.z - bounds.min.z, 0.5f - 1e-4f) << obstacle.name;
      EXPECT_GE(bounds.max.y, 1.2f) << obstacle.name << " reaches the card in the hand";
    }
    world().Destroy(obstacle);
  }
  EXPECT_EQ(dynamicKinds,
            (std::vector<std::string>{"dynamic", "dynamic", "fire doors", "button", "button"}));
}

TEST_F(ObstacleTest, FireDoorsBurnLeftThenRightWithAPauseBetween) {
  Launch();
  engine::GameObject& doors = Place(&SpawnFireDoors);
  FireDoors& fire = *doors.GetComponent<FireDoors>();
  const float interval = CollectablesContent::Active().doorSwitchInterval;
  ASSERT_FLOAT_EQ(fire.doorSwitchInterval, interval);
  // Both doors share one trigger, which moves to the side that burns and is switched off in the
  // pause. The sign of its centre therefore tells which door is burning.
  auto burning = [&]() -> std::string {
    const engine::BoxCollider& trigger = *fire.doorCollider;
    if (!trigger.enabled()) return "none";
    return trigger.center.x < 0 ? "left" : "right";
  };
  struct Sample {
    float at;  // in intervals since the first frame
    const char* door;
  } samples[] = {{0.5f, "left"},  {1.1f, "none"}, {1.75f, "right"},
                 {2.35f, "none"}, {3.0f, "left"}, {4.25f, "right"}};
  float now = 0;
  for (const Sample& s : samples) {
    // Sample times count from the start, so only the difference is waited: from 1.1 to 1.75 that
    // is 0.65 intervals. Samples must stay in rising order.
    Wait((s.at - now) * interval);
    now = s.at;
    EXPECT_EQ(burning(), s.door) << s.at;
  }
  // By 4.25 intervals each door has had two turns, and each turn plays its clip once.
  EXPECT_EQ(fire.leftDoorAnimation->playHistory(),
            (std::vector<std::string>{"Fire Door Burn", "Fire Door Burn"}));
  EXPECT_EQ(fire.rightDoorAnimation->playHistory().size(), 2u);
}

TEST_F(ObstacleTest, OnlyTheBurningDoorCosts) {
  Launch();
  engine::GameObject& doors = Place(&SpawnFireDoors);
  RunThrough(doors, 0.5f);
  EXPECT_FLOAT_EQ(card().cardValue, 100) << "the right door is cold at first";
  // A new set is needed because the first has been running during the pass above; this one begins
  // with its left door burning. The value is still 100, so one contact gives 80.
  engine::GameObject& fresh = Place(&SpawnFireDoors, {0, 0, 20});
  RunThrough(fresh, -0.5f);
  EXPECT_FLOAT_EQ(card().cardValue, 80);
}

TEST_F(ObstacleTest, TheGroundFireVariantBurnsInTheSameTurnsWithoutDoors) {
  // The variant is chosen by the game state, so the switch must be set before the doors are
  // placed.
  Launch([](GameManager& g) { g.obstacle_variation_fire_enabled = true; });
  engine::GameObject& doors = Place(&SpawnFireDoors);
  FireDoors& fire = *doors.GetComponent<FireDoors>();
  const FireGroundDoorsVariant& ground = *doors.GetComponent<FireGroundDoorsVariant>();
  // The ordinary door behaviour is switched off here, which is why neither door has played a clip
  // at the end of the test.
  EXPECT_FALSE(fire.enabled());
  EXPECT_EQ(doors.GetComponent<ObstacleController>()->kind, "ground fire");
  for (const auto* part : {&ground._leftDoorLeftPart, &ground._leftDoorRightPart,
                           &ground._rightDoorLeftPart, &ground._rightDoorRightPart})
    EXPECT_FALSE((*part)->activeSelf());
  const float interval = ground._doorSwitchInterval;
  // The three waits add up to 0.5, 1.1 and 1.75 intervals, the same moments as the first samples
  // of the door test: left, pause, right.
  Wait(0.5f * interval);
  EXPECT_TRUE(ground._collider->enabled());
  EXPECT_LT(ground._collider->center.x, 0);
  EXPECT_TRUE(ground._leftParticles->isPlaying());
  Wait(0.6f * interval);
  EXPECT_FALSE(ground._collider->enabled());
  Wait(0.65f * interval);
  EXPECT_GT(ground._collider->center.x, 0);
  EXPECT_TRUE(fire.leftDoorAnimation->playHistory().empty()) << "no door clips";
  EXPECT_TRUE(fire.rightDoorAnimation->playHistory().empty());
}

TEST_F(ObstacleTest, PressingTheButtonSinksTheShredderInTimeOnce) {
  Launch();
  // The side is a third argument of the spawn function, so a lambda fixes it to give Place the
  // two-argument form it is called with elsewhere.
  engine::GameObject& obstacle = Place([](engine::World & w, engine::Transform * p) -> auto& {
    return SpawnButtonObstacle(w, p, -1);
  });
  engine::GameObject& button = Child(obstacle, "Button");
  engine::GameObject& shredder = Child(obstacle, "Shredder");
  ObjectButton& press = *button.GetComponent<ObjectButton>();
  int calls = 0;
  // Appended to the list, so actions already wired to the button stay in place and still run.
  press._onTirigerEnter.emplace_back([&] { ++calls; });
  // Straight over the button and on into the shredder, at the runner's full speed.
  RunThrough(button);
  EXPECT_TRUE(press.triggered);
  EXPECT_FLOAT_EQ(card().cardValue, 100) << "the shredder is down before the card reaches it";
  // The second pass finds the button already triggered, so the count stays at one.
  RunThrough(button);
  EXPECT_EQ(calls, 1);
  const CollectablesContent& content = CollectablesContent::Active();
  EXPECT_EQ(shredder.transform().localPosition(), content.objectNewLocation);
  EXPECT_EQ(press.buttonTriggered->transform().localPosition(), content.buttonNewLocation);
  EXPECT_EQ(press.buttonTriggered->GetComponent<engine::MeshRenderer>()->material(),
            press.buttonClickedMaterial);

  // Another obstacle further along, with its button on the right. Passing at -1 misses the button,
  // so the shredder stays up and takes a fifth of the 100.
  engine::GameObject& missed = Place([](engine::World & w, engine::Transform * p) -> auto& {
    return SpawnButtonObstacle(w, p, 1);
  },
                                     {0, 0, 20});
  RunThrough(Child(missed, "Button"), -1.0f);
  EXPECT_FALSE(Child(missed, "Button").GetComponent<ObjectButton>()->triggered)
      << "the button covers its own half only";
  EXPECT_FLOAT_EQ(card().cardValue, 80);
}

TEST_F(ObstacleTest, TheRollVariantWiresABiggerButtonToTheShredder) {
  // The scale counts only with the roll variant on and only if it is above zero: 1.3 is used as it
  // is, while 0 and -2 leave the button at its normal size of 1.
  struct Case {
    bool roll;
    float scale;
    float buttonScale;
  } cases[] = {{false, 1.3f, 1}, {true, 1.3f, 1.3f}, {true, 0, 1}, {true, -2, 1}};
  for (const Case& c : cases) {
    Fresh();
    Launch([&](GameManager& g) {
      g.obstacle_variation_roll_enabled = c.roll;
      g.obstacle_variation_roll_btn_scale = c.scale;
    });
    engine::GameObject& obstacle = Place([](engine::World & w, engine::Transform * p) -> auto& {
      return SpawnButtonObstacle(w, p, -1);
    });
    const ShredderVariant& roll = *Child(obstacle, "Button").GetComponent<ShredderVariant>();
    SCOPED_TRACE(std::to_string(c.roll) + " " + std::to_string(c.scale));
    EXPECT_FLOAT_EQ(roll._btn->transform().localScale().x, c.buttonScale);
    // The line and the text replace each other: the roll variant shows the connection line, the
    // plain one the text on the button.
    EXPECT_EQ(roll._connectionLine->activeSelf(), c.roll);
    EXPECT_EQ(roll._btnText->activeSelf(), !c.roll);
    // What follows holds for the roll variant alone, with its moved button and its line.
    if (!c.roll) continue;
    EXPECT_FLOAT_EQ(roll._btn->transform().localPosition().z, -0.75f);
    // The card goes over the button and on towards the shredder, so an unchanged value of 100
    // shows that the shredder was down in time.
    RunThrough(*roll._btn);
    EXPECT_FALSE(roll._connectionLine->activeSelf()) << "pressing takes the line away";
    EXPECT_FLOAT_EQ(card().cardValue, 100)
        << "even from the nearer button the shredder sinks in time";
  }
}

}  // namespace
}  // namespace deckrunner::testing
