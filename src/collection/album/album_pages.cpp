/*
 * Draws the album's page and sets what each slot, lock and button on it shows. SetCharacterCards
 * draws one character from level 0, SetLinearPage the levels from the page number on. Both need
 * pickedCardData, have DescribePage work out the page, keep it in _page, pass it to DrawSlots and
 * then set the locks, the gem button, the counter and the page buttons. While the album is open,
 * DrawSlots also tells _artAhead what is on show and has the pages within one tap queued.
 */
#include <algorithm>
#include <memory>

#include "cards/card_helpers.h"
#include "cards/cards_manager.h"
#include "cards/looks/card_models.h"
#include "cards/looks/card_slots.h"
#include "cards/rarity.h"
#include "collection/album/collection_deck.h"
#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "services/analytics.h"
#include "shop/ui_gem_button.h"

namespace deckrunner {
namespace {

constexpr const char* kCopiesTag = "Child To Fetch";
constexpr const char* kSlotCard = "Slot Card";
constexpr float kSlotGlow = 0.5f;

// Without a manager the settings are read from a default one, so callers need no null check.
const GameManager& Game() {
  static const GameManager fallback;
  return GameManager::instance ? *GameManager::instance : fallback;
}

// An index outside the list gives the fallback. Callers rely on this for lists that are shorter
// than expected or not filled in at all.
template <class T>
T At(const std::vector<T>& list, int index, T fallback) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)]
                                                             : fallback;
}

// Gives null when the slot has no model child; DrawSlot then leaves the look alone.
engine::MeshRenderer* SlotRenderer(engine::GameObject& slot) {
  engine::Transform* model = slot.transform().Find(kSlotCard);
  return model ? card_models::RendererOf(model->gameObject()) : nullptr;
}

// The slot draws copies, so that its glow and frame leave the catalogue's materials alone.
MaterialList Instanced(const MaterialList& materials) {
  MaterialList copies;
  copies.reserve(materials.size());
  // Missing entries stay in place as null, because materials are picked by index, for example at
  // card_slots::kFrame.
  for (const engine::MaterialPtr& m : materials)
    copies.push_back(m ? std::make_shared<engine::Material>(*m) : nullptr);
  return copies;
}

// The colour frame of a level: its own when it has one for the colour, else the catalogue's.
engine::MaterialPtr ColorFrame(const CardLevelData& level, int levelIndex, int colorCode) {
  if (static_cast<int>(level.colorFrameMaterials.size()) > colorCode)
    return level.colorFrameMaterials[static_cast<std::size_t>(colorCode - 1)];
  const CardsManager* cards = CardsManager::instance.get();
  if (!cards) return nullptr;
  const auto perLevel =
      At(cards->cardMaterialDataPerLevel, levelIndex, CardsManager::CardMaterialData{});
  // Colour codes count from 1 for silver, so gold (2) reads entry 1. A level or colour beyond the
  // lists gives null, and DrawSlot then keeps the frame the level already has.
  return At(perLevel.colorFrames, colorCode - 1, engine::MaterialPtr{});
}

// A single copy gets no label, and 0 hides it for a level not owned. 1500 copies read "x1.5K".
void SetCopyLabels(engine::GameObject& slot, int copies) {
  const bool show = Game().duplicates_enabled && copies > 1;
  for (engine::GameObject* child : slot.transform().children()) {
    if (!child->CompareTag(kCopiesTag)) continue;
    child->SetActive(show);
    if (auto* text = child->GetComponent<engine::TextMesh>(); text && show)
      text->text = "x" + VariablesExtensions::Rounding(static_cast<float>(copies));
  }
}

CardDataPtr CatalogueCardOf(int type, int id) {
  const CardsManager* cards = CardsManager::instance.get();
  return cards ? cards->CardAt(type, id) : nullptr;
}

void ShowButton(const engine::Ref<engine::Button>& button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

}  // namespace

album::PageSettings CollectionDeck::Settings() const {
  const GameManager& game = Game();
  // The values are matched to the fields of PageSettings by position, and those are all of one
  // type, so two swapped values would not be noticed by the compiler.
  return {game.linear_progression, game.unlock_card_rv_availability,
          game.unlock_of_cards_rv_progressive, game.gems_hand_card_enabled};
}

// The result -1 stands both for a slot outside the page and for a slot that has no level.
int CollectionDeck::SlotLevel(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(_page.slots.size())) return -1;
  return _page.slots[static_cast<std::size_t>(slot)].level;
}

// The result is a slot, not a level: on page 6 a locked level 8 gives 2. It is -1 when no
// character is picked or nothing on the page is locked.
int CollectionDeck::GetFirstLockedCardOfPage(int linearPage) const {
  if (!pickedCardData) return -1;
  return album::FirstLockedSlotOfPage(VariablesExtensions::GetCardType(*pickedCardData), linearPage,
                                      static_cast<int>(pickedCardData->cardLevelData.size()));
}

