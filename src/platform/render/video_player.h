#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/render/texture.h"

namespace engine {

// Plays a named video clip into a texture. The pictures are made from the clip name (moving
// coloured rings) so the screen shows the video running; time, frames, looping and the end event
// behave like a real player.
class VideoPlayer : public Component {
 public:
  std::string clip;
  float length = 3.0f;  // seconds
  float frameRate = 30;
  bool isLooping = false;
  bool playOnAwake = true;
  float playbackSpeed = 1.0f;
  // Filled on every new frame; made (128 x 128) on first play when empty.
  TexturePtr targetTexture;
  // Raised when the clip reaches its end (also at each loop).
  Event<VideoPlayer&> loopPointReached;

  void Play();
  void Pause();
  // Back to the start, not playing.
  void Stop();
  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  double time() const { return time_; }
  void SetTime(double seconds);
  long frame() const;
  long frameCount() const;

  // playOnAwake starts the clip before its first frame, unless Play, Pause or Stop came first.
  void Start() override;
  void Update() override;

 private:
  void DrawFrame();
  double time_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  long drawnFrame_ = -1;
  bool commanded_ = false;
};

}  // namespace engine
