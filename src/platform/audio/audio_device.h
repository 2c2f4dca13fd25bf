#pragma once

#include <string>

namespace engine {

// Where sounds go: SDL2_mixer in the window, a recording device headless. Channels 0 to
// kOwnChannels - 1 belong to the sources that reserved them (Audio::ReserveChannel); channel -1
// asks the device for any free channel above those.
class AudioDevice {
 public:
  static constexpr int kOwnChannels = 16;

  virtual ~AudioDevice() = default;
  // Starts a named sound effect ("card spin", "Gem SFX") on a channel, replacing what that channel
  // played. Volume 0..1; a looping effect plays until its channel is stopped. Returns the channel
  // it plays on, or -1 when it cannot play (unknown clip, no free channel).
  virtual int PlayEffect(const std::string& clip, int channel, float volume, bool loop) = 0;
  // Stops a channel; -1 stops every channel.
  virtual void StopChannel(int channel) = 0;
  // Silences everything (what is playing and what starts later) until unmuted.
  virtual void SetMuted(bool muted) = 0;
  virtual bool IsPlaying(int channel) const = 0;
};

}  // namespace engine