void CollectionDeck::SetPageCharacter(CardDataPtr cardData) {
  if (!cardData) return;
  pickedCardData = std::move(cardData);
  // A rewarded unlock goes to pickedCardData at cardLevel, so a level chosen for the former
  // character must not carry over to this one.
  cardLevel = 0;
  if (!album::LevelOwned(VariablesExtensions::GetCardType(*pickedCardData), 0))
    isSelectable = false;
  SetCharacterCards();
}

// With linear progression this passes on to SetLinearPage, so callers such as SetPageCharacter
// work in both modes.
void CollectionDeck::SetCharacterCards() {
  if (!pickedCardData) return;
  const GameManager& game = Game();
  if (game.linear_progression) {
    SetLinearPage(pageNumber);
    return;
  }
  _page = album::DescribePage(*pickedCardData, VariablesExtensions::GetCardType(*pickedCardData), 0,
                              static_cast<int>(characterCards.size()), Settings());
  DrawSlots(_page);
  // DescribePage gives locks and the gem button to linear pages only, so here they are switched
  // off without asking the page.
  for (const auto& lock : cardsLocks)
    if (lock) lock->SetActive(false);
  if (heirloomGemUnlockButton) heirloomGemUnlockButton->gameObject().SetActive(false);
  if (game.playingState == PlayingState::Idle) CheckCharacterAvailablity(*pickedCardData);
  CardsCollectedCounter();
  RefreshNavigationButtons();
}

// The page number is the first level shown: with six slots, page 6 holds levels 6 to 11. A
// negative number is drawn as 0, while pageNumber itself stays as it is.
void CollectionDeck::SetLinearPage(int linearPage) {
  if (!pickedCardData) return;
  const GameManager& game = Game();
  _page = album::DescribePage(*pickedCardData, VariablesExtensions::GetCardType(*pickedCardData),
                              std::max(linearPage, 0), static_cast<int>(characterCards.size()),
                              Settings());
  DrawSlots(_page);
  // A lock that has no slot on the page is switched off, so the two lists may differ in length.
  for (std::size_t i = 0; i < cardsLocks.size(); ++i)
    if (cardsLocks[i]) cardsLocks[i]->SetActive(i < _page.slots.size() && _page.slots[i].lock);
  if (UIGemButton* gems = heirloomGemUnlockButton.get()) {
    gems->gameObject().SetActive(_page.gemButton);
    if (_page.gemButton) gems->SetCost(game.gems_hand_card_cost);
  }
  CardsCollectedCounter();
  RefreshNavigationButtons();
}

// Goes through the slot objects rather than the page's slots, so that objects the page does not
// use are hidden. Both callers have made sure that pickedCardData is set.
void CollectionDeck::DrawSlots(const album::PageState& page) {
  const GameManager& game = Game();
  for (std::size_t i = 0; i < characterCards.size(); ++i) {
    engine::GameObject* slot = characterCards[i].get();
    // A slot beyond the page gets a default state, whose level of -1 hides the slot, its button
    // and its label.
    const album::SlotState state = i < page.slots.size() ? page.slots[i] : album::SlotState{};
    ShowButton(At(cardsFreeUnlockButtons, static_cast<int>(i), engine::Ref<engine::Button>{}),
               state.unlockButton);
    SetRarityLabel(static_cast<int>(i), state);
    // The unlock button and the rarity label are objects of their own, so they are set even when
    // the slot object is missing.
    if (!slot) continue;
    slot->SetActive(state.level >= 0);
    if (state.level >= 0) {
      DrawSlot(*slot, *pickedCardData, state);
      if (isOpen)
        _artAhead.Shown(pickedCardData->cardLevelData[static_cast<std::size_t>(state.level)]);
    }
  }
  // A page drawn while the album is off screen shows nothing yet: the menu paints the page the
  // album opens on ahead instead.
  if (isOpen) {
    // PaintAhead compares this with the current frame and leaves the frame of a page draw alone.
    _pageDrawnFrame = world().time().frameCount;
    QueuePagesAhead();
  }
  // The multiplier scales the text only, and page.netWorth stays without it: 300 with a multiplier
  // of 10 reads "$3.0K".
  if (netWorthText)
    netWorthText->text = "$" + VariablesExtensions::Rounding(
                                   page.netWorth * static_cast<float>(game.game_values_multiplier));
}

