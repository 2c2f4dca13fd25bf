#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class AudioSource;
}

namespace deckrunner {

// A sound effect as the audio device knows it, and how long it plays.
struct SoundClip {
  std::string name;
  float length = 0;  // seconds
};

// Plays the game's short sound effects by name, unless the player switched sound off. Most
// effects share one channel, so a new one cuts the previous one off; the effects that come in
// quick bursts each get a source of their own, so they overlap. It survives scene loads; the
// first one created stays.
class AudioController : public engine::Component {
 public:
  static engine::Ref<AudioController> instance;

  engine::Ref<engine::AudioSource> sfxSource;
  SoundClip cardSpin;
  SoundClip cardKeep;
  SoundClip badGate;
  SoundClip cash;
  SoundClip gem;
  SoundClip battleDeckDraw;
  SoundClip battleCardMerge;
  SoundClip battleHit;
  SoundClip fightStart;
  SoundClip fightSpawn;
  SoundClip fightHit;
  SoundClip glassBreak;

  // "card spin", "card keep", "bad gate", "Cash SFX", "Gem SFX", "Battle Deck Drawing",
  // "Battle Card Merge", "Battle Hit", "Fight Start", "Fight Spawn", "Fight Hit", "Glass Break",
  // matched exactly; any other name plays nothing.
  void PlaySFX(const std::string& sfx);

  void Awake() override;

 private:
  void PlayShared(const SoundClip& clip);
  void PlayOwn(const SoundClip& clip);
  engine::Routine RemoveWhenDone(engine::Ref<engine::AudioSource> source, float seconds);
};

}  // namespace deckrunner
