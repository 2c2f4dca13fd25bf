#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/animation_clip.h"

namespace engine {

// Plays named clips on its object, one at a time. A clip that does not loop stops at its end
// (its last values stay); playing another clip replaces the current one.
class Animation : public Component {
 public:
  // Name of the clip Play() and playAutomatically use; the first clip added when empty.
  std::string clip;
  bool playAutomatically = false;
  float speed = 1.0f;
  bool useUnscaledTime = false;

  void AddClip(AnimationClip clip);
  const AnimationClip* GetClip(std::string_view name) const;
  int clipCount() const { return static_cast<int>(clips_.size()); }

  // Starts the default clip; false when there is none.
  bool Play();
  // Starts a clip from its beginning; an unknown name is logged and returns false.
  bool Play(std::string_view name);
  bool isPlaying() const { return playing_; }
  bool IsPlaying(std::string_view name) const { return playing_ && current_ == name; }
  void Stop();
  // Name of the clip playing or last played ("" before any).
  const std::string& currentClip() const { return current_; }
  // Seconds into the current clip and fraction of its length (a looping clip counts on: 1.5 is
  // half-way through the second loop).
  float time() const { return time_; }
  float normalizedTime() const;
  // Every clip started, latest last (the last 64), for tests and dumps.
  const std::vector<std::string>& playHistory() const { return playHistory_; }

  void Start() override;
  void LateUpdate() override;

 private:
  std::vector<AnimationClip> clips_;
  std::string current_;
  float time_ = 0;
  bool playing_ = false;
  std::vector<std::string> playHistory_;
};

}  // namespace engine