// Gives a slot one of three looks: an owned level its own materials with its colour, the next
// level to unlock its own materials under a veil, any other level the locked ones. The level in
// state has to be a valid index of the card's levels, so hidden slots must not get here.
void CollectionDeck::DrawSlot(engine::GameObject& slot, const CardData& card,
                              const album::SlotState& state) {
  const GameManager& game = Game();
  const CardLevelData& level = card.cardLevelData[static_cast<std::size_t>(state.level)];
  engine::MeshRenderer* renderer = SlotRenderer(slot);
  if (!state.owned) {
    // The slot objects are used again from page to page, so a label left by an owned level has to
    // go.
    SetCopyLabels(slot, 0);
    if (!renderer) return;
    if (state.semiVisible) {
      MaterialList materials = Instanced(level.levelMaterials);
      // The veil goes after the level's own materials, which keep their indexes. It is shared and
      // not copied, as nothing here changes it.
      for (const engine::MaterialPtr& veil : cardSemiVisibleMaterials) materials.push_back(veil);
      renderer->materials = std::move(materials);
    } else {
      renderer->materials = Instanced(level.lockedLevelMaterials);
    }
    return;
  }
  // This is a member, so drawing a page leaves the colour of its last owned slot in it.
  cardColor = state.colorCode;
  SetCopyLabels(slot, state.copies);
  if (!renderer) return;
  MaterialList materials = Instanced(level.levelMaterials);
  if (game.linear_progression && cardColor > 0 && game.colored_card_frame_when_transforming &&
      static_cast<int>(materials.size()) > card_slots::kFrame)
    if (engine::MaterialPtr frame = ColorFrame(level, state.level, cardColor))
      materials[card_slots::kFrame] = std::make_shared<engine::Material>(*frame);
  // The backgrounds start at silver, so colour 1 takes entry 0; a plain level has no glow texture.
  const engine::TexturePtr glow =
      cardColor > 0 ? At(cardColorBackgrounds, cardColor - 1, engine::TexturePtr{}) : nullptr;
  // Plain levels are written too, with a white overlay and no glow, so the result does not depend
  // on what the copied material held.
  for (int m = card_slots::kBackground; m <= card_slots::kSheen; ++m) {
    engine::Material* material = At(materials, m, engine::MaterialPtr{}).get();
    if (!material) continue;
    material->SetColor("_OverlayColor",
                       cardColor > 0 ? engine::Color::Black() : engine::Color::White());
    material->SetTexture("_GlowTex", glow);
    material->SetFloat("_Glow", cardColor > 0 ? kSlotGlow : 0);
  }
  // The entry is emptied and not erased, so that the materials after it keep their indexes.
  if (game.linear_progression && game.card_background_simple &&
      static_cast<int>(materials.size()) > card_slots::kSheen)
    materials[card_slots::kSheen] = nullptr;
  renderer->materials = std::move(materials);
}

// Describes a page without showing it: _page and the scene stay as they are. With linear
// progression the page is the first level. Otherwise it numbers a character, which the caller has
// already looked up, so the levels start at 0.
std::vector<int> CollectionDeck::PageLevels(const CardData& card, int page) const {
  const bool linear = Game().linear_progression;
  const album::PageState state = album::DescribePage(
      card, VariablesExtensions::GetCardType(card), linear ? std::max(page, 0) : 0,
      static_cast<int>(characterCards.size()), Settings());
  std::vector<int> levels;
  for (const album::SlotState& slot : state.slots)
    if (slot.level >= 0 && slot.level < static_cast<int>(card.cardLevelData.size()))
      levels.push_back(slot.level);
  return levels;
}

// Replaces the queue with the pages within one tap of the current one. Paint works from the front,
// so the next page comes first, then the previous one, then the first pages of the other types.
void CollectionDeck::QueuePagesAhead() {
  _artAhead.Clear();
  if (!pickedCardData) return;
  const bool linear = Game().linear_progression;
  const int levels = static_cast<int>(pickedCardData->cardLevelData.size());
  const int characters =
      static_cast<int>(VariablesExtensions::SavedCardTypeList(pageTypeId).size());
  auto queue = [this](const CardDataPtr& card, int page) {
    if (!card) return;
    for (int level : PageLevels(*card, page))
      _artAhead.Queue(card->cardLevelData[static_cast<std::size_t>(level)]);
  };
  for (bool next : {true, false}) {
    const int page = album::FlippedPage(linear, next, pageNumber, levels, characters);
    // A flip that leads nowhere gives the same number back, as going back from page 0 does, and
    // the page on show needs no queueing. On character pages the number is also the character's ID
    // in the catalogue.
    if (page != pageNumber)
      queue(linear ? pickedCardData : CatalogueCardOf(pageTypeId, page), page);
  }
  // Linear pages have no type tabs to paint for; SetVariables switches them off.
  if (linear) return;
  // Then the first page of each other type, which its tab shows.
  for (int type = 0; type < static_cast<int>(categoryTabs.size()); ++type)
    if (type != pageTypeId) queue(CatalogueCardOf(type, 0), 0);
}

