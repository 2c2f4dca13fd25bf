#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace engine {
class VideoPlayer;
}  // namespace engine

namespace deckrunner {

// Plays its video player's clip over and over: whenever the clip reaches its end, playback starts
// again from the beginning.
class LoopingVideo : public engine::Component {
 public:
  // The object's own player when not set.
  engine::Ref<engine::VideoPlayer> videoPlayer;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Restart(engine::VideoPlayer& player);

  engine::Ref<engine::VideoPlayer> _listening;
  engine::Event<engine::VideoPlayer&>::Id _endListener = 0;
};

}  // namespace deckrunner
