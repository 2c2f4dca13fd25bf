/*
 * Passes a world's sounds to a replaceable device and records each request. The mute state is kept
 * here, so a device installed later receives it too.
 */
#include "platform/audio/audio.h"

#include <algorithm>

#include "platform/core/world.h"

namespace engine {

void Audio::SetDevice(std::unique_ptr<AudioDevice> device) {
  device_ = std::move(device);
  if (device_) device_->SetMuted(muted_);
}

void Audio::SetMuted(bool muted) {
  muted_ = muted;
  if (device_) device_->SetMuted(muted);
}

int Audio::Play(const std::string& clip, int channel, float volume, bool loop) {
  volume = std::clamp(volume, 0.0f, 1.0f);
  // Recorded after the volume is clamped and before the mute test, so a muted request is kept as
  // well.
  history_.push_back({clip, channel, world().time().frameCount, volume, loop, muted_});
  if (history_.size() > kHistoryLimit) history_.pop_front();
  ++totalPlayed_;
  if (muted_ || !device_ || clip.empty()) return -1;
  return device_->PlayEffect(clip, channel, volume, loop);
}

void Audio::Stop(int channel) {
  if (device_) device_->StopChannel(channel);
}

bool Audio::IsPlaying(int channel) const {
  return device_ && channel >= 0 && device_->IsPlaying(channel);
}

int Audio::ReserveChannel() {
  if (nextOwnChannel_ >= AudioDevice::kOwnChannels) return -1;
  // Numbers are handed out in rising order and not taken back.
  return nextOwnChannel_++;
}

std::size_t Audio::CountPlayed(std::string_view clip) const {
  // Searches only the kept history, so requests dropped from it or cleared are not counted.
  return static_cast<std::size_t>(std::count_if(history_.begin(), history_.end(),
                                                [&](const Played& p) { return p.clip == clip; }));
}

}  // namespace engine
