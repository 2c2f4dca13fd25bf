/*
 * Keeps track of which hand and card-back skins are owned, equipped and worn, and runs the skins
 * menu around them. Owned flags and equipped numbers live in GameManager and are reached by
 * reference through Locks and EquippedNumber. The worn numbers are kept here and can differ from
 * the equipped ones while a collected skin is tried on. Awake publishes the operations as hooks
 * and reward receivers, and Start puts on the equipped skins with the same routines that later
 * show a collected one. Those routines wait until SaveManager reports a loaded save before reading
 * the equipped numbers.
 */
#include "skins/player_skins.h"

#include <algorithm>

#include "cards/cards_manager.h"
#include "core/game_hooks.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/script/state_dump.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "runner/card/card_controller.h"
#include "runner/collectables/skin_models.h"
#include "runner/player/player_controller.h"
#include "skins/skin_button.h"
#include "skins/skin_claim_rv.h"
#include "skins/skin_state_panel.h"

namespace deckrunner {

engine::Ref<PlayerSkins> PlayerSkins::instance;

namespace {

constexpr const char* kDumpName = "skins";

// A missing SaveManager counts as not loaded, so a routine waiting on this goes on waiting until
// one exists and has loaded.
bool SaveLoaded() {
  const SaveManager* save = SaveManager::instance.get();
  return save && save->hasLoaded;
}

void SaveGame() {
  if (SaveManager* save = SaveManager::instance.get()) save->Save();
}

// Tests the whole hierarchy: an object that is active itself but sits under an inactive parent
// counts as hidden.
bool Shown(const engine::Ref<engine::GameObject>& object) {
  return object && object->activeInHierarchy();
}

}  // namespace

void PlayerSkins::Awake() {
  instance = *this;
  // The callbacks below are stored outside this component, so each holds this reference and tests
  // it before use.
  engine::Ref<PlayerSkins> self(*this);
  // The hook only starts the routine. The caller gets control back before the skin has necessarily
  // changed, since the routine may still be waiting for the save.
  Hooks().changeHandSkin = [self](bool isCollectable, int skinNumber) {
    if (self) self->StartRoutine(self->ChangeHandSkin(isCollectable, skinNumber));
  };
  Hooks().changeCardBackSkin = [self](bool isCollectable, int skinNumber) {
    if (self) self->StartRoutine(self->ChangeCardBackSkin(isCollectable, skinNumber));
  };
  // Tells the caller whether a panel is on its way: type 0 or 1 starts the routine and returns
  // true, while a type such as 2 returns false and starts nothing.
  Hooks().openSkinPanel = [self](int skinType) {
    if (!self || (skinType != 0 && skinType != 1)) return false;
    self->StartRoutine(self->OpenSkinPanel(skinType));
    return true;
  };
  Hooks().resetSkin = [self] {
    if (self) self->ResetSkin();
  };
  handReward_ =
      AdRewardReceivers().Register(RewardVideoType::UnlockHandSkin, [self](const RewardGrant& g) {
        if (self) self->UnlockHandSkin(g.handSkinNumber);
      });
  cardBackReward_ = AdRewardReceivers().Register(RewardVideoType::UnlockCardBackSkin,
                                                 [self](const RewardGrant& g) {
                                                   if (self)
                                                     self->UnlockCardBackSkin(g.cardBackSkinNumber);
                                                 });
  engine::StateDump::Register(kDumpName, [self]() -> nlohmann::json {
    return self ? self->Describe() : nlohmann::json(nullptr);
  });
}

void PlayerSkins::OnDestroy() {
  // The receivers were registered under this component's own ids, so they are removed whether or
  // not it is still the current instance.
  AdRewardReceivers().Unregister(handReward_);
  AdRewardReceivers().Unregister(cardBackReward_);
  // The hooks and the dump name are shared. If another PlayerSkins has taken over the instance,
  // they now lead to that one and must stay.
  if (instance.get() != this) return;
  instance.reset();
  Hooks().changeHandSkin = nullptr;
  Hooks().changeCardBackSkin = nullptr;
  Hooks().openSkinPanel = nullptr;
  Hooks().resetSkin = nullptr;
  engine::StateDump::Unregister(kDumpName);
}

void PlayerSkins::Start() {
  if (PlayerController* player = PlayerController::instance.get())
    player->skinsButton = skinsButton;
  // The saved lock lists cover every skin of the catalogue from the start, opened menu or not.
  Locks(SkinType::Hand);
  Locks(SkinType::CardBack);
  ShowSkinMenu(false);
  if (skinClaimPanel) skinClaimPanel->SetActive(false);
  ShowTab(skinPage);
  // With isCollectable false the number passed is ignored, so the 0 does not ask for skin 0; the
  // equipped skin is put on.
  StartRoutine(ChangeHandSkin(false, 0));
  StartRoutine(ChangeCardBackSkin(false, 0));
}

// Hands out GameManager's own list, so writing through the reference changes what is owned.
// Without a GameManager both kinds share one scratch list, and nothing written there reaches the
// game.
std::vector<bool>& PlayerSkins::Locks(SkinType type) const {
  static std::vector<bool> scratch;
  GameManager* game = GameManager::instance.get();
  std::vector<bool>& locks = !game                    ? scratch
                             : type == SkinType::Hand ? game->handSkinLocks
                                                      : game->cardBackSkinLocks;
  // At least one entry is asked for, so locks[0] below exists even with an empty catalogue. The
  // list grows but is not cut: with 6 skins, a list of 4 gains two locked entries and a list of 8
  // keeps its 8.
  const auto count = static_cast<std::size_t>(std::max(SkinCount(type), 1));
  if (locks.size() < count) locks.resize(count, false);
  // The default skin of each kind is always owned.
  locks[0] = true;
  return locks;
}

// Returns a reference because Unlock and SkinButton::ChooseSkin equip a skin by assigning through
// it.
int& PlayerSkins::EquippedNumber(SkinType type) const {
  static int scratch = 0;
  GameManager* game = GameManager::instance.get();
  if (!game) return scratch;
  int& number = type == SkinType::Hand ? game->handSkinNumber : game->cardBackSkinNumber;
  // Repairs the stored number itself, not just the result: a 7 in a catalogue of 5 skins becomes 0
  // in GameManager.
  if (number < 0 || number >= SkinCount(type)) number = 0;
  return number;
}

// Unlike EquippedNumber this does no range check, so a caller must check the number before using
// it as an index.
int& PlayerSkins::SkinToSpawn(SkinType type) const {
  static int scratch = 0;
  GameManager* game = GameManager::instance.get();
  if (!game) return scratch;
  return type == SkinType::Hand ? game->handSkinToSpawn : game->cardBackSkinToSpawn;
}

int PlayerSkins::SkinCount(SkinType type) const {
  return static_cast<int>(type == SkinType::Hand ? handSkins.size() : cardBackSkins.size());
}

void PlayerSkins::ApplyHandLook(int index) {
  if (index < 0 || index >= SkinCount(SkinType::Hand)) return;
  // Recorded before the player is looked up, so the menu preview and the state dump know the worn
  // skin even when there is no hand to paint yet.
  wornHand_ = index;
  const HandSkinLook& look = handSkins[static_cast<std::size_t>(index)];
  if (handUi && static_cast<std::size_t>(index) < handSkinsUi.size())
    handUi->sprite = handSkinsUi[static_cast<std::size_t>(index)];
  PlayerController* player = PlayerController::instance.get();
  if (!player || !player->hand) return;
  for (auto* renderer : player->hand->GetComponentsInChildren<engine::MeshRenderer>(true)) {
    // Materials are picked by name, so renaming "Hand Skin" or "Hand Sleeve" in the model would
    // leave that part in its old colour. The glow takes the skin colour as well.
    for (const engine::MaterialPtr& material : renderer->materials) {
      if (!material) continue;
      if (material->name == "Hand Skin") {
        material->color = look.skin;
        material->SetFloat("_Glow", look.glow);
        material->SetColor("_GlowColor", look.skin);
      } else if (material->name == "Hand Sleeve") {
        material->color = look.cuff;
      }
    }
  }
}

engine::TexturePtr PlayerSkins::CardBackTexture(int index) const {
  const CardsManager* cards = CardsManager::instance.get();
  // Skin 0 uses the texture from the cards' own looks. The other skins, and skin 0 when there is
  // no CardsManager, are made from the catalogue entry; an index outside it gives null.
  if (index == 0 && cards) return cards->looks().cardBackTexture;
  if (index < 0 || index >= SkinCount(SkinType::CardBack)) return nullptr;
  return CardBackPicture(cardBackSkins[static_cast<std::size_t>(index)]);
}

// Puts on either the equipped hand or, for a collectable, the collected one. A collected hand is
// worn and offered for keeping, but the equipped number is left alone; changing that is the job of
// Unlock or ChooseSkin.
engine::Routine PlayerSkins::ChangeHandSkin(bool isCollectable, int collectdSkinNumber) {
  co_await engine::WaitUntil{[] { return SaveLoaded(); }};
  GameManager* game = GameManager::instance.get();
  if (!game) co_return;
  int index = game->handSkinNumber;
  if (isCollectable) {
    index = collectdSkinNumber;
    if (skinClaim) {
      skinClaim->skinType = SkinType::Hand;
      skinClaim->skinNumber = collectdSkinNumber;
    }
    ShowTab(0);
    // Stays set until CloseSkinPanel clears it.
    game->hasCollectedHandSkin = true;
  } else if (skinsButton) {
    // The menu button needs a level above 3 and a run that has not started: hidden at level 3,
    // shown at level 4.
    skinsButton->SetActive(game->levelNo > 3 && !game->HasStarted());
  }
  if (index < 0 || index >= SkinCount(SkinType::Hand)) index = 0;
  ApplyHandLook(index);
}

// Follows the same steps as ChangeHandSkin, but the look sits on a material shared through
// CardsManager, and a second wait comes before the cards are refreshed.
engine::Routine PlayerSkins::ChangeCardBackSkin(bool isCollectable, int collectdSkinNumber) {
  co_await engine::WaitUntil{[] { return SaveLoaded(); }};
  GameManager* game = GameManager::instance.get();
  if (!game) co_return;
  int index = game->cardBackSkinNumber;
  if (isCollectable) {
    index = collectdSkinNumber;
    if (skinClaim) {
      skinClaim->skinType = SkinType::CardBack;
      skinClaim->skinNumber = collectdSkinNumber;
    }
    ShowTab(1);
    game->hasCollectedCardBackdSkin = true;
  } else if (skinsButton) {
    skinsButton->SetActive(game->levelNo > 3 && !game->HasStarted());
  }
  if (index < 0 || index >= SkinCount(SkinType::CardBack)) index = 0;
  wornCardBack_ = index;
  if (const CardsManager* cards = CardsManager::instance.get())
    if (cards->looks().cardBackMaterial)
      cards->looks().cardBackMaterial->SetTexture("_MainTex", CardBackTexture(index));
  if (cardBackUi && static_cast<std::size_t>(index) < cardBackSkinsUi.size())
    cardBackUi->sprite = cardBackSkinsUi[static_cast<std::size_t>(index)];
  // The texture is already set; only the card refresh waits. An unset varfoldInitialized hook
  // counts as ready, whereas the CardController must exist and have finished its start.
  co_await engine::WaitUntil{[] {
    const auto& ready = Hooks().varfoldInitialized;
    const CardController* card = CardController::instance.get();
    return (!ready || ready()) && card && card->StartInited();
  }};
  // The controller is looked up again after the wait instead of being carried across it.
  if (CardController* card = CardController::instance.get()) card->RefreshCardMaterials();
}

// Returns the card back to the equipped skin after a collected one was worn. It acts at once,
// without waiting for the save, and leaves the hand and the preview as they are.
void PlayerSkins::ResetSkin() {
  const int equipped = EquippedNumber(SkinType::CardBack);
  wornCardBack_ = equipped;
  if (const CardsManager* cards = CardsManager::instance.get())
    if (cards->looks().cardBackMaterial)
      cards->looks().cardBackMaterial->SetTexture("_MainTex", CardBackTexture(equipped));
}

void PlayerSkins::WearEquipped(SkinType type) {
  StartRoutine(type == SkinType::Hand ? ChangeHandSkin(false, 0) : ChangeCardBackSkin(false, 0));
}

void PlayerSkins::ShowSkinMenu(bool visible) {
  if (skinMenuPanel) skinMenuPanel->SetActive(visible);
}

bool PlayerSkins::SkinMenuVisible() const {
  return Shown(skinMenuPanel);
}

// Switches the panel, highlight and preview picture together, then brings the chosen panel up to
// date. Types other than 0 and 1 change nothing, which also keeps the cast to SkinType below
// valid.
void PlayerSkins::ShowTab(int skinType) {
  if (skinType != 0 && skinType != 1) return;
  for (std::size_t i = 0; i < skinsPanels.size(); ++i)
    if (skinsPanels[i]) skinsPanels[i]->gameObject().SetActive(static_cast<int>(i) == skinType);
  for (std::size_t i = 0; i < skinsTabs.size(); ++i)
    if (skinsTabs[i]) skinsTabs[i]->SetActive(static_cast<int>(i) == skinType);
  if (handUi) handUi->gameObject().SetActive(skinType == 0);
  if (cardBackUi) cardBackUi->gameObject().SetActive(skinType == 1);
  const auto type = static_cast<SkinType>(skinType);
  // The preview shows the worn skin while the panel selects the equipped one. With skin 2 equipped
  // and a collected skin 4 worn, the panel stands on 2 and the picture shows 4.
  const int shown = type == SkinType::Hand ? wornHand_ : wornCardBack_;
  if (static_cast<std::size_t>(skinType) < skinsPanels.size() && skinsPanels[skinType]) {
    SkinStatePanel& panel = *skinsPanels[static_cast<std::size_t>(skinType)];
    // The panel's number and price are filled in here because ChooseSkinButton(false) picks the
    // area to show but does not record the price.
    if (SkinButton* button = panel.ButtonOf(EquippedNumber(type))) {
      panel.skinNumber = button->skinNumber;
      panel.skinGemsPrice = button->skinGemsPrice;
      button->ChooseSkinButton(false);
      panel.UpdateButtonsColor();
    }
  }
  SkinButtonSelection(skinType, shown);
}

void PlayerSkins::SkinButtonSelection(int skinType, int skinNumber) {
  // Negative numbers are treated as skin 0; a number past the end of the catalogue leaves the
  // preview unchanged. Nothing is equipped here.
  const auto index = static_cast<std::size_t>(std::max(skinNumber, 0));
  if (skinType == 0 && index < handSkins.size()) {
    if (handUi && index < handSkinsUi.size()) handUi->sprite = handSkinsUi[index];
    if (previewName) previewName->SetText(handSkins[index].name);
  } else if (skinType == 1 && index < cardBackSkins.size()) {
    if (cardBackUi && index < cardBackSkinsUi.size()) cardBackUi->sprite = cardBackSkinsUi[index];
    if (previewName) previewName->SetText(cardBackSkins[index].name);
  }
}

void PlayerSkins::OpenSkinsMenu() {
  ShowSkinMenu(true);
  ShowTab(skinPage);
}

void PlayerSkins::CloseSkinsMenu() {
  CloseSkinPanel();
}

engine::Routine PlayerSkins::OpenSkinPanel(int skinType) {
  co_await engine::WaitSeconds{1};
  inLevelEndOffer_ = true;
  // Raises the canvas from order 1 to 11 for as long as the offer is open; CloseSkinPanelRoutine
  // lowers it again.
  if (skinCanvas) skinCanvas->sortingOrder = kSkinCanvasOrderOpen;
  const GameManager* game = GameManager::instance.get();
  // The full menu appears only if skin_panel_after_rv is set. Otherwise it stays hidden while the
  // claim panel is still switched on.
  ShowSkinMenu(game && game->skin_panel_after_rv);
  if (skinClaimPanel) skinClaimPanel->SetActive(true);
  ShowTab(skinType);
}

// Closes the offer or the menu and decides what comes next. At the level's end it hands over to
// the following screen; elsewhere it brings back the skins button. The menu itself is hidden
// later, by the routine started at the end.
void PlayerSkins::CloseSkinPanel() {
  GameManager* game = GameManager::instance.get();
  if (game && game->IsEol()) {
    const GameHooks& hooks = Hooks();
    bool opened = false;
    // The screens are tried in order, and each hook reports whether it opened. Three keys try the
    // chest room first; with two keys, or if that hook is unset or declines, the card packs are
    // tried.
    if (game->keysOwned > 2 && hooks.openChestRoom) opened = hooks.openChestRoom();
    if (!opened && hooks.activateCardPackManager) opened = hooks.activateCardPackManager();
    // Without a chest room or a pack screen the level goes on as they would have led it.
    if (!opened)
      if (CardController* card = CardController::instance.get()) card->ShowBattlePrompt();
    if (skinsButton) skinsButton->SetActive(false);
  } else {
    if (skinsButton) skinsButton->SetActive(true);
    if (CardController* card = CardController::instance.get())
      if (card->IsCourseLoaded()) card->LoadCourse();
  }
  if (skinClaimPanel) skinClaimPanel->SetActive(false);
  inLevelEndOffer_ = false;
  if (game) {
    game->hasCollectedHandSkin = false;
    game->hasCollectedCardBackdSkin = false;
  }
  StartRoutine(CloseSkinPanelRoutine());
}

engine::Routine PlayerSkins::CloseSkinPanelRoutine() {
  // The menu stays up until the course reports that it is loaded, then for one more frame. Without
  // a CardController there is nothing to wait for.
  co_await engine::WaitUntil{[] {
    const CardController* card = CardController::instance.get();
    return !card || card->IsCourseLoaded();
  }};
  co_await engine::NextFrame{};
  if (skinCanvas) skinCanvas->sortingOrder = kSkinCanvasOrder;
  ShowSkinMenu(false);
}

// Common path of both unlocks: marks the skin as owned, equips it, saves, and takes down the
// offer. The range check must come first, since the number is then used as an index into the owned
// flags.
void PlayerSkins::Unlock(SkinType type, int skinNumber) {
  if (skinNumber < 0 || skinNumber >= SkinCount(type)) {
    engine::Log::Warning("skins: unlock of skin " + std::to_string(skinNumber) +
                         " of a kind with " + std::to_string(SkinCount(type)) + " ignored");
    return;
  }
  Locks(type)[static_cast<std::size_t>(skinNumber)] = true;
  EquippedNumber(type) = skinNumber;
  // Saving comes after both writes, so the skin is already owned and equipped when the save is
  // made.
  SaveGame();
  if (skinClaimPanel) skinClaimPanel->SetActive(false);
  const auto kind = static_cast<std::size_t>(type);
  if (kind < skinsPanels.size() && skinsPanels[kind]) {
    // The panel is pointed at the new skin before its equip step runs, so its selection no longer
    // refers to the skin chosen earlier.
    skinsPanels[kind]->skinNumber = skinNumber;
    skinsPanels[kind]->EquipSkinButton();
  }
}

void PlayerSkins::UnlockHandSkin(int skinNumber) {
  Unlock(SkinType::Hand, skinNumber);
}

void PlayerSkins::UnlockCardBackSkin(int skinNumber) {
  Unlock(SkinType::CardBack, skinNumber);
}

// Builds the snapshot for the state dump. Though const, it goes through Locks and EquippedNumber,
// so taking a dump can lengthen an owned list or reset an invalid equipped number in GameManager.
nlohmann::json PlayerSkins::Describe() const {
  const GameManager* game = GameManager::instance.get();
  // One lambda serves both kinds, so the "hand" and "cardBack" entries have the same keys.
  auto kind = [&](SkinType type, int worn) {
    nlohmann::json skins = nlohmann::json::array();
    const std::vector<bool>& locks = Locks(type);
    const auto& names = type == SkinType::Hand ? handSkins.size() : cardBackSkins.size();
    const auto panelIndex = static_cast<std::size_t>(type);
    const SkinStatePanel* panel =
        panelIndex < skinsPanels.size() ? skinsPanels[panelIndex].get() : nullptr;
    for (std::size_t i = 0; i < names; ++i) {
      nlohmann::json entry = {
          {"number", i},
          {"name", type == SkinType::Hand ? handSkins[i].name : cardBackSkins[i].name},
          {"owned", i < locks.size() && locks[i]}};
      // State, price, level and video fields appear just for skins that have a button in the
      // panel, so a reader of the dump must allow for their absence.
      if (const SkinButton* button = panel ? panel->ButtonOf(static_cast<int>(i)) : nullptr) {
        entry["state"] = std::string(ButtonStateName(button->buttonState));
        entry["gemsPrice"] = button->skinGemsPrice;
        entry["levelRequired"] = button->skinLevelRequired;
        entry["canUnlockWithRV"] = button->canUnlockWithRV;
      }
      skins.push_back(entry);
    }
    return nlohmann::json{
        {"equipped", EquippedNumber(type)},
        {"worn", worn},
        {"toSpawn",
         game ? (type == SkinType::Hand ? game->handSkinToSpawn : game->cardBackSkinToSpawn) : 0},
        {"collected", game ? (type == SkinType::Hand ? game->hasCollectedHandSkin
                                                     : game->hasCollectedCardBackdSkin)
                           : false},
        {"selected", panel ? panel->skinNumber : 0},
        {"skins", skins}};
  };
  int tab = 0;
  // Reads the panel's own active flag, so the chosen tab is reported correctly even while the
  // whole menu is hidden.
  if (skinsPanels.size() > 1 && skinsPanels[1] && skinsPanels[1]->gameObject().activeSelf())
    tab = 1;
  return {{"gems", game ? game->Gems() : 0},
          {"buttonVisible", Shown(skinsButton)},
          {"menuVisible", Shown(skinMenuPanel)},
          {"keepOfferVisible", Shown(skinClaimPanel)},
          {"keepOfferSkin", skinClaim ? skinClaim->skinNumber : 0},
          {"keepOfferType", skinClaim ? static_cast<int>(skinClaim->skinType) : 0},
          {"tab", tab},
          {"hand", kind(SkinType::Hand, wornHand_)},
          {"cardBack", kind(SkinType::CardBack, wornCardBack_)}};
}

}  // namespace deckrunner
