/*
 * Builds a JSON snapshot of the album: its page, character, slots, buttons and tabs.
 * CollectionDeck::Awake registers it as a state dump. The slot and ownership values come from
 * _page, the page described last, while the buttons and tabs are read from the live scene objects.
 * Nothing in the album is changed by it.
 */
#include "cards/card_helpers.h"
#include "collection/album/collection_deck.h"
#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "runner/card/card_controller.h"
#include "shop/ui_gem_button.h"

namespace deckrunner {
namespace {

// A missing object counts as hidden, so callers can pass the pointer of an unset reference.
bool Shown(const engine::GameObject* object) {
  return object && object->activeInHierarchy();
}

}  // namespace

nlohmann::json CollectionDeck::Describe() const {
  const GameManager* game = GameManager::instance.get();
  nlohmann::json out;
  out["open"] = isOpen;
  out["linear"] = game && game->linear_progression;
  out["collectionButton"] = Shown(collectionButton.get());
  out["pageType"] = pageTypeId;
  out["pageNumber"] = pageNumber;
  out["maxPage"] = MaxPage();
  // Written as null first, so that the key is there even when no character is picked.
  out["character"] = nullptr;
  if (pickedCardData)
    out["character"] = {{"cardType", static_cast<int>(pickedCardData->cardInformation.cardType)},
                        {"cardId", pickedCardData->cardInformation.ID},
                        {"name", pickedCardData->cardInformation.cardName}};
  out["runnerCard"] = nullptr;
  if (const CardController* card = CardController::instance.get(); card && card->cardData)
    out["runnerCard"] = {{"cardType", static_cast<int>(card->cardData->cardInformation.cardType)},
                         {"cardId", card->cardData->cardInformation.ID}};
  nlohmann::json slots = nlohmann::json::array();
  for (std::size_t i = 0; i < _page.slots.size(); ++i) {
    const album::SlotState& slot = _page.slots[i];
    slots.push_back({{"slot", i},
                     {"level", slot.level},
                     {"owned", slot.owned},
                     {"copies", slot.copies},
                     {"color", slot.colorCode},
                     {"locked", slot.lock},
                     {"unlockButton", slot.unlockButton},
                     {"semiVisible", slot.semiVisible}});
  }
  out["slots"] = std::move(slots);
  out["allOwned"] = _page.allOwned;
  out["owned"] = _page.ownedCount;
  out["levels"] = _page.levelCount;
  out["netWorth"] = _page.netWorth;
  // Stays null unless the button is there and shown, so a cost is reported only for an offer on
  // screen.
  out["gemButton"] = nullptr;
  if (const UIGemButton* gems = heirloomGemUnlockButton.get(); gems && Shown(&gems->gameObject()))
    out["gemButton"] = {{"cost", gems->Cost()}, {"interactable", gems->Interactable()}};
  // The names follow the order that CheckCharacterAvailablity uses for selectButtonTypes, so the
  // two have to change together.
  static constexpr const char* kSelectNames[] = {"choose", "video", "buy"};
  out["selectButton"] = nullptr;
  // The bound of 3 keeps the index inside kSelectNames when the list of buttons is longer.
  for (std::size_t i = 0; i < selectButtonTypes.size() && i < 3; ++i)
    if (const engine::GameObject* button = selectButtonTypes[i].get(); Shown(button)) {
      const auto* face = button->GetComponent<engine::Button>();
      out["selectButton"] = {{"kind", kSelectNames[i]},
                             {"interactable", face && face->interactable}};
    }
  out["isSelectable"] = isSelectable;
  // Entry 0 leads to the next page and entry 1 to the previous one, as in
  // RefreshNavigationButtons.
  out["nextPage"] = !flippingPageButtons.empty() && flippingPageButtons[0] &&
                    Shown(&flippingPageButtons[0]->gameObject());
  out["previousPage"] = flippingPageButtons.size() > 1 && flippingPageButtons[1] &&
                        Shown(&flippingPageButtons[1]->gameObject());
  out["comingSoon"] = Shown(comingSoonImage.get());
  nlohmann::json tabs = nlohmann::json::array();
  // Missing tabs are left out, so a tab's place in the array can differ from its type, which is
  // why the type is written with it.
  for (std::size_t t = 0; t < categoryTabs.size(); ++t)
    if (const engine::Toggle* tab = categoryTabs[t].get())
      tabs.push_back({{"type", t},
                      {"shown", tab->gameObject().activeSelf()},
                      {"on", tab->isOn()},
                      {"interactable", tab->interactable}});
  out["tabs"] = std::move(tabs);
  out["canInspect"] = canInspect;
  // Runs last, so the added fields can build on those above or replace them.
  if (addDumpFields) addDumpFields(out);
  return out;
}

}  // namespace deckrunner
