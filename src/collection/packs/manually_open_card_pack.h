#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace engine {
class GameObject;
class VideoPlayer;
}  // namespace engine

namespace deckrunner {

// The swipe that opens a pack: once the opening video has played a second it holds, a finger
// hint shows the gesture, and a finger moved sideways further than `pixelTreshhold` screen
// pixels lets the video play on. Without the remote switch the video plays through. Sits on the
// opening video's object.
class ManuallyOpenCardPack : public engine::Component {
 public:
  engine::Ref<engine::VideoPlayer> _videoPlayer;
  // The finger hint with its sweeping gesture.
  engine::Ref<engine::GameObject> _tutorFinger;
  float pixelTreshhold = 200;
  engine::Vec2 _touchStartPos;
  engine::Vec2 _touchCurrentPos;
  bool _ineractable = false;

  // The video is held and waits for the swipe.
  bool IsSwipePossible() const { return _ineractable; }

  void OnEnable() override;
  void Update() override;

 private:
  engine::Routine HoldForSwipe();
  void Open();

  bool _touchStarted = false;
};

}  // namespace deckrunner
