#include "runner/gates/gate_controller.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "runner/collectables/collectables_controller.h"
#include "runner/gates/course_things_fixture.h"
#include "runner/gates/gate_templates.h"
#include "runner/gates/gates_content.h"
#include "runner/gates/level_manager.h"

namespace deckrunner::testing {
namespace {

using engine::Color;

class GateTest : public CourseThingsTest {
 protected:
  // Does not use Place, which would run the gate's first frame before the type and amount are set.
  // The gate is left at the origin.
  GateController& ValueGate(GateType type, float value) {
    engine::GameObject& object = SpawnValueGate(world(), nullptr);
    auto& gate = *object.GetComponent<GateController>();
    gate.gateType = type;
    gate.gateValue = value;
    Step();
    return gate;
  }
  // The gate has already run its first frame when this returns, so the card's level and pictures
  // have to be set before the call.
  GateController& UpgradeGate() {
    auto& gate = *Place(&SpawnUpgradeGate).GetComponent<GateController>();
    return gate;
  }
  static Color DoorColor(const GateController& gate) {
    return gate.gateDoorMesh->material()->color;
  }
  static std::string Label(const GateController& gate) { return gate.gateValueText->text; }
  // Full size and an enabled collider are both required. This is not the opposite of Shrunk: a
  // gate at half size is neither.
  bool Offered(const GateController& gate) {
    return gate.transform().localScale() == engine::Vec3::One() &&
           gate.GetComponent<engine::Collider>()->enabled();
  }
  bool Shrunk(const GateController& gate) {
    return gate.transform().localScale() == engine::Vec3::Zero() &&
           !gate.GetComponent<engine::Collider>()->enabled();
  }
  // Gives every level a texture object of its own, so that comparing pointers tells which level a
  // door shows.
  void GivePictures() {
    for (std::size_t l = 0; l < card().cardData->cardLevelData.size(); ++l)
      card().cardData->cardLevelData[l].cardTexture =
          std::make_shared<engine::Texture>("Level " + std::to_string(l), 4, 4);
  }
  engine::TexturePtr Picture(int level) {
    return card().cardData->cardLevelData[static_cast<std::size_t>(level)].cardTexture;
  }
};

TEST_F(GateTest, ValueGatesShowTheirAmountAndAGoodOrBadDoor) {
  const Color good = Color::FromRgb(0x00ff00), bad = Color::FromRgb(0xff0000);
  // The label holds the rounded amount: 12.4 shows as $12, 750 times 2 is 1500 and shows as $1.5K,
  // and 12.5 times 3 is 37.5 and shows as $38. The factor 3 stays x3 under a multiplier of 5.
  struct Case {
    GateType type;
    float value;
    int multiplier;
    const char* label;
    bool isGood;
  } cases[] = {
      {GateType::Addition, 12.4f, 1, "+$12", true},
      {GateType::Subtraction, 30, 1, "-$30", false},
      {GateType::Multiplication, 2, 1, "x2", true},
      {GateType::Division, 2, 1, "/2", false},
      // Money is shown multiplied; factors are not.
      {GateType::Addition, 750, 2, "+$1.5K", true},
      {GateType::Subtraction, 12.5f, 3, "-$38", false},
      {GateType::Multiplication, 3, 5, "x3", true},
  };
  for (const Case& c : cases) {
    Fresh();
    Launch([&](GameManager& g) { g.game_values_multiplier = c.multiplier; });
    LevelManager& colours =
        *SpawnLevelManager(world(), GatesContent::Active()).GetComponent<LevelManager>();
    // The colours are set before ValueGate, which steps the world and so lets the gate colour its
    // door.
    colours.goodGateColor = good;
    colours.badGateColor = bad;
    GateController& gate = ValueGate(c.type, c.value);
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Label(gate), c.label);
    EXPECT_EQ(DoorColor(gate), c.isGood ? good : bad);
  }
}

TEST_F(GateTest, WithoutALevelManagerTheAuthoredGateColoursApply) {
  Launch();
  EXPECT_EQ(DoorColor(ValueGate(GateType::Addition, 5)), GatesContent::Active().goodGateColor);
  EXPECT_EQ(DoorColor(ValueGate(GateType::Division, 2)), GatesContent::Active().badGateColor);
}

TEST_F(GateTest, PassingAValueGateChangesTheCardOnceAndHidesTheGate) {
  // The change is rounded to a whole number before it reaches the card: 50 plus 12.4 gives 62, not
  // 62.4.
  struct Case {
    GateType type;
    float value;
    float after;  // card worth 50 before
    bool isGood;
  } cases[] = {
      {GateType::Addition, 12.4f, 62, true},
      {GateType::Subtraction, 30, 20, false},
      {GateType::Multiplication, 2, 100, true},  // amount +50
      {GateType::Division, 2, 25, false},        // amount -25
      {GateType::Division, 4, 12, false},        // amount -37.5, rounded to even -38
      // More than the card is worth: the card keeps its least value.
      {GateType::Subtraction, 80, 10, false},
  };
  for (const Case& c : cases) {
    Fresh();
    Launch();
    // Has to follow Launch, which sets the card's value to 100.
    card().cardValue = 50;
    GateController& gate = ValueGate(c.type, c.value);
    SCOPED_TRACE(static_cast<int>(c.type));
    RunThrough(gate.gameObject(), 0.3f);
    EXPECT_FLOAT_EQ(card().cardValue, c.after);
    EXPECT_TRUE(gate.passed());
    EXPECT_FALSE(gate.gameObject().activeSelf());
    EXPECT_EQ(game().positiveGatesTriggered, c.isGood ? 1 : 0);
    EXPECT_EQ(game().negativeGatesTriggered, c.isGood ? 0 : 1);
    // The effect plays on the card that passed.
    const engine::Transform& body = Body().transform();
    ASSERT_EQ(body.childCount(), 1);
    EXPECT_EQ(body.GetChild(0).gameObject().name,
              c.isGood ? "Good Gate Effect" : "Bad Gate Effect");

    // Passing has switched the gate off. It is switched on again so that the second run meets an
    // active gate and only the gate's own memory of being passed can stop it.
    gate.gameObject().SetActive(true);
    RunThrough(gate.gameObject());
    EXPECT_FLOAT_EQ(card().cardValue, c.after) << "a gate works once";
    EXPECT_EQ(game().positiveGatesTriggered + game().negativeGatesTriggered, 1);
    Wait(2.1f);
    EXPECT_EQ(body.childCount(), 0) << "the effect goes away";
  }
}

TEST_F(GateTest, OnlyTheCardPassesAGate) {
  Launch();
  GateController& gate = ValueGate(GateType::Addition, 20);
  // Each tag gets its own body of the same shape, so the tag is the only thing that differs from a
  // run that passes.
  RunThrough(gate.gameObject(), 0, "Untagged");
  RunThrough(gate.gameObject(), 0, "Enemy Character");
  EXPECT_FLOAT_EQ(card().cardValue, 100);
  EXPECT_FALSE(gate.passed());
  EXPECT_TRUE(gate.gameObject().activeSelf());
  EXPECT_EQ(game().positiveGatesTriggered, 0);
}

TEST_F(GateTest, OfTwoGatesSideBySideTheCardPassesTheOneItsMiddleGoesThrough) {
  Launch();
  // The card's trigger is 0.6 wide, so at x = -0.01 it spans -0.31 to 0.29 and touches both doors;
  // only its middle decides. A middle at exactly 0 belongs to the right door.
  struct Case {
    float x;
    bool left;
  } cases[] = {{-0.75f, true}, {0.75f, false}, {-0.3f, true},
               {0.3f, false},  {-0.01f, true}, {0.0f, false}};
  float z = 0;
  for (const Case& c : cases) {
    GateController& left = ValueGate(GateType::Addition, 10);
    GateController& right = ValueGate(GateType::Subtraction, 10);
    // Every pair stands 10 further on, beyond the 3 units a run covers on either side, so the
    // unpassed gates of earlier cases are not met again.
    z += 10;
    left.transform().SetPosition({-0.55f, 0, z});
    right.transform().SetPosition({0.55f, 0, z});
    card().cardValue = 100;
    // RunThrough measures its offset from the gate's centre at -0.55. Adding 0.55 puts the body at
    // world x = c.x, for instance -0.55 + 1.3 = 0.75.
    RunThrough(left.gameObject(), c.x + 0.55f);
    SCOPED_TRACE(c.x);
    EXPECT_EQ(left.passed(), c.left);
    EXPECT_EQ(right.passed(), !c.left);
    EXPECT_FLOAT_EQ(card().cardValue, c.left ? 110 : 90);
  }
}

TEST_F(GateTest, ACardDriftingAcrossTheSplitOfARowStillPassesOnlyOneGate) {
  Launch();
  // On a bend the row of doors stands at a slant to the card's way, so its middle can cross
  // from one door to the other while it is inside both.
  for (float drift : {0.2f, -0.2f}) {
    SCOPED_TRACE(drift);
    GateController& left = ValueGate(GateType::Addition, 10);
    GateController& right = ValueGate(GateType::Subtraction, 10);
    left.transform().SetPosition({-0.55f, 0, 10});
    right.transform().SetPosition({0.55f, 0, 10});
    card().cardValue = 100;
    engine::GameObject& body = Body();
    for (float z = 7; z <= 13; z += kRunnerSpeed * kFrame) {
      // The path crosses x = 0 at z = 10, right at the doors. With a drift of 0.2 the body is at
      // -0.1 for z = 9 and at 0.1 for z = 11.
      body.transform().SetPosition({-drift / 2 + drift * (z - 9) / 2, 0, z});
      Step();
    }
    body.transform().SetPosition({0, -100, -100});
    Step();
    // Either door may win, but exactly one must; the value check then shows that only the winner's
    // amount was applied.
    EXPECT_NE(left.passed(), right.passed());
    EXPECT_FLOAT_EQ(card().cardValue, left.passed() ? 110 : 90);
    // The next drift puts its doors in the same place, so this pair has to be gone first.
    world().Destroy(left.gameObject());
    world().Destroy(right.gameObject());
    Step();
  }
}

TEST_F(GateTest, ASweepingGateThatReachesTheCardsMiddleIsPassed) {
  Launch();
  GateController& gate = ValueGate(GateType::Addition, 10);
  // A door reaching 0.55 to each side begins at x = 0.35 here. The card spans -0.1 to 0.5, so the
  // two overlap while the card's middle at 0.2 stays outside.
  gate.transform().SetPosition({0.9f, 0, 5});
  engine::GameObject& body = Body();
  body.transform().SetPosition({0.2f, 0, 5});
  Step(2);
  EXPECT_FALSE(gate.passed()) << "the gate only grazes the card";
  // The door now begins at -0.15 and covers the card's middle. The card was already inside the
  // trigger, so passing cannot depend on the moment of entry alone.
  gate.transform().SetPosition({0.4f, 0, 5});
  Step(2);
  EXPECT_TRUE(gate.passed());
}

TEST_F(GateTest, GatesCoverTheRoadWithTriggersThePhysicsStepsCannotSkip) {
  Launch();
  // Colour and upgrade gates span the road (2.2 wide); value gates stand in pairs, one a half.
  struct Case {
    ObjectTemplate make;
    float halfWidth;
  };
  std::vector<Case> cases = {{&SpawnValueGate, 0.55f}, {&SpawnUpgradeGate, 1.1f}};
  for (const ObjectTemplate& colour : ColorGateTemplates()) cases.push_back({colour, 1.1f});
  for (const Case& c : cases) {
    // The bounds are read with the gate at the origin, so they can be compared directly with half
    // widths around x = 0.
    engine::GameObject& gate = c.make(world(), nullptr);
    const engine::Bounds bounds = gate.GetComponent<engine::Collider>()->bounds();
    SCOPED_TRACE(gate.name);
    EXPECT_TRUE(gate.GetComponent<engine::Collider>()->isTrigger);
    EXPECT_LE(bounds.min.x, -c.halfWidth);
    EXPECT_GE(bounds.max.x, c.halfWidth);
    // At 13 units a second the card moves about 0.22 in a frame of 1/60 second, so a trigger 0.5
    // deep holds it for at least two steps.
    EXPECT_GE(bounds.max.z - bounds.min.z, 0.5f);
    // The card rides from 0.6 to 1.4 above the road.
    EXPECT_LE(bounds.min.y, 0.6f);
    EXPECT_GE(bounds.max.y, 1.4f);
    world().Destroy(gate);
    Step();
  }
}

TEST_F(GateTest, LongLabelsShrinkToFitTheirDoor) {
  Launch();
  GateController& small = ValueGate(GateType::Multiplication, 2);
  GateController& large = ValueGate(GateType::Addition, 123456);
  Step();
  EXPECT_EQ(Label(large), "+$123.5K");
  EXPECT_FLOAT_EQ(small.gateValueText->lineHeight(), GatesContent::Active().labelHeight);
  // The long label has eight characters against two in "x2", so its line height must fall below 60
  // percent of the authored one to fit the same door.
  EXPECT_LT(large.gateValueText->lineHeight(), GatesContent::Active().labelHeight * 0.6f);
}

TEST_F(GateTest, AColourGateColoursTheCardWithoutChangingItsValue) {
  for (int colour = 0; colour < kGateColorCount; ++colour) {
    Fresh();
    Launch();
    engine::GameObject& object = Place(ColorGateTemplates()[static_cast<std::size_t>(colour)]);
    GateController& gate = *object.GetComponent<GateController>();
    EXPECT_EQ(gate.gateType, GateType::Color);
    EXPECT_EQ(static_cast<int>(gate.gateColor), colour);
    EXPECT_TRUE(game().isLevelWithColorGate);
    EXPECT_EQ(Label(gate),
              GatesContent::Active().colorGates[static_cast<std::size_t>(colour)].label)
        << "colour gates keep their authored label";
    RunThrough(object);
    // The card stores the gate's colour number plus one: colour 0 gives 1 and colour 2 gives 3.
    EXPECT_EQ(card().cardColor, colour + 1);
    EXPECT_TRUE(game().hasPassedColorGate);
    EXPECT_FLOAT_EQ(card().cardValue, 100);
    EXPECT_FALSE(object.activeSelf());
    EXPECT_EQ(Body().transform().childCount(), 0) << "no effect";
  }
}

TEST_F(GateTest, TheUpgradeGateShowsOnlyWhileARewardedVideoCanPlay) {
  Launch();
  GateController& gate = UpgradeGate();
  EXPECT_EQ(GateController::upgradeGateInstance.get(), &gate);
  EXPECT_TRUE(game().isLevelWithUpgradeGate);
  EXPECT_TRUE(Shrunk(gate));
  // The run takes about half a second, so it ends well before the first check for a video.
  RunThrough(gate.gameObject());
  EXPECT_FALSE(gate.passed()) << "a gate shrunk to nothing cannot be entered";
  Wait(4);
  EXPECT_TRUE(Offered(gate)) << "shown at the first check, 4 seconds in";
  ads().isRewardAdOn = false;
  Wait(4);
  EXPECT_TRUE(Shrunk(gate));
  RunThrough(gate.gameObject());
  EXPECT_FALSE(gate.passed());
  EXPECT_TRUE(TakeShownVideos().empty());
}

TEST_F(GateTest, PassingTheUpgradeGateAsksForTheUpgradeVideo) {
  Launch();
  GateController& gate = UpgradeGate();
  // Waits past the first check at 4 seconds; until then the gate is shrunk and the run would go
  // through without passing it.
  Wait(4.1f);
  RunThrough(gate.gameObject());
  EXPECT_TRUE(game().hasPassedUpgradeGate);
  EXPECT_FALSE(gate.gameObject().activeSelf());
  EXPECT_EQ(TakeShownVideos(), std::vector<std::string>{"Door Upgrade"});
  EXPECT_FLOAT_EQ(card().cardValue, 100);
}

TEST_F(GateTest, TheUpgradeDoorShowsTheNextLevelAndFollowsTheCard) {
  Launch();
  GivePictures();
  // Set before the gate is spawned, because the door's picture is checked straight after its first
  // frame.
  card().cardLevel = 1;
  GateController& gate = UpgradeGate();
  EXPECT_EQ(gate.DoorPicture(), Picture(2));
  EXPECT_EQ(gate.gateDoorMesh->material()->mainTexture, Picture(2)) << "the renderer draws it";
  card().cardLevel = 0;
  // Takes effect at once: the picture is read without another step.
  gate.UpgradeDoorStatus();
  EXPECT_EQ(gate.DoorPicture(), Picture(1));
}

TEST_F(GateTest, AnUpgradeGateAtTheCardsLastLevelBecomesMoney) {
  Launch([](GameManager& g) { g.levelNo = 3; });
  card().cardLevel = 3;
  // Spawned by hand, because UpgradeGate would run the first frame at the origin and the money has
  // to appear where the gate stood. The fixture's card has 3 as its last level.
  engine::GameObject& gate = SpawnUpgradeGate(world(), nullptr);
  gate.transform().SetPosition({0, 0, 42});
  Step(2);
  EXPECT_EQ(GateController::upgradeGateInstance.get(), nullptr);
  auto pickups = world().FindObjectsOfType<CollectablesController>();
  ASSERT_EQ(pickups.size(), 1u);
  EXPECT_EQ(pickups[0]->collectableType, CollectableType::Money);
  EXPECT_EQ(pickups[0]->transform().position(), (engine::Vec3{0, 0, 42}));
  EXPECT_EQ(pickups[0]->transform().parent(), nullptr);
  // With the authored amount of 10 this comes to 30.
  EXPECT_FLOAT_EQ(pickups[0]->moneyAmount, CollectablesContent::Active().moneyAmount * 3);
}

TEST_F(GateTest, TheCardReachingItsLastLevelTurnsTheWaitingGateIntoMoneyButNotAPassedOne) {
  Launch();
  GateController& waiting = UpgradeGate();
  card().cardLevel = 3;
  waiting.UpgradeDoorStatus();
  // The second call comes before any step, while the gate object may still be there, and must not
  // leave a second pickup.
  waiting.UpgradeDoorStatus();
  Step();
  EXPECT_EQ(world().FindObjectsOfType<CollectablesController>().size(), 1u);

  // Back below the last level, or the next gate would turn into money in its first frame.
  card().cardLevel = 0;
  GateController& passed = UpgradeGate();
  Wait(4.1f);
  RunThrough(passed.gameObject());
  card().cardLevel = 3;
  passed.UpgradeDoorStatus();
  Step();
  // The one pickup counted is still that of the waiting gate; the passed gate must add none.
  EXPECT_EQ(world().FindObjectsOfType<CollectablesController>(true).size(), 1u)
      << "no money appears behind the runner";
}

TEST_F(GateTest, InLinearProgressionTheDoorCyclesThroughTheLevelsOnOffer) {
  Launch([](GameManager& g) { g.linear_progression = true; });
  GivePictures();
  card().cardLevel = 1;
  GateController& gate = UpgradeGate();
  // The card is at level 1 of a maximum of 3, so the door may offer 1 or 2. Forty samples half a
  // second apart cover 20 seconds, which gives both levels time to turn up.
  std::set<int> drawn;
  for (int i = 0; i < 40; ++i) {
    drawn.insert(gate.randomLinearLevel);
    EXPECT_EQ(gate.DoorPicture(), Picture(gate.randomLinearLevel));
    Wait(0.5f);
  }
  // Levels from the card's own up to the one before the last.
  EXPECT_EQ(drawn, (std::set<int>{1, 2}));

  Wait(4);
  // Read just before the run, since the level on offer changes with time; the ads manager must
  // receive the one the door was showing.
  const int offered = gate.randomLinearLevel;
  RunThrough(gate.gameObject());
  EXPECT_EQ(ads().upgradeGateLinearLevel, offered);
  EXPECT_EQ(TakeShownVideos(), std::vector<std::string>{"Door Upgrade"});
}

TEST_F(GateTest, TheNewestUpgradeGateIsTheOneTheCardRefreshesUntilItGoes) {
  Launch();
  UpgradeGate();
  GateController& newest = UpgradeGate();
  EXPECT_EQ(GateController::upgradeGateInstance.get(), &newest);
  // Both gates are in the world at this point. Destroying the newer one leaves the shared
  // reference empty even though the older gate still exists.
  world().Destroy(newest.gameObject());
  Step();
  EXPECT_EQ(GateController::upgradeGateInstance.get(), nullptr)
      << "an older upgrade gate does not take its place";
}

}  // namespace
}  // namespace deckrunner::testing
