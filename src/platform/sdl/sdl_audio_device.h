#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"

struct Mix_Chunk;

namespace engine {

// Sound effects through SDL2_mixer. Channels below kOwnChannels belong to sources that reserved
// them; -1 takes any free channel above. An effect is the file assets/sounds/NAME.wav when
// there is one, otherwise it is synthesised the first time it plays.
class SdlAudioDevice : public AudioDevice {
 public:
  // Opens the audio output; null when there is none (the reason in `error`).
  static std::unique_ptr<SdlAudioDevice> Open(std::filesystem::path soundsFolder,
                                              std::string& error);
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
  ~SdlAudioDevice() override;

  int PlayEffect(const std::string& clip, int channel, float volume, bool loop) override;
  void StopChannel(int channel) override;
  void SetMuted(bool muted) override;
  bool IsPlaying(int channel) const override;

  static constexpr int kSharedChannels = 16;

 private:
  SdlAudioDevice() = default;
  Mix_Chunk* Clip(const std::string& name);
  void ApplyVolume(int channel);

  struct ChunkFree {
    void operator()(Mix_Chunk* c) const;
  };
  std::filesystem::path soundsFolder_;
  std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkFree>> clips_;
  std::vector<float> volumes_;
  bool muted_ = false;
  int frequency_ = 44100;
  bool opened_ = false;
};

// A mono 16-bit PCM WAV file image, for loading synthesised sound through the mixer's decoder.
std::vector<unsigned char> WavFile(const std::vector<std::int16_t>& samples, int sampleRate);

}  // namespace engine
