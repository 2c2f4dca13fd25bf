#include "presentation/audio_controller_template.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "presentation/audio_controller.h"

namespace deckrunner {

AudioController& SpawnAudioController(engine::World& world) {
  engine::World::SpawnScope scope(world);
  engine::GameObject& object = world.CreateObject("AudioController");
  auto& source = object.AddComponent<engine::AudioSource>();
  source.ownChannel = true;
  auto& controller = object.AddComponent<AudioController>();
  controller.sfxSource = source;
  // The lengths of the effects the audio device makes (synthesised, or a file of the same name
  // in assets/sounds/ that replaces one).
  controller.cardSpin = {"card spin", 0.45f};
  controller.cardKeep = {"card keep", 0.49f};
  controller.badGate = {"bad gate", 0.35f};
  controller.cash = {"Cash SFX", 0.38f};
  controller.gem = {"Gem SFX", 0.42f};
  controller.battleDeckDraw = {"Battle Deck Drawing", 0.16f};
  controller.battleCardMerge = {"Battle Card Merge", 0.4f};
  controller.battleHit = {"Battle Hit", 0.22f};
  controller.fightStart = {"Fight Start", 0.63f};
  controller.fightSpawn = {"Fight Spawn", 0.32f};
  controller.fightHit = {"Fight Hit", 0.15f};
  controller.glassBreak = {"Glass Break", 0.5f};
  return controller;
}

}  // namespace deckrunner
