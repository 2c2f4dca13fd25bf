#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/audio_device.h"
#include "platform/core/world_module.h"

namespace engine {

// The sound of a world: the installed device, the mute switch and a record of every sound asked
// for (also while muted or without a device), for tests and scripts. Reach it with
// world.Module<Audio>().
class Audio : public WorldModule {
 public:
  struct Played {
    std::string clip;
    int channel;  // as asked (-1 for any free channel)
    long frame;
    float volume;
    bool loop;
    bool muted;  // asked for while muted: not heard
  };

  explicit Audio(World& world) : WorldModule(world) {}

  void SetDevice(std::unique_ptr<AudioDevice> device);
  AudioDevice* device() const { return device_.get(); }

  bool muted() const { return muted_; }
  void SetMuted(bool muted);

  // Plays through the device unless muted; always recorded. Returns the device's channel, or -1
  // when nothing plays (muted, no device, the device refused).
  int Play(const std::string& clip, int channel = -1, float volume = 1.0f, bool loop = false);
  void Stop(int channel);
  bool IsPlaying(int channel) const;

  // A channel of its own for a source; -1 once all are taken.
  int ReserveChannel();

  // The most recent sounds asked for (at most kHistoryLimit), oldest first.
  const std::deque<Played>& history() const { return history_; }
  std::size_t CountPlayed(std::string_view clip) const;
  // Total sounds asked for since the world began, beyond the history limit too.
  long totalPlayed() const { return totalPlayed_; }
  void ClearHistory() { history_.clear(); }

  static constexpr std::size_t kHistoryLimit = 4096;

 private:
  std::unique_ptr<AudioDevice> device_;
  bool muted_ = false;
  std::deque<Played> history_;
  long totalPlayed_ = 0;
  int nextOwnChannel_ = 0;
};

}  // namespace engine
