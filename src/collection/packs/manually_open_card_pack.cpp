#include "collection/packs/manually_open_card_pack.h"

#include <cmath>

#include "cards/card_context.h"
#include "core/game_hooks.h"
#include "localization/localization.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/video_player.h"

namespace deckrunner {
namespace {

// The video plays this long before it holds for the swipe.
constexpr double kHoldTime = 1;
// The tutorial overlay's swipe-right gesture.
constexpr int kSwipeRightPhase = 1;

}  // namespace

void ManuallyOpenCardPack::OnEnable() {
  _ineractable = false;
  _touchStarted = false;
  if (card_context::Game().pack_card_opening_slide_enabled) StartRoutine(HoldForSwipe());
}

void ManuallyOpenCardPack::OnDisable() {
  // A pack put away while it waits for the swipe takes its hint with it. A pack destroyed goes
  // with its scene, and so does the overlay, which may be gone already.
  if (_ineractable && !gameObject().isDestroyed()) ShowHint(false);
  _ineractable = false;
  _touchStarted = false;
}

engine::Routine ManuallyOpenCardPack::HoldForSwipe() {
  co_await engine::WaitUntil{[this] {
    const engine::VideoPlayer* video = _videoPlayer.get();
    return !video || video->time() >= kHoldTime;
  }};
  engine::VideoPlayer* video = _videoPlayer.get();
  if (!video) co_return;
  video->Pause();
  ShowHint(true);
  _ineractable = true;
}

void ManuallyOpenCardPack::Update() {
  if (!_ineractable) return;
  const auto* input = world().FindModule<engine::Input>();
  if (!input) return;
  for (const engine::Touch& touch : input->touches()) {
    if (touch.fingerId != 0) continue;
    if (touch.phase == engine::TouchPhase::Began) {
      _touchStartPos = touch.position;
      _touchCurrentPos = touch.position;
      _touchStarted = true;
    } else if (touch.phase == engine::TouchPhase::Moved && _touchStarted) {
      _touchCurrentPos = touch.position;
    }
  }
  if (_touchStarted && std::abs(_touchCurrentPos.x - _touchStartPos.x) > pixelTreshhold) Open();
}

void ManuallyOpenCardPack::Open() {
  _ineractable = false;
  _touchStarted = false;
  if (engine::VideoPlayer* video = _videoPlayer.get()) video->Play();
  ShowHint(false);
}

void ManuallyOpenCardPack::ShowHint(bool show) const {
  if (const auto& toggle = Hooks().toggleGestureTutorial)
    toggle(kSwipeRightPhase, show, kHintFade, 0, show ? Localize(kHintCaption) : "");
}

}  // namespace deckrunner