// Labels belong to slots by their order under collectionRarityText, so reordering those children
// moves the labels to other slots.
void CollectionDeck::SetRarityLabel(int slot, const album::SlotState& state) {
  engine::GameObject* holder = collectionRarityText.get();
  if (!holder) return;
  const auto& labels = holder->transform().children();
  if (slot >= static_cast<int>(labels.size())) return;
  engine::GameObject& label = *labels[static_cast<std::size_t>(slot)];
  const bool shown = Game().linear_progression && state.level >= 0;
  label.SetActive(shown);
  if (!shown) return;
  const std::string& rarity =
      pickedCardData->cardLevelData[static_cast<std::size_t>(state.level)].rarity;
  const int index = RRarity::Index(rarity);
  if (index < 0) return;
  if (auto* text = label.GetComponent<engine::TextMesh>()) {
    text->text = rarity;
    // The current colour is the fallback, so a rarity without a colour of its own leaves the text
    // as it is.
    text->color = At(cardRarityTextColor, index, text->color);
  }
}

void CollectionDeck::HideSelectButtons() {
  for (const auto& button : selectButtonTypes)
    if (button) button->SetActive(false);
}

// Offers one way to get the character: choosing it when any of its levels is owned, else buying it
// when stream money is on, else a video. All the buttons are hidden first, so a button from the
// former character cannot stay beside the new one.
void CollectionDeck::CheckCharacterAvailablity(const CardData& cardData) {
  const GameManager& game = Game();
  if (game.linear_progression) return;
  const CardVariables& record = VariablesExtensions::GetCardType(cardData);
  isSelectable = std::any_of(record.cardsUnlocked.begin(), record.cardsUnlocked.end(),
                             [](bool owned) { return owned; });
  auto button = [this](int i) {
    return At(selectButtonTypes, i, engine::Ref<engine::GameObject>{}).get();
  };
  HideSelectButtons();
  if (isSelectable) {
    if (engine::GameObject* choose = button(0)) {
      choose->SetActive(true);
      if (auto* face = choose->GetComponent<engine::Button>()) face->interactable = true;
    }
    if (selectButtonImage)
      selectButtonImage->sprite = At(selectButtonImages, 0, engine::SpritePtr{});
    return;
  }
  if (game.stream_unlock_money) {
    engine::GameObject* buy = button(2);
    if (!buy) return;
    buy->SetActive(true);
    const float price = cardData.cardInformation.streamPrice;
    // The money has to exceed the price: with exactly 500, a card at 500 cannot be bought.
    // SelectCharacterButton makes the same test, so the two must change together.
    const bool affordable = game.Currency() > price;
    if (auto* face = buy->GetComponent<engine::Button>()) face->interactable = affordable;
    if (auto* image = buy->GetComponent<engine::Image>())
      image->sprite = At(selectButtonImages, affordable ? 0 : 1, image->sprite);
    if (buyPriceText) buyPriceText->text = "BUY $" + VariablesExtensions::Rounding(price);
    return;
  }
  if (engine::GameObject* video = button(1)) video->SetActive(true);
  // This runs at each redraw of a locked character, so one visit to the page can report the offer
  // more than once.
  if (Analytics* analytics = Analytics::instance.get())
    analytics->SuggestRewardAdAnalytics("Locked Card Pick");
}

void CollectionDeck::RefreshNavigationButtons() {
  const album::Navigation shown = album::PageButtons(pageNumber, MaxPage());
  // With the coming-soon page enabled the last page still has something after it, so the next
  // button is left to ShowComingSoon.
  if (!Game().card_page_coming_soon_enabled)
    ShowButton(At(flippingPageButtons, 0, engine::Ref<engine::Button>{}), shown.next);
  ShowButton(At(flippingPageButtons, 1, engine::Ref<engine::Button>{}), shown.previous);
}

// Counts levels and not copies: a character with 3 of 10 levels owned reads "3/10" however many
// copies there are.
void CollectionDeck::CardsCollectedCounter() {
  if (!pickedCardData) return;
  if (characterNameText) characterNameText->text = pickedCardData->cardInformation.cardName;
  if (!cardsCollectedText) return;
  const CardVariables& record = VariablesExtensions::GetCardType(*pickedCardData);
  const int levels = static_cast<int>(pickedCardData->cardLevelData.size());
  int owned = 0;
  for (int level = 0; level < levels; ++level)
    if (album::LevelOwned(record, level)) ++owned;
  cardsCollectedText->text = std::to_string(owned) + "/" + std::to_string(levels);
}

}  // namespace deckrunner
