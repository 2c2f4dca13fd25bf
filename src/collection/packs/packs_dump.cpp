/*
 * Turns the state of the pack bar and of the pack on screen into JSON. DescribePacks reads the
 * game state, the active save and the two pack singletons, and passes a pack that is active to
 * DescribePack, which adds one entry per card. The code only reads; where an object is absent, its
 * key is left out or gets a default.
 */
#include "collection/packs/packs_dump.h"

#include <string>

#include "cards/card_context.h"
#include "collection/packs/card_pack_controller.h"
#include "collection/packs/card_pack_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"

namespace deckrunner {
namespace {

// A null reference counts as hidden, and so does an object that is switched on itself but sits
// under an inactive parent.
bool Shown(const engine::Ref<engine::GameObject>& object) {
  const engine::GameObject* o = object.get();
  return o && o->activeInHierarchy();
}

const char* FilterName(PackCardType type) {
  switch (type) {
    case PackCardType::LessThanLegendary:
      return "LessThanLegendary";
    case PackCardType::Legendary:
      return "Legendary";
    case PackCardType::Heirloom:
      return "Heirloom";
    case PackCardType::Any:
      break;
  }
  // Reached for Any and for a value outside the enum.
  return "Any";
}

nlohmann::json DescribePack(const CardPackController& pack) {
  nlohmann::json cards = nlohmann::json::array();
  for (int i = 0; i < pack.CardCount(); ++i) {
    const auto index = static_cast<std::size_t>(i);
    // `slot` is the kind of card the position calls for and `isNew`, below, what IsCardDrawnNew
    // reports, so the two are kept as separate keys.
    nlohmann::json card = {{"slot", pack.IsCardNew(i) ? "new" : "duplicate"},
                           {"drawn", index < pack.packedCardsType.size()}};
    // Only the type list's length is tested, so the id, level and price lists must grow together
    // with it. With three cards and one drawn, card 0 gets its identity while cards 1 and 2 have
    // `drawn` false and no identity keys.
    if (index < pack.packedCardsType.size()) {
      card["cardType"] = pack.packedCardsType[index];
      card["cardId"] = pack.packedCardsId[index];
      card["cardLevel"] = pack.packedCardsLevel[index];
      card["cardPrice"] = pack.packedCardsPrice[index];
      card["isNew"] = pack.IsCardDrawnNew(i);
    }
    card["answered"] = pack.IsCardAnswered(i);
    cards.push_back(card);
  }
  return {{"name", pack.gameObject().name},
          {"isPackEol", pack.isPackEol},
          {"isPackFree", pack.isPackFree},
          {"packCardType", FilterName(pack.packCardType)},
          {"cardsPackAmount", pack.cardsPackAmount},
          {"packedCardNumber", pack.packedCardNumber},
          {"cardShown", pack.IsCardShown()},
          {"waitingForSwipe", pack.IsWaitingForSwipe()},
          {"duplicateButtons", Shown(pack.duplicateButtonsPanel)},
          {"newButtons", Shown(pack.newButtonsPanel)},
          {"battlePrompt", Shown(pack.battlePromptPanel)},
          {"firstBattle", Shown(pack.battlePromptFirstBattle)},
          {"finished", pack.IsFinished()},
          {"cards", cards}};
}

}  // namespace

nlohmann::json DescribePacks() {
  nlohmann::json part = nlohmann::json::object();
  const GameManager& game = card_context::Game();
  part["packPercentage"] = game.packPercentage;
  part["packsOpened"] = game.packsOpened;
  // The stored percentage stands beside the one in the game state so that they can be compared;
  // without an active save the key is absent.
  if (const SaveData* save = card_context::ActiveSave())
    part["savedPackPercentage"] = save->playerSaveData.packPercentage;
  const CardPackManager* manager = CardPackManager::instance.get();
  // Without a manager neither `bar` nor `pack` is written, even if a pack controller exists.
  if (!manager) return part;
  const engine::Slider* slider = manager->packProgressSlider.get();
  const engine::Text* label = manager->packProgressText.get();
  part["bar"] = {
      {"value", slider ? slider->value() : 0.0f},
      {"label", label ? label->text : std::string()},
      {"filling", manager->IsFilling()},
      {"background", Shown(manager->background)},
      {"backgroundAlpha", manager->backgroundImage ? manager->backgroundImage->color.a : 0.0f},
      {"progressPanel", Shown(manager->packProgressPanel)},
      {"completedPanel", Shown(manager->completedPanel)},
      {"secondPackPanel", Shown(manager->secondPackPanel)}};
  const CardPackController* pack = CardPackController::instance.get();
  // A pack that is absent or inactive becomes null, so the key is present whenever `bar` is.
  part["pack"] = pack && pack->gameObject().activeInHierarchy() ? DescribePack(*pack)
                                                                : nlohmann::json(nullptr);
  return part;
}

}  // namespace deckrunner
