#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace engine {
class VideoPlayer;
}  // namespace engine

namespace deckrunner {

// The swipe that opens a pack: once the opening video has played a second it holds, the tutorial
// overlay shows its swipe-right hint, and a finger moved sideways further than `pixelTreshhold`
// screen pixels lets the video play on and hides the hint. Without the remote switch the video
// plays through. Sits on the opening video's object.
class ManuallyOpenCardPack : public engine::Component {
 public:
  // The key of the hint's caption, in the player's language: the overlay's own default names
  // another gesture.
  static constexpr const char* kHintCaption = "SWIPE RIGHT TO OPEN";
  // Seconds the hint takes to fade in and out.
  static constexpr float kHintFade = 0.5f;

  engine::Ref<engine::VideoPlayer> _videoPlayer;
  float pixelTreshhold = 200;
  engine::Vec2 _touchStartPos;
  engine::Vec2 _touchCurrentPos;
  bool _ineractable = false;

  // The video is held and waits for the swipe.
  bool IsSwipePossible() const { return _ineractable; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Routine HoldForSwipe();
  void Open();
  void ShowHint(bool show) const;

  bool _touchStarted = false;
};

}  // namespace deckrunner
