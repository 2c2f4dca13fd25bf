/*
 * Builds the fight canvas in code: two health bars with "VS" between them, a start banner, a tap
 * hint and two result banners, then the scale clips that show and hide them. The bar group, hint
 * and banners start at scale zero but stay active, so a clip has only scale to drive. Clips sit on
 * the root and name their targets by path, so those strings must match the names given at
 * creation. The root is switched off last; the caller has to activate the returned canvas before a
 * clip can be seen, and drives the sliders and numbers through the other references.
 */
#include "end_of_level/fight_overlay_template.h"

#include <string>

#include "core/interface_pieces.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/animation.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "presentation/canvas_pieces.h"

namespace deckrunner {
namespace {

using engine::AnimationClip;
using engine::Color;
using engine::Vec2;

constexpr int kSortingOrder = 20;
constexpr Vec2 kBarSize{430, 54};
constexpr float kBarsY = 1500;
const Color kPlayerBar = Color::FromRgb(0x3fd47a);
const Color kBossBar = Color::FromRgb(0xf0435a);
const Color kBarTrack = Color::FromRgb(0x120b2e, 0.85f);
const Color kBanner = Color::FromRgb(0xffd23f);
const Color kVictory = Color::FromRgb(0x7dffa0);
const Color kDefeat = Color::FromRgb(0xff6070);

// Plain pointers to components that belong to the world's objects; SpawnFightOverlay turns them
// into references before it returns.
struct Bar {
  engine::Slider* slider;
  engine::Text* number;
};

// A health bar: a dark rounded track with a coloured fill the slider stretches to the value,
// the fighter's name above and the health number on it.
Bar HealthBar(engine::World& world, engine::Transform& parent, const std::string& name,
              float centreX, Color fill, const std::string& who) {
  engine::GameObject& bar = PlaceElement(world, name, parent, {centreX, kBarsY}, kBarSize);
  AddImage(bar, kBarTrack, canvas_pieces::Rounded(kBarSize, kBarSize.y / 2));
  // An inset of 7 on both sides leaves 416 by 40 of the 430 by 54 bar, the size the fill's rounded
  // image is made for below. The 7 here and the 14 there have to change together.
  engine::GameObject& area = StretchElement(world, "Fill Area", bar.transform(), 7);
  engine::GameObject& fillObject = world.CreateObject("Fill", &area.transform());
  auto& fillRect = fillObject.AddComponent<engine::RectTransform>();
  // Anchors in opposite corners with no extra size make the fill cover its whole area, which
  // agrees with a slider at its maximum.
  fillRect.anchorMin = {0, 0};
  fillRect.anchorMax = {1, 1};
  fillRect.sizeDelta = {0, 0};
  AddImage(fillObject, fill, canvas_pieces::Rounded({kBarSize.x - 14, kBarSize.y - 14}, 18));
  auto& slider = area.AddComponent<engine::Slider>();
  // The bar is for display, so it takes no input. That puts the slider in its disabled state,
  // where a white tint leaves the fill colour as it is.
  slider.interactable = false;
  slider.disabledColor = Color::White();
  slider.fillRect = fillRect;
  // The bar starts full, at 1 of 1. Raising the maximum comes first so that the value lies within
  // the range.
  slider.SetMaxValue(1);
  slider.SetValueWithoutNotify(1);
  // Placed in the bar's own space: x 215 is the middle of its width, and y 88 is 34 above its
  // height of 54.
  engine::GameObject& label =
      PlaceElement(world, "Name", bar.transform(), {kBarSize.x / 2, kBarSize.y + 34}, {400, 60});
  canvas_pieces::OutlinedLabel(label, who, 46, Color::White());
  engine::GameObject& number = StretchElement(world, "Health", bar.transform());
  engine::Text& text = canvas_pieces::OutlinedLabel(number, "", 36, Color::White(), 3);
  return {&slider, &text};
}

// Showing overshoots to 1.2 at 70% of the length and settles at 1: with 0.35 seconds the peak
// comes at 0.245. Hiding shrinks straight from 1, so playing it on something already hidden would
// flash it at full size first.
AnimationClip Pop(const char* name, const char* path, bool show, float length) {
  AnimationClip clip;
  clip.name = name;
  clip.length = length;
  if (show)
    clip.Add(AnimationClip::Property::LocalScale,
             {{0, {0, 0, 0}}, {length * 0.7f, {1.2f, 1.2f, 1.2f}}, {length, {1, 1, 1}}}, path);
  else
    clip.Add(AnimationClip::Property::LocalScale, {{0, {1, 1, 1}}, {length, {0, 0, 0}}}, path);
  return clip;
}

// The result pops up, stays a moment and goes, leaving the view to the launch or the fall.
AnimationClip Banner(const char* name, const char* path) {
  // Grows to 1.2 by 0.28 seconds, settles by 0.4, holds until 1.5 and is gone at 1.8. Because it
  // ends at scale zero, the result banners need no separate hide clip.
  AnimationClip clip;
  clip.name = name;
  clip.length = 1.8f;
  clip.Add(AnimationClip::Property::LocalScale,
           {{0, {0, 0, 0}},
            {0.28f, {1.2f, 1.2f, 1.2f}},
            {0.4f, {1, 1, 1}},
            {1.5f, {1, 1, 1}},
            {1.8f, {0, 0, 0}}},
           path);
  return clip;
}

// Returns the object it was given, so a creation call can be wrapped in it and still be used as
// the parent or label holder.
engine::GameObject& Hidden(engine::GameObject& object) {
  object.transform().SetLocalScale({0, 0, 0});
  return object;
}

}  // namespace

FightOverlay SpawnFightOverlay(engine::World& world, engine::Transform* parent) {
  engine::World::SpawnScope scope(world);
  engine::GameObject& root = world.CreateObject("Fighting Canvas", parent);
  root.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
  engine::Transform& screen = root.transform();

  engine::GameObject& health = Hidden(StretchElement(world, "Health Text", screen));
  // The centres lie 250 to either side of x 540, where "VS" stands, leaving a gap of 70 between
  // the bars, from 505 to 575.
  const Bar player = HealthBar(world, health.transform(), "Player Health", 290, kPlayerBar, "YOU");
  const Bar boss = HealthBar(world, health.transform(), "Boss Health", 790, kBossBar, "ENEMY");
  engine::GameObject& versus =
      PlaceElement(world, "Versus", health.transform(), {540, kBarsY}, {120, 90});
  canvas_pieces::OutlinedLabel(versus, "VS", 54, kBanner);

  engine::GameObject& fightText =
      Hidden(PlaceElement(world, "Fight Text", screen, {540, 1180}, {960, 260}));
  canvas_pieces::OutlinedLabel(fightText, "FIGHT!", 210, kBanner, 9);

  engine::GameObject& tutorial =
      Hidden(PlaceElement(world, "Fight Tutorial", screen, {540, 430}, {640, 130}));
  AddImage(tutorial, canvas_pieces::kPill, canvas_pieces::Rounded({640, 130}, 65));
  canvas_pieces::OutlinedLabel(StretchElement(world, "Label", tutorial.transform(), 14),
                               "TAP TO HIT!", 70, Color::White());

  engine::GameObject& victory =
      Hidden(PlaceElement(world, "Victory Text", screen, {540, 1180}, {960, 220}));
  canvas_pieces::OutlinedLabel(victory, "VICTORY!", 170, kVictory, 8);
  engine::GameObject& defeat =
      Hidden(PlaceElement(world, "Defeat Text", screen, {540, 1180}, {960, 220}));
  canvas_pieces::OutlinedLabel(defeat, "DEFEAT", 170, kDefeat, 8);

  auto& animation = root.AddComponent<engine::Animation>();
  animation.AddClip(Pop("Show Fight Text Animation", "Fight Text", true, 0.35f));
  animation.AddClip(Pop("Hide Fight Text Animation", "Fight Text", false, 0.25f));
  AnimationClip showHealth = Pop("Show Health Text Animation", "Health Text", true, 0.35f);
  // The hint comes up in the same clip as the bars, so one play call shows both.
  showHealth.Add(AnimationClip::Property::LocalScale,
                 {{0, {0, 0, 0}}, {0.25f, {1.15f, 1.15f, 1.15f}}, {0.35f, {1, 1, 1}}},
                 "Fight Tutorial");
  animation.AddClip(showHealth);
  AnimationClip hideHealth = Pop("Hide Health Text Animation", "Health Text", false, 0.3f);
  // Holds the hint at zero for the whole clip instead of shrinking it from 1: it may already have
  // been hidden by its own clip, and would otherwise pop back for a moment.
  hideHealth.Add(AnimationClip::Property::LocalScale, {{0, {0, 0, 0}}, {0.3f, {0, 0, 0}}},
                 "Fight Tutorial");
  animation.AddClip(hideHealth);
  animation.AddClip(Pop("Hide Fight Tutorial Animation", "Fight Tutorial", false, 0.25f));
  animation.AddClip(Banner("Show Victory Text Animation", "Victory Text"));
  animation.AddClip(Banner("Show Defeat Text Animation", "Defeat Text"));

  root.SetActive(false);
  // The order follows the fields of FightOverlay. The two sliders share a type, as do the two
  // texts, so swapping player and boss would still compile.
  return {root, animation, *player.slider, *boss.slider, *player.number, *boss.number};
}

}  // namespace deckrunner
