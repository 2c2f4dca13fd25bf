#pragma once

#include <string>

#include "platform/core/component.h"

namespace engine {

// Plays a sound from an object. With ownChannel set it reserves a channel of its own on its first
// play, so that Play replaces its previous sound and isPlaying() can tell; otherwise it uses any
// free channel. playOnAwake plays the clip before the source's first frame unless Play or Stop came
// first.
class AudioSource : public Component {
 public:
  std::string clip;
  float volume = 1.0f;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;
  bool ownChannel = true;

  void Play();
  // Plays another clip once on a free channel, leaving the source's own sound alone.
  void PlayOneShot(const std::string& clip, float volumeScale = 1.0f);
  void Stop();
  bool isPlaying() const;
  // The reserved channel, or -1.
  int channel() const { return channel_; }

  void Start() override;
  void OnDisable() override;

 private:
  int channel_ = -1;
  int playingOn_ = -1;
  bool commanded_ = false;
};

}  // namespace engine
