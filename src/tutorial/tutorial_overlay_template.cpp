/*
 * Builds the tutorial overlay: one canvas with a group for gesture hints and a separate message
 * panel. The hand and caption sit under the group, so a single opacity fades both, while the
 * message stays unaffected as a sibling. The animators are added first, then the manager receives
 * references to all the parts. Finally the game hook is pointed at the manager, so callers can ask
 * for hints without knowing its type.
 */
#include "tutorial/tutorial_overlay_template.h"

#include "core/game_hooks.h"
#include "core/interface_pieces.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/animator.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "tutorial/gesture_animations.h"
#include "tutorial/tutorial_manager.h"

namespace deckrunner {
namespace {

using engine::Color;

// Above the runner scene's screens and the rating prompt, under the service popups.
constexpr int kSortingOrder = 16000;

const Color kFinger = Color::FromRgb(0xfff6e0);
const Color kTip = Color::FromRgb(0xffc233);
const Color kCaption = Color::FromRgb(0xffffff);
const Color kMessageBox = Color::FromRgb(0x120b2e, 0.85f);

}  // namespace

TutorialManager& SpawnTutorialOverlay(engine::World& world) {
  engine::World::SpawnScope scope(world);
  engine::GameObject& root = world.CreateObject("Tutorial Overlay");
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = kSortingOrder;
  canvas.overrideSorting = true;

  engine::GameObject& gestures = StretchElement(world, "Gestures", root.transform());
  auto& group = gestures.AddComponent<engine::CanvasGroup>();
  // The hints lie over the game, so the group must let touches through to what is below.
  group.blocksRaycasts = false;
  // The name is the one the gesture clips look up, and the position equals their rest point;
  // change either only together with the clips.
  engine::GameObject& finger =
      PlaceElement(world, "Finger", gestures.transform(), {540, 760}, {130, 130});
  AddImage(finger, kFinger, DiscSprite(130)).raycastTarget = false;
  // A child of the finger, placed at half its size (65 of 130), so it moves and scales with it.
  AddImage(PlaceElement(world, "Tip", finger.transform(), {65, 65}, {70, 70}), kTip, DiscSprite(70))
      .raycastTarget = false;
  engine::Text& caption =
      AddLabel(PlaceElement(world, "Caption", gestures.transform(), {540, 600}, {900, 110}), "", 72,
               kCaption, true);
  caption.outline = true;
  caption.outlineWidth = 4;
  caption.autoSize = true;

  engine::GameObject& message =
      PlaceElement(world, "Message", root.transform(), {540, 1200}, {860, 150});
  AddImage(message, kMessageBox, RoundedRectSprite(215, 38, 18)).raycastTarget = false;
  engine::Text& text =
      AddLabel(StretchElement(world, "Text", message.transform(), 16), "", 56, kCaption, true);
  text.autoSize = true;

  // Both calls must come before the manager is wired, as it fetches the animators they add.
  AddGestureAnimator(gestures);
  AddMessageAnimator(message);

  auto& tutorial = root.AddComponent<TutorialManager>();
  tutorial.gesturesCanvasGroup = group;
  tutorial.gesturesText = caption;
  tutorial.messageText = text;
  tutorial.customMessageParentBG = message;
  tutorial.gesturesAnimator = gestures.GetComponent<engine::Animator>();
  tutorial.customMessageAnimator = message.GetComponent<engine::Animator>();
  engine::Ref<TutorialManager> ref(tutorial);
  // The hook can be called after the overlay has gone, so the reference is tested on each call.
  // The phase comes as an int, and a value outside the enum plays the swipe up.
  Hooks().toggleGestureTutorial = [ref](int phase, bool show, float fadeTime, float delay,
                                        const std::string& customText) {
    if (ref && !ref->isDestroyed())
      ref->ToggleGestureTutorial(static_cast<TutorialManager::TutorialPhases>(phase), show,
                                 fadeTime, delay, customText);
  };
  return tutorial;
}

}  // namespace deckrunner
