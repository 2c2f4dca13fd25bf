/*
 * Looks up a sound effect by name and plays it in one of two ways. Shared effects reuse sfxSource,
 * while the others get a temporary AudioSource on this object, which a routine removes once the
 * clip's length has passed. The controller reaches callers through the static instance, which
 * Awake fills.
 */
#include "presentation/audio_controller.h"

#include "core/game_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace deckrunner {

engine::Ref<AudioController> AudioController::instance;

void AudioController::Awake() {
  world().DontDestroyOnLoad(gameObject());
  // A later controller destroys its whole object and leaves instance pointing at the first.
  if (instance && instance.get() != this) {
    world().Destroy(gameObject());
    return;
  }
  instance = *this;
}

void AudioController::PlaySFX(const std::string& sfx) {
  // Without a GameManager there is no sound setting to ask, so the effect plays.
  if (GameManager* game = GameManager::instance.get(); game && !game->IsSoundOn()) return;
  struct Entry {
    const char* name;
    SoundClip AudioController::*clip;
    bool ownChannel;
  };
  // Each row ties a name to a member pointer, resolved on this controller at the time of playing:
  // "Glass Break" gives glassBreak and goes to PlayOwn.
  static constexpr Entry kEffects[] = {
      {"card spin", &AudioController::cardSpin, false},
      {"card keep", &AudioController::cardKeep, false},
      {"bad gate", &AudioController::badGate, false},
      {"Cash SFX", &AudioController::cash, false},
      {"Gem SFX", &AudioController::gem, false},
      {"Battle Deck Drawing", &AudioController::battleDeckDraw, true},
      {"Battle Card Merge", &AudioController::battleCardMerge, false},
      {"Battle Hit", &AudioController::battleHit, false},
      {"Fight Start", &AudioController::fightStart, false},
      {"Fight Spawn", &AudioController::fightSpawn, true},
      {"Fight Hit", &AudioController::fightHit, true},
      {"Glass Break", &AudioController::glassBreak, true},
  };
  for (const Entry& effect : kEffects) {
    if (sfx != effect.name) continue;
    const SoundClip& clip = this->*effect.clip;
    if (effect.ownChannel)
      PlayOwn(clip);
    else
      PlayShared(clip);
    return;
  }
}

void AudioController::PlayShared(const SoundClip& clip) {
  engine::AudioSource* source = sfxSource.get();
  if (!source) return;
  source->clip = clip.name;
  source->Play();
}

void AudioController::PlayOwn(const SoundClip& clip) {
  auto& source = gameObject().AddComponent<engine::AudioSource>();
  source.clip = clip.name;
  // A one-shot takes any free channel, so bursts overlap; and removing the source later cannot
  // stop a newer sound that the device has put on the same channel since.
  source.PlayOneShot(clip.name);
  // Two "Fight Spawn" sounds of 0.32 seconds started 0.1 apart hold two sources, removed at about
  // 0.32 and 0.42.
  StartRoutine(RemoveWhenDone(source, clip.length));
}

// Takes its arguments by value because it resumes after PlayOwn has returned. The source may be
// gone by then, hence the test; only that component is destroyed, not the object.
engine::Routine AudioController::RemoveWhenDone(engine::Ref<engine::AudioSource> source,
                                                float seconds) {
  co_await engine::WaitSeconds{seconds};
  if (source) world().Destroy(*source);
}

}  // namespace deckrunner
