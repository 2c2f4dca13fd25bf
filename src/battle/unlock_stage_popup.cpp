/*
 * Shows and closes the popup for an unlocked stage. ShowPopUp raises the canvas and borrows the
 * tournament button's trophy, saving its parent, position and size; ClosePopUp hands it back and
 * tweens it to the saved values. _trophyParent also serves as the sign that the trophy is on loan.
 */
#include "battle/unlock_stage_popup.h"

#include "battle/battle_tournament.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"

namespace deckrunner {
namespace {

constexpr float kTrophyReturn = 1;

}  // namespace

bool UnlockStagePopUp::IsShown() const {
  const engine::GameObject* shown = panel.get();
  return shown && shown->activeSelf();
}

void UnlockStagePopUp::ShowPopUp(const std::string& roundName) {
  if (engine::GameObject* shown = panel.get()) shown->SetActive(true);
  if (engine::Canvas* c = canvas.get()) c->sortingOrder = BattleTournament::kTopOrder;
  if (engine::Text* label = text.get()) label->SetText(roundName + " UNLOCKED!");
  engine::RectTransform* trophy = buttonTrophy.get();
  engine::RectTransform* place = popupTrophy.get();
  // A second show during a loan stops here with only the text changed; saving again would record
  // the popup's place as the trophy's home.
  if (!trophy || !place || _trophyParent) return;
  engine::Transform* parent = trophy->transform().parent();
  if (!parent) return;
  _trophyParent = parent->gameObject();
  _trophyPosition = trophy->anchoredPosition;
  _trophySize = trophy->sizeDelta;
  trophy->transform().SetParent(place->transform().parent(), false);
  trophy->anchoredPosition = place->anchoredPosition;
  trophy->sizeDelta = place->sizeDelta;
  place->gameObject().SetActive(false);
}

void UnlockStagePopUp::ClosePopUp() {
  if (engine::Canvas* c = canvas.get()) c->sortingOrder = BattleTournament::kButtonOrder;
  engine::RectTransform* trophy = buttonTrophy.get();
  if (trophy && _trophyParent) {
    trophy->transform().SetParent(&_trophyParent->transform(), true);
    engine::DOAnchorPos(*trophy, _trophyPosition, kTrophyReturn);
    engine::DOSizeDelta(*trophy, _trophySize, kTrophyReturn);
  }
  // Ends the loan, so that the next ShowPopUp can borrow the trophy again.
  _trophyParent.reset();
  if (engine::GameObject* shown = panel.get()) shown->SetActive(false);
}

}  // namespace deckrunner
