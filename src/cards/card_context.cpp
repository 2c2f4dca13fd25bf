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
  // Reading back a file that did not take the records would throw away what was just changed,
  // and the next save that goes through would write that loss.
  if (SaveManager* save = SaveManager::instance.get(); save && save->Save()) save->Load();
}

}  // namespace deckrunner::card_context
