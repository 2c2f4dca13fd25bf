/*
 * Draws the album deck and lays the runner card into it. SetCharacterCards and SetLinearCard
 * decide which level each slot shows, and DrawSlot gives the slot its locked or unlocked look and
 * its copy count. They share _linearPage, the level shown in the first slot, which
 * RefreshCopyCounts subtracts to get from a level back to its slot. The two keeping routines move
 * the runner model into currentCardPlacement, which KeepingCard expects to be set beforehand and
 * KeepingLinearCard updates through SetCardPlacement.
 */
#include <algorithm>
#include <memory>

#include "cards/card_helpers.h"
#include "cards/looks/card_models.h"
#include "cards/rarity.h"
#include "core/game_manager.h"
#include "core/save_data.h"
#include "end_of_level/eol_album_deactivator.h"
#include "end_of_level/eol_controller.h"
#include "platform/core/world.h"
#include "platform/render/animator.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/tween/tweening.h"
#include "runner/card/card_controller.h"

namespace deckrunner {
namespace {

constexpr const char* kSlotTag = "Card Placement";
constexpr const char* kCopiesTag = "Child To Fetch";
constexpr const char* kSlotCard = "Slot Card";
constexpr int kLinearPageSize = 6;
constexpr float kKeepMoveDuration = 0.5f;
// Longer than the 0.5 second move, so that the slot's own card is cleared only after the runner
// model has arrived.
constexpr float kKeepSettleWait = 0.75f;
constexpr engine::Vec3 kLinearKeptPosition{0, 0, -0.05f};
constexpr float kSlotGlow = 0.5f;

engine::MeshRenderer* SlotRenderer(engine::GameObject& slot) {
  engine::Transform* model = slot.transform().Find(kSlotCard);
  return model ? card_models::RendererOf(model->gameObject()) : nullptr;
}

// The copy-count labels of `slot`, into `labels` (a list kept between calls, so that redrawing a
// slot in the frame the card evolves builds no list).
std::vector<engine::GameObject*>& CopyLabels(engine::GameObject& slot,
                                             std::vector<engine::GameObject*>& labels) {
  labels.clear();
  for (engine::GameObject* child : slot.transform().children())
    if (child->CompareTag(kCopiesTag)) labels.push_back(child);
  return labels;
}

// Reads a list that may be shorter than the card has levels: an index out of range, even a
// negative one, gives the fallback. With 3 unlock entries, level 4 reads as locked.
template <class T>
T At(const std::vector<T>& list, int index, T fallback) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)]
                                                             : fallback;
}

}  // namespace

// In linear progression the slot is counted from the page's first level: level 8 on a page
// starting at 6 goes to slot 2, otherwise to slot 8. A slot out of range leaves the previous
// placement as it was.
void EolController::SetCardPlacement() {
  const GameManager* game = GameManager::instance.get();
  const CardController* card = CardController::instance.get();
  if (!game || !card) return;
  const int slot =
      game->linear_progression ? card->cardLevel - card->LinearEolPage() : card->cardLevel;
  if (slot >= 0 && slot < static_cast<int>(characterCards.size()))
    currentCardPlacement = characterCards[static_cast<std::size_t>(slot)];
}

void EolController::ShowDeck(bool active) {
  if (EolAlbumDeactivator* deck = EolAlbumDeactivator::Instance.get())
    deck->SetAlbumDeckActive(active);
}

// The page is reset to 0 so that a level and its slot have the same number, here and in
// RefreshCopyCounts. Slots beyond the card's last level are switched off.
void EolController::SetCharacterCards() {
  if (!pickedCardData) return;
  _linearPage = 0;
  const int levels = static_cast<int>(pickedCardData->cardLevelData.size());
  for (std::size_t i = 0; i < characterCards.size(); ++i) {
    engine::GameObject* slot = characterCards[i].get();
    if (!slot) continue;
    const int level = static_cast<int>(i);
    slot->SetActive(level < levels);
    if (level < levels) DrawSlot(*slot, *pickedCardData, level);
  }
}

