/*
 * Shows one stage as locked or open. The routine waits until the game manager's unlock levels are
 * ready, lets tournament_rules::StageTab decide from the stage number and the current level, and
 * writes the outcome to the lock object, the label and the image tint. Until then Locked() keeps
 * its default of false.
 */
#include "battle/tournament_tab.h"

#include "battle/tournament_rules.h"
#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"

namespace deckrunner {

void TournamentTab::SetDone(bool isDone) {
  if (engine::GameObject* mark = done.get()) mark->SetActive(isDone);
}

int TournamentTab::GetUnlockLevel() const {
  const GameManager* game = GameManager::instance.get();
  if (!game) return 0;
  const auto& levels = game->TornamentTabLevelToUnlockDict();
  const auto found = levels.find(_tournamentTabNumber);
  return found == levels.end() ? 0 : found->second;
}

engine::Routine TournamentTab::CheckForLockingAndLockIfNeededRoutine() {
  const GameManager* game = GameManager::instance.get();
  if (game && !game->tournament_progression) {
    if (engine::GameObject* lock = _lockObj.get()) lock->SetActive(false);
    if (engine::Text* text = _roundText.get()) text->SetText(_defaultName);
  }
  co_await engine::WaitUntil{[] {
    const GameManager* g = GameManager::instance.get();
    return !g || g->TournamentTabDictInited();
  }};
  // The manager is fetched again because it may have gone while the routine was suspended; the
  // wait also ends when there is none.
  game = GameManager::instance.get();
  if (!game) co_return;
  const tournament_rules::TabLook look = tournament_rules::StageTab(
      _tournamentTabNumber, game->levelNo, game->TornamentTabLevelToUnlockDict(), _tabName);
  _locked = look.locked;
  if (engine::GameObject* lock = _lockObj.get()) lock->SetActive(_locked);
  if (engine::Text* text = _roundText.get()) text->SetText(look.text);
  if (engine::Image* image = _image.get()) image->color = _locked ? _lockColor : _defaultColor;
}

}  // namespace deckrunner
