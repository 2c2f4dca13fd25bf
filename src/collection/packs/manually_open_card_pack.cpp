#include "collection/packs/manually_open_card_pack.h"

#include <cmath>

#include "cards/card_context.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/video_player.h"

namespace deckrunner {
namespace {

// The video plays this long before it holds for the swipe.
constexpr double kHoldTime = 1;

}  // namespace

void ManuallyOpenCardPack::OnEnable() {
  _ineractable = false;
  _touchStarted = false;
  if (engine::GameObject* finger = _tutorFinger.get()) finger->SetActive(false);
  if (card_context::Game().pack_card_opening_slide_enabled) StartRoutine(HoldForSwipe());
}

engine::Routine ManuallyOpenCardPack::HoldForSwipe() {
  co_await engine::WaitUntil{[this] {
    const engine::VideoPlayer* video = _videoPlayer.get();
    return !video || video->time() >= kHoldTime;
  }};
  engine::VideoPlayer* video = _videoPlayer.get();
  if (!video) co_return;
  video->Pause();
  if (engine::GameObject* finger = _tutorFinger.get()) finger->SetActive(true);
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
  if (engine::GameObject* finger = _tutorFinger.get()) finger->SetActive(false);
}

}  // namespace deckrunner