void EolController::SetLinearCard(int linearPage) {
  if (!pickedCardData)
    pickedCardData = CardController::instance ? CardController::instance->cardData : nullptr;
  if (!pickedCardData) return;
  _linearPage = std::max(linearPage, 0);
  // The deck is on while its slots are drawn and off again at the end, until KeepingLinearCard
  // brings it back. Both calls take effect only when the album is kept out of the level.
  ShowDeck(true);
  const int levels = static_cast<int>(pickedCardData->cardLevelData.size());
  std::vector<engine::GameObject*>& labels = _rarityLabels;
  labels.clear();
  if (engine::GameObject* holder = collectionRarityText.get())
    labels = holder->transform().children();
  for (std::size_t i = 0; i < characterCards.size(); ++i) {
    engine::GameObject* slot = characterCards[i].get();
    if (!slot) continue;
    // With a page starting at 6 and a card of 10 levels, slots 0 to 3 show levels 6 to 9 and later
    // slots are hidden along with their rarity labels.
    const int level = _linearPage + static_cast<int>(i);
    const bool shown = level < levels;
    slot->SetActive(shown);
    if (i < labels.size()) labels[i]->SetActive(shown);
    if (!shown) continue;
    const std::string& rarity =
        pickedCardData->cardLevelData[static_cast<std::size_t>(level)].rarity;
    const int rarityIndex = RRarity::Index(rarity);
    if (i < labels.size() && rarityIndex >= 0)
      if (auto* label = labels[i]->GetComponent<engine::TextMesh>()) {
        label->text = rarity;
        label->color = At(cardRarityTextColor, rarityIndex, label->color);
      }
    DrawSlot(*slot, *pickedCardData, level);
  }
  ShowDeck(false);
}

// Levels without a shine layer (a locked level, a plain linear card) leave that slot empty.
void EolController::DrawSlot(engine::GameObject& slot, const CardData& card, int level) {
  // The level must lie within cardLevelData, which both callers check first. The saved record may
  // be shorter and is therefore read through At.
  const CardLevelData& data = card.cardLevelData[static_cast<std::size_t>(level)];
  const CardVariables& record = VariablesExtensions::GetCardType(card);
  const bool unlocked = At(record.cardsUnlocked, level, false);
  engine::MeshRenderer* renderer = SlotRenderer(slot);
  if (!unlocked) {
    if (renderer) _slotCopies.Apply(*renderer, data.lockedLevelMaterials);
    slot.tag = "Untagged";
    for (engine::GameObject* label : CopyLabels(slot, _copyLabels)) label->SetActive(false);
    return;
  }
  slot.tag = kSlotTag;
  // This member is overwritten by each unlocked slot, so after a full draw it holds the colour of
  // the last unlocked one.
  cardColor = std::clamp(At(record.cardColor, level, 0), 0, 3);
  if (renderer) {
    _slotCopies.Apply(*renderer, data.levelMaterials);
    // Colour 0 means no glow; colours 1 to 3 take entries 0 to 2 of the backgrounds, so colour 2
    // uses entry 1.
    const engine::TexturePtr glow =
        cardColor > 0 ? At(cardColorBackgrounds, cardColor - 1, engine::TexturePtr{}) : nullptr;
    for (std::size_t m = 1; m <= 2 && m < renderer->materials.size(); ++m) {
      engine::Material* material = renderer->materials[m].get();
      if (!material) continue;
      material->SetColor("_OverlayColor",
                         cardColor > 0 ? engine::Color::Black() : engine::Color::White());
      material->SetTexture("_GlowTex", glow);
      material->SetFloat("_Glow", cardColor > 0 ? kSlotGlow : 0);
    }
  }
  RefreshCopyCounts(card, level);
}

