/*
 * Runs a clip as a clock with a generated picture: Update advances the time, and DrawFrame
 * computes moving rings of colour for it and writes them into the target texture. Play, Pause and
 * Stop switch the state that Update obeys.
 */
#include "platform/render/video_player.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/world.h"

namespace engine {
namespace {
constexpr int kTextureSize = 128;
}  // namespace

void VideoPlayer::Start() {
  // A Play, Pause or Stop issued before Start wins over playOnAwake.
  if (playOnAwake && !commanded_) Play();
}

void VideoPlayer::Play() {
  // A texture assigned beforehand is kept at its own size.
  if (!targetTexture)
    targetTexture =
        std::make_shared<Texture>("Video " + clip, kTextureSize, kTextureSize, Color::Black());
  commanded_ = true;
  playing_ = true;
  paused_ = false;
  DrawFrame();
}

void VideoPlayer::Pause() {
  commanded_ = true;
  if (!playing_) return;
  playing_ = false;
  paused_ = true;
}

void VideoPlayer::Stop() {
  commanded_ = true;
  playing_ = false;
  paused_ = false;
  time_ = 0;
  // No frame number is -1 at time 0 or later, so the next DrawFrame paints even if it is frame 0
  // again.
  drawnFrame_ = -1;
}

void VideoPlayer::SetTime(double seconds) {
  time_ = std::clamp(seconds, 0.0, static_cast<double>(std::max(0.0f, length)));
  if (targetTexture) DrawFrame();
}

long VideoPlayer::frame() const {
  // At 30 frames a second, time 2.5 is frame 75.
  return static_cast<long>(std::floor(time_ * std::max(0.0f, frameRate)));
}

long VideoPlayer::frameCount() const {
  return static_cast<long>(std::floor(std::max(0.0f, length) * std::max(0.0f, frameRate)));
}

void VideoPlayer::Update() {
  if (!playing_) return;
  time_ += world().time().deltaTime * playbackSpeed;
  double len = std::max(0.0f, length);
  if (time_ >= len) {
    if (isLooping && len > 0) {
      // Keeps the overshoot so loops stay in step: with length 10, time 10.02 becomes 0.02.
      time_ = std::fmod(time_, len);
    } else {
      time_ = len;
      playing_ = false;
    }
    // Drawn before the event, so listeners find the new frame in the texture. The event fires at
    // the end of a clip that does not loop as well.
    DrawFrame();
    loopPointReached.Invoke(*this);
    return;
  }
  DrawFrame();
}

void VideoPlayer::DrawFrame() {
  // Several updates can fall within one frame; skipping them saves the repaint and the upload.
  if (!targetTexture || frame() == drawnFrame_) return;
  drawnFrame_ = frame();
  Texture& tex = *targetTexture;
  // Rings of colour move outwards from a centre that wanders; the clip name picks the colours.
  std::size_t h = std::hash<std::string>{}(clip);
  float hue = static_cast<float>(h % 360) / 360.0f;
  float t = static_cast<float>(time_);
  float cx = 0.5f + 0.25f * std::sin(t * 0.9f), cy = 0.5f + 0.25f * std::cos(t * 0.7f);
  for (int y = 0; y < tex.height; ++y) {
    for (int x = 0; x < tex.width; ++x) {
      float u = (x + 0.5f) / tex.width - cx, v = (y + 0.5f) / tex.height - cy;
      float d = std::sqrt(u * u + v * v);
      // The phase stays constant where d grows by 6 / 28 a second, so rings cross about a fifth of
      // the picture each second.
      float wave = 0.5f + 0.5f * std::sin(d * 28.0f - t * 6.0f);
      float k = hue * 2 * kPi;
      tex.SetPixel(x, y,
                   {wave * (0.5f + 0.5f * std::sin(k)),
                    0.3f + 0.5f * wave * (0.5f + 0.5f * std::cos(k)), 0.4f + 0.6f * (1 - wave), 1});
    }
  }
  tex.MarkChanged();
}

}  // namespace engine
