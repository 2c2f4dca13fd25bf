#include "cards/card_context.h"

#include "core/save_manager.h"

namespace deckrunner::card_context {

const GameManager& Game() {
  static const GameManager defaults;
  const GameManager* game = GameManager::instance.get();
  return game ? *game : defaults;
}

SaveData* ActiveSave() {
  SaveManager* save = SaveManager::instance.get();
  return save ? &save->activeSave : nullptr;
}

void WriteSave() {
  if (SaveManager* save = SaveManager::instance.get()) save->Save();
}

void WriteAndReloadSave() {
  if (SaveManager* save = SaveManager::instance.get()) {
    save->Save();
    save->Load();
  }
}

}  // namespace deckrunner::card_context
