/*
 * Tests the sweep and spin of course objects, and the gate movers that decide from counters in the
 * preferences whether they move at all. Each test launches a game, spawns movers with their fields
 * already set, steps the world and then compares local position or rotation. The counters outlive
 * the mover that changed them, so gates spawned one after another in a test influence each other
 * until the counters are reset.
 */
#include "runner/gates/object_animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/player_prefs_wrapper.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "runner/gates/course_things_fixture.h"

namespace deckrunner::testing {
namespace {

class MoverTest : public CourseThingsTest {
 protected:
  // The callback sets the fields while the spawn scope is still open, so the mover is fully
  // configured before the next Step runs it.
  template <class Mover>
  Mover& Spawn(const std::function<void(Mover&)>& configure = {}) {
    engine::World::SpawnScope scope(world());
    engine::GameObject& object = world().CreateObject("Mover");
    auto& mover = object.AddComponent<Mover>();
    if (configure) configure(mover);
    return mover;
  }
  static float X(const engine::Component& mover) { return mover.transform().localPosition().x; }
  // Where the sweep puts a mover of this speed and (signed) half length now.
  float SweepX(float speed, float length) {
    const double t = world().time().timeSinceLevelLoad * speed;
    // A triangle wave of period 2: p is 0 at t = 0, 0.5 at t = 0.5, 1 at t = 1, and falls back to
    // 0 at t = 2. The result therefore runs from -length through 0 to length and back, and a
    // negative length mirrors the sweep.
    const float p = 1.0f - static_cast<float>(std::abs(std::fmod(t, 2.0) - 1.0));
    return length * (2 * p - 1);
  }
  static bool Turned(const engine::Component& mover) {
    return !(mover.transform().localRotation() == engine::Quat::Identity());
  }
};

TEST_F(MoverTest, MoversSweepOnOneTriangleWaveInPhaseAndStartToARandomSide) {
  Launch();
  std::vector<ObjectAnimation*> movers;
  for (int i = 0; i < 8; ++i)
    movers.push_back(&Spawn<ObjectAnimation>([](ObjectAnimation& m) {
      m.isMoving = true;
      m.movingSpeed = 0.5f;
      m.movingLength = 0.6f;
      m.transform().SetLocalPosition({0, 1, 2});
    }));
  Step();
  int negated = 0;
  // All were configured with 0.6, so a negative length is one the mover flipped itself. With even
  // odds, all eight would fall on the same side in only 2 of 256 draws.
  for (ObjectAnimation* m : movers) negated += m->movingLength < 0 ? 1 : 0;
  EXPECT_GT(negated, 0);
  EXPECT_LT(negated, 8);
  for (int frame = 0; frame < 300; ++frame) {
    Step();
    for (ObjectAnimation* m : movers) {
      // SweepX reads the level clock and not a start time of each mover, so agreement here means
      // that they all share one phase.
      EXPECT_NEAR(X(*m), SweepX(0.5f, m->movingLength), 1e-4f);
      EXPECT_LE(std::abs(X(*m)), 0.6f + 1e-5f);
      EXPECT_EQ(m->transform().localPosition().y, 1);
      EXPECT_EQ(m->transform().localPosition().z, 2);
    }
  }
}

TEST_F(MoverTest, ASpinnerTurnsItsTargetAboutItsOwnAxisAtItsSpeed) {
  Launch();
  engine::GameObject& target = world().CreateObject("Target");
  // A quarter turn about z makes the target's own up axis differ from the world's. A spin about
  // the world axis would end in another rotation and fail the comparison.
  target.transform().SetLocalEulerAngles({0, 0, 90});
  ObjectAnimation& spinner = Spawn<ObjectAnimation>([&](ObjectAnimation& m) {
    m.isRotating = true;
    m.roatatingSpeed = 90;
    m.rotatingDirection = {0, 1, 0};
    m.target = engine::Ref<engine::GameObject>(target);
  });
  Step(61);
  // A second of 90 degrees a second about the target's own (turned) up axis.
  const engine::Quat expected =
      engine::Quat::Euler(0, 0, 90) * engine::Quat::AngleAxis(90, {0, 1, 0});
  // One frame at 60 a second turns the target by 1.5 degrees, so the tolerance of 2 forgives a
  // single frame more or less.
  EXPECT_LT(engine::Angle(target.transform().localRotation(), expected), 2.0f);
  EXPECT_FALSE(Turned(spinner)) << "only the target spins";
  EXPECT_EQ(X(spinner), 0) << "no sweep without isMoving";
}

// Equal minimum and maximum fix the draw and make the pattern predictable: with 2, two gates stand
// still, the third moves and the count starts over; with 1, every second gate moves.
TEST_F(MoverTest, TheChosenNewCardGateMovesOnceInEachStretchOfAppearances) {
  struct Case {
    int minimum, maximum;
    std::vector<bool> moves;  // per appearance, from a fresh pair of counters
  } cases[] = {
      // Minimum and maximum 0: every gate is the first after a reset, so every one moves.
      {0, 0, {true, true, true}},
      {2, 2, {false, false, true, false, false, true}},
      {1, 1, {false, true, false, true}},
  };
  for (const Case& c : cases) {
    Fresh();
    Launch([&](GameManager& g) {
      g.min_lvl_for_newcard_gate_move = c.minimum;
      g.max_lvl_for_newcard_gate_move = c.maximum;
      g.new_card_gate_movement_enabled = true;
      g.new_card_gate_movement_speed = 0.75;
    });
    for (std::size_t i = 0; i < c.moves.size(); ++i) {
      auto& gate = Spawn<VarfoldNewCardGateMovement>([](auto& m) {
        m.isMoving = true;
        m.movingLength = 0.5f;
      });
      // Earlier gates stay in the world while later ones are added, so a mover that counted on
      // every frame instead of once would break the pattern.
      Step(20);
      SCOPED_TRACE(std::to_string(c.minimum) + " appearance " + std::to_string(i));
      EXPECT_EQ(gate.willGateMoving(), c.moves[i]);
      EXPECT_EQ(X(gate) != 0, c.moves[i]);
      if (c.moves[i]) {
        // The spawn sets no speed, so this value can only have come from the game's settings.
        EXPECT_FLOAT_EQ(gate.movingSpeed, 0.75f);
      }
    }
  }
}

TEST_F(MoverTest, TheCountersLiveInThePreferencesAndTheDrawCoversBothEnds) {
  Launch([](GameManager& g) {
    g.min_lvl_for_newcard_gate_move = 1;
    g.max_lvl_for_newcard_gate_move = 3;
  });
  std::set<int> drawn;
  for (int i = 0; i < 60; ++i) {
    // With both counters back at -1 each spawn has to draw anew; otherwise one draw would hold for
    // a whole stretch of gates.
    PlayerPrefsWrapper::SetNewCardGateChousedCounterNumber(-1);
    PlayerPrefsWrapper::SetNewCardGateMovingCounter(-1);
    Spawn<VarfoldNewCardGateMovement>();
    Step();
    drawn.insert(PlayerPrefsWrapper::NewCardGateChousedCounterNumber());
    EXPECT_EQ(PlayerPrefsWrapper::NewCardGateMovingCounter(), 0);
  }
  EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(PlayerPrefsWrapper::SkinGateMovingCounter(), -1) << "the skin mover has its own";
}

TEST_F(MoverTest, AChosenGateStandsStillWhileItsMovementIsSwitchedOff) {
  Launch([](GameManager& g) {
    // With both ends at 0 every gate is chosen, so one that stands still does so because of the
    // movement switch and not the draw.
    g.min_lvl_for_newcard_gate_move = g.max_lvl_for_newcard_gate_move = 0;
    g.min_lvl_for_skin_gate_move = g.max_lvl_for_skin_gate_move = 0;
  });
  auto& gate = Spawn<VarfoldNewCardGateMovement>([](auto& m) {
    m.isMoving = m.isRotating = true;
    m.movingLength = 0.5f;
  });
  auto& skin = Spawn<VarfoldSkinGateMovement>([](auto& m) {
    m.isMoving = m.isRotating = true;
    m.movingLength = 0.5f;
  });
  Step(30);
  EXPECT_TRUE(gate.willGateMoving());
  EXPECT_EQ(X(gate), 0);
  EXPECT_FALSE(Turned(gate));
  EXPECT_TRUE(skin.willGateMoving());
  EXPECT_EQ(X(skin), 0);
  EXPECT_TRUE(Turned(skin)) << "the skin collectable always spins";

  // The switch is read while the mover runs and not just at its start: the gate that is already
  // standing begins to sweep.
  game().skin_gate_movement_enabled = true;
  Step(30);
  EXPECT_NE(X(skin), 0);
}

TEST_F(MoverTest, ACollectableRemovedOnItsFirstFrameIsNotCounted) {
  Launch();
  // Destroyed before its first Step. An appearance that nobody could see must not shift which
  // later gate moves, so the counter keeps its unset value of -1.
  world().Destroy(Spawn<VarfoldSkinGateMovement>().gameObject());
  Step();
  EXPECT_EQ(PlayerPrefsWrapper::SkinGateMovingCounter(), -1);
}

}  // namespace
}  // namespace deckrunner::testing