// The copy count of one unlocked level's slot.
void EolController::RefreshCopyCounts(const CardData& card, int level) {
  // Level 8 on a page starting at 6 is slot 2. A level without a slot returns below, so
  // KeepingCard may loop to the card's last level.
  const int slotIndex = level - _linearPage;
  engine::GameObject* slot = At(characterCards, slotIndex, engine::Ref<engine::GameObject>{}).get();
  if (!slot) return;
  const CardVariables& record = VariablesExtensions::GetCardType(card);
  const int copies = At(record.cardAmount, level, 0);
  const GameManager* game = GameManager::instance.get();
  const bool show = game && game->duplicates_enabled && copies > 1;
  for (engine::GameObject* label : CopyLabels(*slot, _copyLabels)) {
    label->SetActive(show);
    if (auto* text = label->GetComponent<engine::TextMesh>(); text && show)
      text->text = "x" + VariablesExtensions::Rounding(static_cast<float>(copies));
  }
}

engine::Routine EolController::KeepingCard() {
  engine::GameObject* slot = currentCardPlacement.get();
  CardController* card = CardController::instance.get();
  if (!slot || !card || !card->card) co_return;
  slot->SetActive(true);
  engine::Transform& model = card->card->transform();
  model.SetParent(&slot->transform(), true);
  engine::DOLocalMove(model, {}, kKeepMoveDuration);
  engine::DOLocalRotate(model, {}, kKeepMoveDuration);
  engine::DOScale(model, 1.0f, kKeepMoveDuration);
  if (card->levelBoard) card->levelBoard->SetActive(false);
  co_await engine::WaitSeconds{kKeepSettleWait};
  // The slot is looked up again because it may be gone after the wait. Clearing its card's
  // materials leaves the runner model as the card seen there.
  if (engine::GameObject* kept = currentCardPlacement.get())
    if (engine::MeshRenderer* renderer = SlotRenderer(*kept)) renderer->materials.clear();
  if (!pickedCardData) co_return;
  const CardVariables& record = VariablesExtensions::GetCardType(*pickedCardData);
  const int levels = static_cast<int>(pickedCardData->cardLevelData.size());
  for (int level = _linearPage; level < levels; ++level)
    if (At(record.cardsUnlocked, level, false)) RefreshCopyCounts(*pickedCardData, level);
}

engine::Routine EolController::KeepingLinearCard(int linearPage) {
  _linearPage = std::max(linearPage, 0);
  SetCardPlacement();
  engine::GameObject* slot = currentCardPlacement.get();
  CardController* card = CardController::instance.get();
  if (!slot || !card || !card->card) co_return;
  ShowDeck(true);
  slot->SetActive(true);
  engine::Transform& model = card->card->transform();
  model.SetParent(&slot->transform(), true);
  engine::DOLocalMove(model, kLinearKeptPosition, kKeepMoveDuration);
  engine::DOScale(model, 1.0f, kKeepMoveDuration);
  const engine::Ref<CardController> self(*card);
  // The callback holds a Ref because the runner card may be destroyed before the tween ends. The
  // animator is disabled first so that it cannot turn the model again once the rotation is zeroed.
  engine::DOLocalRotate(model, {}, kKeepMoveDuration).OnComplete([self] {
    if (!self || !self->card) return;
    if (self->cardAnimator) self->cardAnimator->SetEnabled(false);
    self->card->transform().SetLocalEulerAngles({});
  });
  if (card->levelBoard) card->levelBoard->SetActive(false);
  co_await engine::WaitSeconds{kKeepSettleWait};
  if (engine::GameObject* kept = currentCardPlacement.get())
    if (engine::MeshRenderer* renderer = SlotRenderer(*kept)) renderer->materials.clear();
  if (!pickedCardData) co_return;
  const CardVariables& record = VariablesExtensions::GetCardType(*pickedCardData);
  // The loop ends after six levels or at the card's last one, whichever comes first: a page
  // starting at 6 with 10 levels covers 6 to 9.
  const int last = std::min(_linearPage + kLinearPageSize,
                            static_cast<int>(pickedCardData->cardLevelData.size()));
  for (int level = _linearPage; level < last; ++level)
    if (At(record.cardsUnlocked, level, false)) RefreshCopyCounts(*pickedCardData, level);
}

}  // namespace deckrunner
