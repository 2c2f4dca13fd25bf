/*
 * Steps small worlds frame by frame and checks two kinds of animation player. Animator is a state
 * machine moved by triggers, bools and the end of a state's length, while Animation samples the
 * curves of a clip onto its own object and a named child. Each test puts in parameters or a Play
 * call first, lets World::Step advance time and run the components, then reads back the state,
 * transform or alpha. Every test builds its own World, so animator and clip state do not carry
 * over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/animation.h"
#include "platform/render/animator.h"
#include "platform/ui/canvas_group.h"

namespace engine {
namespace {

// The step counts below depend on this value: three steps cover the 0.3 s Upgrade state and one
// covers half of the 0.2 s Hit state.
constexpr float kFrame = 0.1f;

// Sets a trigger from Update on chosen frames, before the animator looks in LateUpdate.
class TriggerAt : public Component {
 public:
  TriggerAt(Animator& a, std::string trigger, std::vector<long> frames)
      : animator_(a), trigger_(std::move(trigger)), frames_(std::move(frames)) {}
  void Update() override {
    // The match is exact: frameCount is 0 before any Step, so a listed 1 means the first Step.
    for (long f : frames_)
      if (world().time().frameCount == f) animator_.SetTrigger(trigger_);
  }

 private:
  // Held by reference, so the animator must outlive this component; the test below puts both on
  // one object.
  Animator& animator_;
  std::string trigger_;
  std::vector<long> frames_;
};

// Members initialise in declaration order, and that order matters: the object comes from the world
// and the animator from the object.
struct CardAnimator {
  World world;
  GameObject& object = world.CreateObject("Card");
  Animator& animator = object.AddComponent<Animator>();
  CardAnimator() {
    // Idle is the state the machine starts in, before any Step has run.
    animator.AddState("Idle");
    animator.AddState("Upgrade", 0.3f);
    animator.AddTriggerTransition("Idle", "Upgrade", "cardUpgrade");
    animator.AddEndTransition("Upgrade", "Idle");
  }
};

TEST(RenderAnimator, TriggerIsUsedOnceByATransition) {
  CardAnimator c;
  EXPECT_EQ(c.animator.currentState(), "Idle");
  c.animator.SetTrigger("cardUpgrade");
  c.world.Step(kFrame);
  EXPECT_EQ(c.animator.currentState(), "Upgrade");
  EXPECT_FALSE(c.animator.IsTriggerSet("cardUpgrade"));
  // The step that entered Upgrade added no time to it, so three more steps of 0.1 s bring it to
  // its 0.3 s end.
  c.world.Step(kFrame);
  c.world.Step(kFrame);
  c.world.Step(kFrame);
  // The state ran its 0.3 s and went back; the used trigger does not fire it again.
  EXPECT_EQ(c.animator.currentState(), "Idle");
  c.world.Step(kFrame);
  EXPECT_EQ(c.animator.currentState(), "Idle");
  EXPECT_EQ(c.animator.triggerHistory(), (std::vector<std::string>{"cardUpgrade"}));
}

TEST(RenderAnimator, TriggerNobodyTakesIsDroppedAfterOneLook) {
  CardAnimator c;
  c.animator.Play("Upgrade");
  // Set while the state machine cannot take it: it must not fire once back in Idle.
  c.object.AddComponent<TriggerAt>(c.animator, "cardUpgrade", std::vector<long>{1});
  c.world.Step(kFrame);
  EXPECT_FALSE(c.animator.IsTriggerSet("cardUpgrade"));
  // Upgrade ends partway through these steps. Had the trigger been kept, Idle would have gone back
  // to Upgrade and still be there after the last one.
  for (int i = 0; i < 5; ++i) c.world.Step(kFrame);
  EXPECT_EQ(c.animator.currentState(), "Idle");
  // A trigger nothing listens to at all is dropped the same way.
  c.animator.SetTrigger("showMessage");
  EXPECT_TRUE(c.animator.IsTriggerSet("showMessage"));
  c.world.Step(kFrame);
  EXPECT_FALSE(c.animator.IsTriggerSet("showMessage"));
  c.animator.SetTrigger("cardUpgrade");
  // The trigger is withdrawn before a step can look at it, so Idle has nothing to react to.
  c.animator.ResetTrigger("cardUpgrade");
  c.world.Step(kFrame);
  EXPECT_EQ(c.animator.currentState(), "Idle");
}

TEST(RenderAnimator, BoolsAnyStateAndParameters) {
  World world;
  Animator& a = world.CreateObject("Boss").AddComponent<Animator>();
  a.AddState("Idle");
  a.AddState("Walk");
  a.AddState("Hit", 0.2f);
  a.AddBoolTransition("Idle", "Walk", "isWalking");
  // With false as the last argument the transition fires while the bool is false, so one parameter
  // drives both directions.
  a.AddBoolTransition("Walk", "Idle", "isWalking", false);
  // An empty source name stands for any state.
  a.AddTriggerTransition("", "Hit", "hit");
  a.AddEndTransition("Hit", "Idle");
  a.SetBool("isWalking", true);
  world.Step(kFrame);
  EXPECT_EQ(a.currentState(), "Walk");
  a.SetTrigger("hit");
  world.Step(kFrame);
  EXPECT_EQ(a.currentState(), "Hit");
  a.SetTrigger("hit");  // from any state, but not into itself again
  world.Step(kFrame);
  EXPECT_EQ(a.currentState(), "Hit");
  EXPECT_NEAR(a.normalizedTime(), 0.5f, 1e-4f);  // 0.1 s of its 0.2 s
  // Cleared so that Idle does not lead on to Walk once Hit reaches its 0.2 s.
  a.SetBool("isWalking", false);
  world.Step(kFrame);
  EXPECT_EQ(a.currentState(), "Idle");
  a.SetInteger("level", 3);
  a.SetFloat("speed", 1.5f);
  EXPECT_EQ(a.GetInteger("level"), 3);
  EXPECT_FLOAT_EQ(a.GetFloat("speed"), 1.5f);
  // Reading a parameter that was never set gives 0 or false instead of failing.
  EXPECT_EQ(a.GetInteger("missing"), 0);
  EXPECT_FALSE(a.GetBool("missing"));
  a.Play("Dance");  // a state never authored is still entered
  EXPECT_EQ(a.currentState(), "Dance");
}

AnimationClip PopClip() {
  AnimationClip clip;
  clip.name = "Price Tag Upgrade Animation";
  clip.length = 0.4f;
  // The scale goes from 1 to 2 and back on the animated object itself; the alpha curve names the
  // child "Glow" and uses only the x of its keys.
  clip.Add(AnimationClip::Property::LocalScale,
           {{0, {1, 1, 1}}, {0.2f, {2, 2, 2}}, {0.4f, {1, 1, 1}}});
  clip.Add(AnimationClip::Property::Alpha, {{0, {0, 0, 0}}, {0.4f, {1, 0, 0}}}, "Glow");
  return clip;
}

TEST(RenderAnimation, ClipsPlayTheirCurvesAndStopAtTheEnd) {
  World world;
  GameObject& tag = world.CreateObject("Price Tag");
  GameObject& glow = world.CreateObject("Glow", &tag.transform());
  CanvasGroup& group = glow.AddComponent<CanvasGroup>();
  Animation& anim = tag.AddComponent<Animation>();
  anim.AddClip(PopClip());
  EXPECT_FALSE(anim.isPlaying());
  ASSERT_TRUE(anim.Play("Price Tag Upgrade Animation"));
  // At 0.1 s the scale is halfway from 1 to 2, so 1.5, and alpha is 0.1 / 0.4 = 0.25.
  world.Step(0.1f);
  EXPECT_TRUE(anim.IsPlaying("Price Tag Upgrade Animation"));
  EXPECT_NEAR(tag.transform().localScale().x, 1.5f, 1e-4f);
  EXPECT_NEAR(group.alpha, 0.25f, 1e-4f);
  EXPECT_NEAR(anim.normalizedTime(), 0.25f, 1e-4f);
  world.Step(0.1f);
  EXPECT_NEAR(tag.transform().localScale().x, 2.0f, 1e-4f);
  world.Step(0.1f);
  // The steps now add up to 0.45 s, past the 0.4 s length, so the last keys must be what remains.
  world.Step(0.15f);
  EXPECT_FALSE(anim.isPlaying());
  EXPECT_NEAR(tag.transform().localScale().x, 1.0f, 1e-4f);
  EXPECT_NEAR(group.alpha, 1.0f, 1e-4f);
  EXPECT_EQ(anim.currentClip(), "Price Tag Upgrade Animation");
}

TEST(RenderAnimation, UnknownClipsLoopingAndStop) {
  World world;
  // This is set on Log and not on the world, so the test has to switch it back at its end.
  Log::SetQuiet(true);
  GameObject& o = world.CreateObject("Hand");
  Animation& anim = o.AddComponent<Animation>();
  EXPECT_FALSE(anim.Play());
  AnimationClip spin;
  spin.name = "Spin";
  spin.length = 1;
  spin.loop = true;
  spin.Add(AnimationClip::Property::LocalEulerAngles, {{0, {0, 0, 0}}, {1, {0, 90, 0}}});
  anim.AddClip(spin);
  EXPECT_FALSE(anim.Play("Spinn"));
  EXPECT_TRUE(anim.Play());  // the first clip is the default
  // 1.5 s of a 1 s loop: normalizedTime counts on past 1, while the pose wraps to 0.5 and gives 45
  // of the 90 degrees.
  for (int i = 0; i < 15; ++i) world.Step(0.1f);
  EXPECT_TRUE(anim.IsPlaying("Spin"));
  EXPECT_NEAR(anim.normalizedTime(), 1.5f, 1e-3f);
  EXPECT_NEAR(o.transform().localEulerAngles().y, 45, 0.05f);
  anim.Stop();
  world.Step(0.1f);
  EXPECT_NEAR(o.transform().localEulerAngles().y, 45, 0.05f);
  // The two Play calls that returned false leave no entry.
  EXPECT_EQ(anim.playHistory(), (std::vector<std::string>{"Spin"}));
  Log::SetQuiet(false);
}

}  // namespace
}  // namespace engine
