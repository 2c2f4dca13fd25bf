/*
 * Runs the picking of battle cards on the album page. OpenBattlePickCollectionDeck turns the album
 * to the runner's card, checks that enough copies are owned, clears the last round and swaps the
 * album's controls for the picker's. Each PickCard call then records one pick in battleCards
 * through the pick rules, sends a copy of the card flying to its place and refreshes which slots
 * take a tap. The third pick hands the list to the GameManager and starts a short wait, after
 * which the battle is counted, saved and reported and the loading screen hook is called. The
 * picker and the inspection of cards share the album, battlePickRender and the _picking flag.
 */
#include <string>

#include "cards/card_context.h"
#include "cards/card_helpers.h"
#include "cards/cards_manager.h"
#include "cards/looks/card_models.h"
#include "collection/album/collection_deck.h"
#include "collection/inspection/battle_pick_rules.h"
#include "collection/inspection/card_inspector.h"
#include "core/game_hooks.h"
#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/toggle.h"
#include "runner/camera/cameras_provider.h"
#include "runner/card/card_controller.h"
#include "services/analytics.h"

namespace deckrunner {
namespace {

constexpr float kFlyDuration = 0.5f;
constexpr float kFinishWait = 1;
constexpr float kPickedScale = 0.27f;
constexpr const char* kSlotCard = "Slot Card";
// Picked cards are filmed over the page: on the picker's own layer with linear pages, on the
// character pages' layer otherwise.
constexpr int kBattlePickRenderLayer = 8;
constexpr int kCharacterPickLayer = 6;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// Adds up the copies of every level the save record marks as owned; a level that is not owned adds
// nothing, whatever its count.
int TotalCopies(const CardData& card) {
  const CardVariables& record = VariablesExtensions::GetCardType(card);
  int total = 0;
  for (std::size_t level = 0; level < card.cardLevelData.size(); ++level)
    if (album::LevelOwned(record, static_cast<int>(level)))
      total += album::LevelCopies(record, static_cast<int>(level));
  return total;
}

}  // namespace

// Copies count here, not distinct cards: one level owned three times is enough. With linear
// progression just the shown card is counted, since all picks must come from it.
bool CardInspector::CanFillPicks() const {
  const CollectionDeck* album = deck.get();
  const GameManager* game = GameManager::instance.get();
  const CardsManager* cards = CardsManager::instance.get();
  if (!album || !game || !album->pickedCardData || !cards) return false;
  if (game->linear_progression)
    return TotalCopies(*album->pickedCardData) >= inspection::kBattlePicks;
  // The page buttons reach every character of the shown type; the type tabs stay with basketball
  // off, and reach every type then.
  int total = 0;
  const auto& lists = cards->androidCardsDataList;
  for (std::size_t t = 0; t < lists.size(); ++t) {
    // With basketball_available on, the tabs are hidden in the picker, so copies of another type
    // could not be reached and must not be counted.
    if (game->basketball_available && static_cast<int>(t) != album->pageTypeId) continue;
    for (const CardDataPtr& card : lists[t].cardsData)
      if (card) total += TotalCopies(*card);
  }
  return total >= inspection::kBattlePicks;
}

void CardInspector::OpenBattlePickCollectionDeck() {
  CollectionDeck* album = deck.get();
  GameManager* game = GameManager::instance.get();
  const CardController* runner = CardController::instance.get();
  if (!album || !game || !runner || !runner->cardData) return;
  // This has to come before the panels are set up below: closing an inspection shows the album's
  // normal controls again, some of which the picker hides.
  if (isInspecting) CloseInspectingButton();
  // CanFillPicks reads pickedCardData and pageTypeId, so the album must point at the runner's card
  // before the check.
  album->pickedCardData = runner->cardData;
  album->pageTypeId = static_cast<int>(runner->cardData->cardInformation.cardType);
  if (!game->linear_progression) album->pageNumber = runner->cardData->cardInformation.ID;
  if (!CanFillPicks()) {
    // A battle needs three cards; without them the game goes on to the next level.
    engine::Log::Warning(
        "battle picker: the collection holds fewer than three cards to pick; "
        "the battle is skipped");
    game->RestartFunction();
    return;
  }
  // From here on InspectCardButton sends taps to PickCard, and Update refreshes the slot buttons
  // every frame.
  _picking = true;
  battlePickCardsCount = 0;
  battleCards = inspection::UnpickedList();
  // The card copies of an earlier round are world objects of their own; clearing the list alone
  // would leave them in the scene.
  for (const auto& copy : battlePickedCards)
    if (copy) world().Destroy(*copy);
  battlePickedCards.clear();

  if (CamerasProvider* cameras = CamerasProvider::Instance.get()) {
    cameras->SetActiveDeckCollectionCamera(true);
    cameras->SetActiveBattlePickCardCamera(true);
  }
  album->ShowCanvas(true);
  SetActive(battlePickRender, true);
  SetActive(pickPlaces, true);
  SetActive(album->cardCollectionPanel, true);
  for (const auto& part :
       {album->cardsCollectedPanel, album->netWorthPanel, album->closeCollectionButton,
        inspectCardsButtons, album->cardsRVPanel, album->collectionTutorial, inspectDim})
    SetActive(part, false);
  SetActive(pickCardsPromptPanel, true);
  SetActive(battlePickCardsButtons, true);
  if (game->linear_progression) {
    album->SetLinearPage(album->pageNumber);
    for (const auto& tab : album->categoryTabs)
      if (tab) tab->gameObject().SetActive(false);
  } else {
    album->SetCharacterCards();
    if (game->basketball_available)
      for (const auto& tab : album->categoryTabs)
        if (tab) tab->gameObject().SetActive(false);
  }
  for (const auto& button : album->selectButtonTypes)
    if (button) button->SetActive(false);
  SetActive(battlePickCardsTutorial, inspection::IsFirstBattle(*game));
  if (auto* label = pickCountLabel ? pickCountLabel->GetComponent<engine::Text>() : nullptr)
    label->text = "0/3";
  // Comes after the page is set, because the pickable copies are read from the slots of the page
  // on show.
  RefreshPickableSlots();
}

// Gives 0 for a slot outside the page, an empty one (level below 0) or one not owned. Otherwise it
// takes the picks so far into account: with 2 copies owned and one already picked, 1 is left.
int CardInspector::PickableCopies(int slot) const {
  const CollectionDeck* album = deck.get();
  if (!album || !album->pickedCardData) return 0;
  const auto& slots = album->Page().slots;
  if (slot < 0 || slot >= static_cast<int>(slots.size())) return 0;
  const album::SlotState& state = slots[static_cast<std::size_t>(slot)];
  if (state.level < 0 || !state.owned) return 0;
  const CardInformation& info = album->pickedCardData->cardInformation;
  return inspection::CopiesLeft(battleCards, battlePickCardsCount, static_cast<int>(info.cardType),
                                info.ID, state.level, state.copies);
}

// In the picker a slot takes a tap only while its level has a copy left to pick.
void CardInspector::RefreshPickableSlots() {
  const CollectionDeck* album = deck.get();
  if (!album) return;
  // After the third pick every slot button is locked, even where copies remain. Outside the picker
  // all of them stay interactable.
  const bool full = battlePickCardsCount >= inspection::kBattlePicks;
  for (std::size_t i = 0; i < album->slotButtons.size(); ++i)
    if (engine::Button* button = album->slotButtons[i].get())
      button->interactable = !_picking || (!full && PickableCopies(static_cast<int>(i)) > 0);
}

// Checks everything before changing anything: a refused pick leaves the list, the count and the
// scene as they were.
void CardInspector::PickCard(int slot) {
  CollectionDeck* album = deck.get();
  GameManager* game = GameManager::instance.get();
  if (!album || !game || !album->pickedCardData) return;
  if (battlePickCardsCount >= inspection::kBattlePicks) return;
  const bool guided = inspection::IsFirstBattle(*game);
  if (guided) {
    // The first battle picks fixed slots, as long as they can still be picked.
    const int fixed = battlePickCardsCount < 2 ? 0 : 2;
    // Picks one and two go to slot 0 and the third to slot 2, whichever slot was tapped. If the
    // fixed slot has no copy left, the tapped slot stands, so the guide cannot block the picking.
    if (PickableCopies(fixed) > 0) slot = fixed;
  }
  const auto& slots = album->Page().slots;
  if (slot < 0 || slot >= static_cast<int>(slots.size()) ||
      slot >= static_cast<int>(album->characterCards.size()))
    return;
  const album::SlotState& state = slots[static_cast<std::size_t>(slot)];
  if (state.level < 0 || !state.owned) return;
  const CardInformation& info = album->pickedCardData->cardInformation;
  // The rules write the entry at index battlePickCardsCount but do not raise the count; that
  // happens below, once the card copy is made.
  if (!inspection::PickBattleCard(battleCards, battlePickCardsCount, album->pickedCardData,
                                  static_cast<int>(info.cardType), info.ID, state.level,
                                  state.copies))
    return;

  // The number of picks before this one, which is also the index of its resting place: 0, 1 or 2.
  const int count = battlePickCardsCount;
  engine::GameObject* slotObject = album->characterCards[static_cast<std::size_t>(slot)].get();
  engine::GameObject* holder = battlePickRender.get();
  if (slotObject && holder && battlePickedCardTemplate) {
    engine::GameObject& copy = battlePickedCardTemplate(world(), &holder->transform());
    engine::Transform& place = copy.transform();
    // The copy starts at the slot's own position, so it seems to leave the page, and then moves to
    // a place given in its parent's space.
    place.SetPosition(slotObject->transform().position());
    place.SetLocalEulerAngles({});
    const int layer = game->linear_progression ? kBattlePickRenderLayer : kCharacterPickLayer;
    copy.layer = layer;
    engine::Transform* slotModel = slotObject->transform().Find(kSlotCard);
    // Starting from the scale of the slot's model avoids a jump in size before the tween to
    // kPickedScale.
    if (slotModel) place.SetLocalScale(slotModel->localScale());
    engine::MeshRenderer* from =
        slotModel ? card_models::RendererOf(slotModel->gameObject()) : nullptr;
    if (engine::MeshRenderer* to = card_models::RendererOf(copy); to && from) {
      to->gameObject().layer = layer;
      // Each material is cloned rather than shared, so later writes to the slot's materials do not
      // change the picked card. A null entry stays null to keep the material indices aligned.
      to->materials.clear();
      for (const engine::MaterialPtr& m : from->materials)
        to->materials.push_back(m ? std::make_shared<engine::Material>(*m) : nullptr);
    }
    const auto index = static_cast<std::size_t>(count);
    // The position and angle lists are checked separately; a copy without an entry in one of them
    // just skips that tween.
    if (index < battlePickedCardsPositions.size())
      engine::DOLocalMove(place, battlePickedCardsPositions[index], kFlyDuration);
    if (index < battlePickedCardsEularAngles.size())
      engine::DOLocalRotate(place, battlePickedCardsEularAngles[index], kFlyDuration);
    engine::DOScale(place, kPickedScale, kFlyDuration);
    // Kept so that the next opening of the picker can destroy the copy.
    battlePickedCards.emplace_back(copy);
  }
  battlePickCardsCount = count + 1;
  if (auto* label = pickCountLabel ? pickCountLabel->GetComponent<engine::Text>() : nullptr)
    label->text = std::to_string(battlePickCardsCount) + "/3";
  if (guided) {
    // The hint stays after the first pick and goes after the second, when the guide moves on from
    // slot 0.
    SetActive(battlePickCardsTutorial, battlePickCardsCount < 2);
  }
  RefreshPickableSlots();
  // Reached once per round, because further calls return early while the count is at three. The
  // list is handed over before the wait, as FinishedBattleCardPicking reads it from the game and
  // not from this object.
  if (battlePickCardsCount == inspection::kBattlePicks) {
    game->battleCards = battleCards;
    StartRoutine(FinishPickingSoon());
  }
}

// The wait of one second outlasts the half-second flight, so the third card is seen in its place
// before the loading screen is asked for.
engine::Routine CardInspector::FinishPickingSoon() {
  co_await engine::WaitSeconds{kFinishWait};
  FinishedBattleCardPicking();
}

void CardInspector::FinishedBattleCardPicking() {
  GameManager* game = GameManager::instance.get();
  if (!game) return;
  // Without an active save the battle is not counted, but the steps after it still run.
  if (SaveData* save = card_context::ActiveSave()) save->battleCount += 1;
  card_context::WriteSave();
  std::vector<int> powers;
  for (BattleCards& card : game->battleCards) powers.push_back(VariablesExtensions::Power(card));
  if (Analytics* analytics = Analytics::instance.get()) analytics->TournamentCardAnalytics(powers);
  // The hook goes last, after the save and the analytics, and is skipped when nothing has set it.
  if (const auto& loading = Hooks().showBattleLoadingScreen) loading();
}

}  // namespace deckrunner
