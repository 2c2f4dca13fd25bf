/*
 * Plays sound effects on SDL_mixer channels, each with its own volume, under one mute switch. Open
 * starts SDL audio and the mixer, and the destructor undoes both. PlayEffect gets its sound from
 * Clip, which loads or synthesises it once and keeps it in clips_. Synthesised samples pass
 * through WavFile so that the mixer decodes them like a file.
 */
#include "platform/sdl/sdl_audio_device.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "platform/core/log.h"
#include "platform/sdl/sound_synth.h"

namespace {
void QuietAlsaErrors(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

namespace engine {
namespace {

// Writes the lowest byte first: 44100 is 0xAC44, so four bytes come out as 44 AC 00 00 in hex.
void PutLe(std::vector<unsigned char>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xff));
}

}  // namespace

std::vector<unsigned char> WavFile(const std::vector<std::int16_t>& samples, int sampleRate) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<unsigned char> out;
  out.reserve(44 + dataBytes);
  for (char c : std::string("RIFF")) out.push_back(static_cast<unsigned char>(c));
  // This size leaves out the eight bytes written up to its own end. For 100 samples the data is
  // 200 bytes, this field 236 and the whole image 244.
  PutLe(out, 36 + dataBytes, 4);
  for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<unsigned char>(c));
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, 1, 2);  // mono
  PutLe(out, static_cast<std::uint32_t>(sampleRate), 4);
  // Bytes per second, then bytes per sample frame, then bits per sample; all three must change
  // together if the format does.
  PutLe(out, static_cast<std::uint32_t>(sampleRate) * 2, 4);
  PutLe(out, 2, 2);
  PutLe(out, 16, 2);
  for (char c : std::string("data")) out.push_back(static_cast<unsigned char>(c));
  PutLe(out, dataBytes, 4);
  for (std::int16_t s : samples) PutLe(out, static_cast<std::uint16_t>(s), 2);
  return out;
}

void SdlAudioDevice::ChunkFree::operator()(Mix_Chunk* c) const {
  Mix_FreeChunk(c);
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::filesystem::path soundsFolder,
                                                     std::string& error) {
  // On the failure paths opened_ is still false, so the destructor does nothing and Open has to
  // undo its own steps.
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
  device->soundsFolder_ = std::move(soundsFolder);
  // The sound library reports a missing card on standard error itself; the one warning the game
  // logs when no device opens says it already.
  snd_lib_error_set_handler(&QuietAlsaErrors);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    error = Mix_GetError();
    // Stopping SDL's audio waits for its watcher of sound cards (up to a tenth of a second), which
    // would hold up the launch: the first failure keeps it started for the rest of the process.
    static bool keptAfterFailure = false;
    // SDL counts the starts of a subsystem, so this takes back only the start made by this call.
    if (keptAfterFailure) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    keptAfterFailure = true;
    return nullptr;
  }
  device->opened_ = true;
  Uint16 format = 0;
  int channels = 0;
  // The rate is read back because synthesised clips are made at frequency_.
  Mix_QuerySpec(&device->frequency_, &format, &channels);
  Mix_AllocateChannels(kOwnChannels + kSharedChannels);
  // Channel -1 then only picks among the shared channels above the own ones.
  Mix_ReserveChannels(kOwnChannels);
  // The length of this list is also the channel count that the range checks use.
  device->volumes_.assign(kOwnChannels + kSharedChannels, 1.0f);
  return device;
}

SdlAudioDevice::~SdlAudioDevice() {
  if (!opened_) return;
  // Channels stop before their chunks are freed, and the chunks go before the mixer closes. Left
  // to the member's own destructor, clips_ would be freed after the close.
  Mix_HaltChannel(-1);
  clips_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::Clip(const std::string& name) {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second.get();
  Mix_Chunk* chunk = nullptr;
  std::error_code ec;
  const auto file = soundsFolder_ / (name + ".wav");
  if (!soundsFolder_.empty() && std::filesystem::is_regular_file(file, ec)) {
    chunk = Mix_LoadWAV(file.c_str());
    if (!chunk)
      Log::Warning("cannot load sound " + file.string() + ": " + Mix_GetError() +
                   "; using the built-in one");
  }
  if (!chunk) {
    auto samples = SynthesiseEffect(name, frequency_);
    if (!samples.empty()) {
      auto wav = WavFile(samples, frequency_);
      chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    }
  }
  // A null result is stored too, so a name with no sound is tried, and warned about, only once.
  clips_[name].reset(chunk);
  return chunk;
}

void SdlAudioDevice::ApplyVolume(int channel) {
  if (channel < 0 || channel >= static_cast<int>(volumes_.size())) return;
  // Muting leaves volumes_ alone, so unmuting brings each level back. A volume of 0.5 becomes 64
  // of the mixer's 128.
  float v = muted_ ? 0.0f : volumes_[static_cast<std::size_t>(channel)];
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

int SdlAudioDevice::PlayEffect(const std::string& clip, int channel, float volume, bool loop) {
  if (channel >= static_cast<int>(volumes_.size()) || channel < -1) return -1;
  Mix_Chunk* chunk = Clip(clip);
  if (!chunk) return -1;
  if (channel >= 0) Mix_HaltChannel(channel);
  // The mixer counts extra repeats: -1 loops for ever and 0 plays once.
  int playing = Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
  if (playing < 0) return -1;
  // For channel -1 the number is known only after the mixer has picked one, so the volume follows
  // the start.
  volumes_[static_cast<std::size_t>(playing)] = volume;
  ApplyVolume(playing);
  return playing;
}

void SdlAudioDevice::StopChannel(int channel) {
  // -1 is let through and stops all channels.
  if (channel < -1 || channel >= static_cast<int>(volumes_.size())) return;
  Mix_HaltChannel(channel);
}

void SdlAudioDevice::SetMuted(bool muted) {
  muted_ = muted;
  for (int c = 0; c < static_cast<int>(volumes_.size()); ++c) ApplyVolume(c);
}

bool SdlAudioDevice::IsPlaying(int channel) const {
  if (channel < -1 || channel >= static_cast<int>(volumes_.size())) return false;
  // For -1 the mixer counts the playing channels, so the answer is whether anything plays.
  return Mix_Playing(channel) > 0;
}

}  // namespace engine
