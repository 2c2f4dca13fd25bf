/*
 * Carries a source's play and stop requests to the world's Audio module, keeping the channel of
 * its last sound in playingOn_ so that Stop and isPlaying can find it again.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio.h"
#include "platform/core/world.h"

namespace engine {

void AudioSource::Start() {
  if (playOnAwake && !commanded_) Play();
}

void AudioSource::Play() {
  commanded_ = true;
  Audio& audio = world().Module<Audio>();
  if (ownChannel && channel_ < 0) channel_ = audio.ReserveChannel();
  // A source without a channel of its own stops its last sound before starting again.
  if (channel_ < 0 && playingOn_ >= 0 && audio.IsPlaying(playingOn_)) audio.Stop(playingOn_);
  if (mute) {
    playingOn_ = -1;
    return;
  }
  playingOn_ = audio.Play(clip, channel_, volume, loop);
}

void AudioSource::PlayOneShot(const std::string& oneShot, float volumeScale) {
  if (mute) return;
  // The channel this lands on is not stored, so a later Stop does not look for it.
  world().Module<Audio>().Play(oneShot, -1, volume * volumeScale, false);
}

void AudioSource::Stop() {
  // Set even when nothing plays, so a Stop before Start cancels playOnAwake.
  commanded_ = true;
  if (playingOn_ >= 0) world().Module<Audio>().Stop(playingOn_);
  playingOn_ = -1;
}

bool AudioSource::isPlaying() const {
  return playingOn_ >= 0 && world().Module<Audio>().IsPlaying(playingOn_);
}

void AudioSource::OnDisable() {
  Stop();
}

}  // namespace engine
