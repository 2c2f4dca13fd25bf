/*
 * Keeps a list of clips and plays one of them by name on the component's object. Play makes a clip
 * current and writes its first frame at once; after that LateUpdate advances the clock and writes
 * the pose each frame until the clip ends or Stop is called. The current clip is held by name and
 * looked up again when needed, so the list may grow or have entries replaced during playback.
 */
#include "platform/render/animation.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace engine {
namespace {
constexpr std::size_t kHistoryLimit = 64;
}  // namespace

void Animation::AddClip(AnimationClip c) {
  for (AnimationClip& existing : clips_) {
    if (existing.name == c.name) {
      // Replacing in place keeps the order, and so which clip is the first. A clip that is playing
      // carries on with the new data at its current time.
      existing = std::move(c);
      return;
    }
  }
  clips_.push_back(std::move(c));
}

// The pointer leads into clips_, so adding a clip can invalidate it.
const AnimationClip* Animation::GetClip(std::string_view name) const {
  for (const AnimationClip& c : clips_)
    if (c.name == name) return &c;
  return nullptr;
}

bool Animation::Play() {
  if (!clip.empty()) return Play(clip);
  if (clips_.empty()) return false;
  return Play(clips_.front().name);
}

bool Animation::Play(std::string_view name) {
  const AnimationClip* c = GetClip(name);
  if (!c) {
    Log::Warning("Animation on " + gameObject().Path() + " has no clip \"" + std::string(name) +
                 "\"");
    return false;
  }
  current_ = c->name;
  time_ = 0;
  playing_ = true;
  // Its whole room at once: an animation played again and again never grows it afterwards.
  if (playHistory_.capacity() == 0) playHistory_.reserve(kHistoryLimit + 1);
  // Added before the oldest is dropped, so the list briefly holds 65 names; hence the extra place
  // reserved.
  playHistory_.push_back(current_);
  if (playHistory_.size() > kHistoryLimit) playHistory_.erase(playHistory_.begin());
  c->Apply(gameObject(), 0);
  return true;
}

void Animation::Stop() {
  playing_ = false;
}

float Animation::normalizedTime() const {
  const AnimationClip* c = GetClip(current_);
  return c && c->length > 0 ? time_ / c->length : 0;
}

void Animation::Start() {
  // A clip started before Start runs is left alone rather than restarted.
  if (playAutomatically && !playing_) Play();
}

void Animation::LateUpdate() {
  if (!playing_) return;
  const AnimationClip* c = GetClip(current_);
  if (!c) {
    playing_ = false;
    return;
  }
  const Time& t = world().time();
  time_ += (useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime) * speed;
  float at = time_;
  if (c->loop) {
    // time_ itself keeps counting: at 3 seconds into a 2-second loop the pose is taken at 1, while
    // normalizedTime gives 1.5.
    if (c->length > 0) at = std::fmod(time_, c->length);
  } else if (time_ >= c->length) {
    // A frame can step past the end, so the last pose is taken exactly at the length before
    // playback stops.
    at = c->length;
    playing_ = false;
  }
  c->Apply(gameObject(), at);
}

}  // namespace engine
