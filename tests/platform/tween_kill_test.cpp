/*
 * Covers the ways a tween can end before its time: killed by target or handle, completed early, or
 * stopped because its object, material, linked component or world is gone. The DO functions start
 * a tween and return a Tween handle, world.Step advances the running ones, and Tweens acts on them
 * by target. The tests read handles, positions and callback counts to see that completion actions
 * run at most once, that dead targets get no callback, and that the list may change while it is
 * being walked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/tween/tweening.h"

namespace {

using engine::Color;
using engine::Component;
using engine::Ease;
using engine::GameObject;
using engine::Material;
using engine::MaterialPtr;
using engine::Transform;
using engine::Tween;
using engine::Tweens;
using engine::Vec3;
using engine::World;

// world is declared first because the initialisers of a and b create their objects in it, and
// members are built in order of declaration.
class TweenKill : public ::testing::Test {
 protected:
  // The default step of 0.25 is exact in binary, so four steps add up to exactly one second with
  // no rounding left over.
  void Steps(int n, float dt = 0.25f) {
    for (int i = 0; i < n; ++i) world.Step(dt);
  }

  World world;
  Transform& a = world.CreateObject("A").transform();
  Transform& b = world.CreateObject("B").transform();
};

TEST_F(TweenKill, KillByTargetStopsOnlyThatTargetsTweens) {
  int completions = 0;
  auto count = [&] { ++completions; };
  engine::DOLocalMoveX(a, 1.0f, 1.0f).OnComplete(count);
  engine::DOScale(a, 2.0f, 1.0f).OnComplete(count);
  Tween other = engine::DOLocalMoveX(b, 1.0f, 1.0f).OnComplete(count);
  EXPECT_TRUE(Tweens::IsTweening(&a));
  Steps(1);
  // Taken after a quarter of the tween, so the later comparison shows that the kill froze a where
  // it was, neither finishing the move nor undoing it.
  Vec3 held = a.localPosition();
  EXPECT_EQ(Tweens::Kill(&a), 2);
  EXPECT_FALSE(Tweens::IsTweening(&a));
  EXPECT_TRUE(Tweens::IsTweening(&b));
  EXPECT_EQ(Tweens::Kill(nullptr), 0);
  // Together with the first step this makes 1.25 seconds, enough for the one-second tween of b to
  // finish.
  Steps(4);
  EXPECT_EQ(a.localPosition(), held);
  EXPECT_EQ(completions, 1);  // only the tween of b ran to its end
  EXPECT_EQ(b.localPosition().x, 1.0f);
}

TEST_F(TweenKill, KillWithCompleteJumpsToTheEndAndRunsTheCompletionAction) {
  int completions = 0;
  engine::DOLocalMove(a, Vec3{1, 2, 3}, 1.0f).SetDelay(5).OnComplete([&] { ++completions; });
  engine::DOScale(b, 3.0f, 1.0f).OnComplete([&] { ++completions; });
  Steps(1);
  // Returns how many tweens it ended, including the one still waiting for its delay.
  EXPECT_EQ(Tweens::KillAll(true), 2);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(a.localPosition(), (Vec3{1, 2, 3}));  // even before its delay was over
  EXPECT_EQ(b.localScale(), (Vec3{3, 3, 3}));
  EXPECT_EQ(Tweens::KillAll(true), 0);
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenKill, HandleKillAndCompleteAreIdempotent) {
  int completions = 0;
  Tween tween = engine::DOLocalMoveX(a, 4.0f, 1.0f).OnComplete([&] { ++completions; });
  tween.Complete();
  tween.Complete();
  tween.Kill(true);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(a.localPosition().x, 4.0f);
  // A kill without completion runs no action and leaves the value alone, and the Complete after it
  // finds nothing to finish. No step has run, so b is still at 0.
  Tween killed = engine::DOLocalMoveX(b, 4.0f, 1.0f).OnComplete([&] { ++completions; });
  killed.Kill();
  killed.Complete();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(b.localPosition().x, 0.0f);
}

TEST_F(TweenKill, CallbacksMayKillStartAndCompleteOtherTweens) {
  Transform& c = world.CreateObject("C").transform();
  std::optional<float> bAtKill;
  bool chainedDone = false;
  // Ends on the second step. Its action runs in the middle of the pass, before the tween of b has
  // had its turn, so the position noted here is the one b must keep.
  engine::DOLocalMoveX(a, 1.0f, 0.5f).OnComplete([&] {
    bAtKill = b.localPosition().x;
    Tweens::Kill(&b);
    // A tween started here gets its first update in this same pass.
    engine::DOLocalMoveY(c, 5.0f, 0.0f).OnComplete([&] { chainedDone = true; });
  });
  Tween later = engine::DOLocalMoveX(b, 1.0f, 1.0f).SetEase(Ease::Linear);  // after a in the list
  Steps(2);
  EXPECT_FALSE(later.IsActive());
  EXPECT_EQ(b.localPosition().x, *bAtKill);  // b did not move in the frame it was killed
  EXPECT_TRUE(chainedDone);
  EXPECT_EQ(c.localPosition().y, 5.0f);
}

TEST_F(TweenKill, ATweenMayEndItselfFromItsOwnCallbacks) {
  int updates = 0, completions = 0;
  // Declared before the tween is made because the callbacks below capture the handle by reference
  // and use it only once it has been assigned.
  Tween self;
  self = engine::DOLocalMoveX(a, 1.0f, 1.0f)
             .OnUpdate([&] {
               ++updates;
               self.Complete();
             })
             .OnComplete([&] {
               ++completions;
               self.Kill(true);
               Tweens::KillAll(true);
             });
  // Three steps make 0.75 seconds, less than the duration, so the end can only come from the
  // Complete call in the update callback.
  Steps(3);
  EXPECT_EQ(updates, 2);  // the update that asked, then the one for the final value
  // Neither the kill with completion nor KillAll(true), both called inside the action, may run
  // that action again.
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(a.localPosition().x, 1.0f);
}

TEST_F(TweenKill, CompletionActionsThatStartTweensOnTheSameTargetAreNotKilledByTheSameCall) {
  Tween next;
  // No step runs in this test. The action is run by the Kill below, and adds a tween to the very
  // target being killed. Kill must limit itself to the tweens present when it was called, or next
  // would end at once as well.
  engine::DOLocalMoveX(a, 1.0f, 1.0f).OnComplete([&] {
    next = engine::DOLocalMoveX(a, 0.0f, 1.0f);
  });
  Tweens::Kill(&a, true);
  EXPECT_TRUE(next.IsActive());
  EXPECT_TRUE(Tweens::IsTweening(&a));
}

TEST_F(TweenKill, DestroyedObjectsStopTheirTweensWithoutCallingBack) {
  GameObject& parent = world.CreateObject("Parent");
  GameObject& child = world.CreateObject("Child", &parent.transform());
  bool called = false;
  Tween own =
      engine::DOLocalMoveX(parent.transform(), 1.0f, 1.0f).OnComplete([&] { called = true; });
  Tween shake = engine::DOShakePosition(child.transform(), 1.0f, 0.5f);
  Tween spin = engine::DOLocalRotate(child.transform(), Vec3{0, 90, 0}, 1.0f);
  Steps(1);
  // Destroying the parent takes the child with it, so the tweens on both must stop.
  world.Destroy(parent);
  Steps(2);
  EXPECT_FALSE(own.IsActive());
  EXPECT_FALSE(shake.IsActive());
  EXPECT_FALSE(spin.IsActive());
  // Late calls on handles of stopped tweens must do nothing, and in particular must not run the
  // completion action.
  own.Complete();
  own.Kill(true);
  EXPECT_FALSE(called);
  EXPECT_EQ(Tweens::KillAll(true), 0);
  EXPECT_EQ(world.Module<Tweens>().ActiveCount(), 0);
}

TEST_F(TweenKill, AnObjectDestroyedByAnEarlierTweensCallbackIsNotTouchedLaterInThePass) {
  GameObject& doomed = world.CreateObject("Doomed");
  // Lasts a single step, so the object is destroyed in the middle of the pass, just before the
  // tween listed after it would write to that object's Transform.
  engine::DOLocalMoveX(a, 1.0f, 0.25f).OnComplete([&] { world.DestroyImmediate(doomed); });
  Tween onDoomed = engine::DOLocalMoveX(doomed.transform(), 1.0f, 1.0f);
  Steps(1);
  EXPECT_FALSE(onDoomed.IsActive());
  // The tween of a ended by itself during the step, so there is nothing left to kill.
  EXPECT_EQ(Tweens::Kill(&a, true), 0);
}

TEST_F(TweenKill, MaterialTweensStopWhenTheMaterialIsReleased) {
  auto material = std::make_shared<Material>("Card");
  Tween tween = engine::DOColor(material, Color{1, 0, 0, 1}, 1.0f);
  EXPECT_TRUE(Tweens::IsTweening(material.get()));
  Steps(1);
  // Drops the last shared owner. The tween must not keep the material alive, or it would still be
  // active after the next step.
  material.reset();
  Steps(1);
  EXPECT_FALSE(tween.IsActive());
  // A null material gives an inactive handle instead of a tween.
  EXPECT_FALSE(engine::DOColor(MaterialPtr{}, Color{}, 1.0f).IsActive());
}

class Owner : public Component {
 public:
  int calls = 0;
};

TEST_F(TweenKill, LinkedCallsDieWithTheirComponent) {
  auto& owner = world.CreateObject("Owner").AddComponent<Owner>();
  Owner* raw = &owner;
  // Due after 0.5 seconds, within the three steps below. Without the link it would then write
  // through raw to a component that has been destroyed.
  Tween call = engine::DOVirtual::DelayedCall(0.5f, [raw] { ++raw->calls; }).SetLink(owner);
  world.Destroy(owner);
  Steps(3);
  EXPECT_FALSE(call.IsActive());
}

// Uses TEST rather than the fixture, so that no world exists once the inner block has ended.
TEST(TweenWithoutWorld, HandlesOutliveTheirWorldAndFactoriesWithoutAWorldDoNothing) {
  Tween survivor;
  bool called = false;
  {
    World world;
    survivor =
        engine::DOLocalMoveX(world.CreateObject("A").transform(), 1.0f, 1.0f).OnComplete([&] {
          called = true;
        });
    world.Step(0.25f);
  }
  EXPECT_FALSE(survivor.IsActive());
  survivor.Complete();
  survivor.Kill(true);
  EXPECT_FALSE(called);
  EXPECT_EQ(Tweens::KillAll(), 0);
  // With no world to run it, the factory returns an inactive handle, and the chained calls below
  // must accept that handle and have no effect.
  Tween none = engine::DOVirtual::DelayedCall(0.1f, [&] { called = true; });
  EXPECT_FALSE(none.IsActive());
  none.SetEase(Ease::Linear).SetLoops(3).Complete();
  EXPECT_FALSE(called);
}

}  // namespace
