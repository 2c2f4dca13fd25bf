/*
 * Connects catalogue cards to the player's save: a card's type number picks a list in the active
 * save and its ID picks the record in that list. The private lookups return null when something is
 * missing, and the public ones turn that null into a blank static scratch object, so callers
 * always get a reference. SaveCard changes the record, the owned-copy list and the total together
 * and then writes the save, while Power reads the catalogue and, under linear progression, the
 * record.
 */
#include "cards/card_helpers.h"

#include <string>

#include "cards/card_context.h"
#include "cards/card_hooks.h"
#include "cards/rarity.h"
#include "platform/core/log.h"
#include "platform/services/services.h"

namespace deckrunner {
namespace {

// The case numbers are the CardType values and must agree with those in StoredUnlocked, or a
// card's record and its owned copies would land under different types.
std::vector<CardVariables>* StoredList(int cardType) {
  SaveData* save = card_context::ActiveSave();
  if (!save) return nullptr;
  SavedCards& cards = save->savedCards;
  switch (cardType) {
    case 0:
      return &cards.savedBasketballCards;
    case 1:
      return &cards.savedPokemonCards;
    case 2:
      return &cards.savedMonsterCards;
    case 3:
      return &cards.savedLinearCards;
    default:
      return nullptr;
  }
}

std::vector<UnlockedCards>* StoredUnlocked(int cardType) {
  SaveData* save = card_context::ActiveSave();
  if (!save) return nullptr;
  SavedCards& cards = save->savedCards;
  switch (cardType) {
    case 0:
      return &cards.savedUnlockedBasketballCards;
    case 1:
      return &cards.savedUnlockedPokemonCards;
    case 2:
      return &cards.savedUnlockedMonsterCards;
    case 3:
      return &cards.savedUnlockedLinearCards;
    default:
      return nullptr;
  }
}

// Finds the record by position, not by comparing its cardId, so the saved list must keep the
// catalogue's order. With 5 records, ID 4 is the last one found and ID 5 gives null. The pointer
// is into the vector and does not survive a reallocation of it.
CardVariables* StoredRecord(const CardData& card) {
  auto* list = StoredList(static_cast<int>(card.cardInformation.cardType));
  const int id = card.cardInformation.ID;
  if (!list || id < 0 || id >= static_cast<int>(list->size())) return nullptr;
  return &(*list)[static_cast<std::size_t>(id)];
}

// Grows the per-level arrays of a record to the card's level count, as the start-up repair does.
void FitToLevels(CardVariables& record, std::size_t levels) {
  // Only grows: a record with 2 entries for a card of 4 levels keeps both and gains two unowned
  // ones, and a longer record is left alone.
  if (record.cardsUnlocked.size() < levels) record.cardsUnlocked.resize(levels, false);
  if (record.cardAmount.size() < levels) record.cardAmount.resize(levels, 0);
  if (record.cardColor.size() < levels) record.cardColor.resize(levels, 0);
}

void Track(CardMissionObjective objective) {
  if (const auto& track = CardsHooks().trackMission) track(objective);
}

}  // namespace

std::vector<CardVariables>& VariablesExtensions::SavedCardTypeList(int cardType) {
  if (auto* list = StoredList(cardType)) return *list;
  // One scratch list serves every failed lookup and is emptied each time, so a later failure also
  // clears what an earlier caller still refers to.
  static std::vector<CardVariables> scratch;
  scratch.clear();
  return scratch;
}

std::vector<UnlockedCards>& VariablesExtensions::UnlockedCardType(int cardType) {
  if (auto* list = StoredUnlocked(cardType)) return *list;
  static std::vector<UnlockedCards> scratch;
  scratch.clear();
  return scratch;
}

std::vector<CardVariables>& VariablesExtensions::GetSavedCardTypeList(
    const CardData& savedCardData) {
  return SavedCardTypeList(static_cast<int>(savedCardData.cardInformation.cardType));
}

std::vector<UnlockedCards>& VariablesExtensions::GetUnlockedCardType(
    const CardData& savedCardData) {
  return UnlockedCardType(static_cast<int>(savedCardData.cardInformation.cardType));
}

bool VariablesExtensions::HasStoredRecord(const CardData& cardData) {
  return StoredRecord(cardData) != nullptr;
}

// Use HasStoredRecord first where a blank record must not be mistaken for a real one, since the
// reference alone does not tell them apart.
CardVariables& VariablesExtensions::GetCardType(const CardData& savedCardData) {
  if (CardVariables* record = StoredRecord(savedCardData)) return *record;
  static CardVariables scratch;
  scratch = CardVariables{};
  if (card_context::ActiveSave())
    engine::Log::Warning("Cards: no saved record for card " +
                         std::to_string(savedCardData.cardInformation.ID) + " of type " +
                         std::to_string(static_cast<int>(savedCardData.cardInformation.cardType)));
  return scratch;
}

void VariablesExtensions::SaveCard(const CardData& cardData, int cardLevel) {
  const std::size_t levels = cardData.cardLevelData.size();
  CardVariables* record = StoredRecord(cardData);
  // Checked before anything changes, so a refused level reaches neither the missions nor the total
  // nor the file.
  if (!record || cardLevel < 0 || static_cast<std::size_t>(cardLevel) >= levels) {
    engine::Log::Warning("Cards: cannot save level " + std::to_string(cardLevel) + " of \"" +
                         cardData.cardInformation.cardName + "\"; the collection is unchanged");
    return;
  }
  // Must come before the indexing below, as a record saved when the card had fewer levels may be
  // too short.
  FitToLevels(*record, levels);
  const auto level = static_cast<std::size_t>(cardLevel);
  const bool owned = record->cardsUnlocked[level];
  if (card_context::Game().duplicates_enabled || !owned) {
    if (!owned) {
      record->cardsUnlocked[level] = true;
      if (const auto& analytics = CardsHooks().cardAnalytics) analytics("CardUnlock", cardLevel);
    }
    record->cardAmount[level] += 1;
    // This grows the owned-copy list, not the list that holds the record, so the record pointer
    // stays valid.
    GetUnlockedCardType(cardData).push_back(
        {static_cast<int>(cardData.cardInformation.cardType), record->cardId, cardLevel});
  }
  Track(CardMissionObjective::CharacterStreamCompleting);
  Track(CardMissionObjective::CardCollection);
  const std::string& rarity = cardData.cardLevelData[level].rarity;
  if (rarity == RRarity::legendary) Track(CardMissionObjective::LegendaryCardCollection);
  if (rarity == RRarity::heirloom) Track(CardMissionObjective::HeirloomCardCollection);
  // Grows even when an owned level is skipped with duplicates off, so it can exceed the number of
  // owned-copy entries.
  if (SaveData* save = card_context::ActiveSave()) save->cardsOwnedAmount += 1;
  card_context::WriteSave();
}

void VariablesExtensions::HapticFeedback(engine::HapticPattern preset) {
  engine::Services::Haptics().Play(preset);
}

int VariablesExtensions::Power(BattleCards& battleCards) {
  const CardData* card = battleCards.cardData.get();
  if (!card || card->cardLevelData.empty()) return 0;
  const GameManager& game = card_context::Game();
  const int version = game.battle_version;
  const bool firstBattle =
      game.battlesLevelNo == 0 && game.duplicates_enabled &&
      (version == 1 || version == 2 || (version == 3 && game.tournament_tutorial));
  // Done before the range check, so card 1 at level 7 counts as level 0 here instead of being
  // rejected. The caller's battle card keeps the new values.
  if (firstBattle && battleCards.cardId <= 1) {
    battleCards.cardId = 0;
    battleCards.cardLevel = 0;
  }
  if (battleCards.cardLevel < 0 ||
      battleCards.cardLevel >= static_cast<int>(card->cardLevelData.size())) {
    engine::Log::Warning("Cards: a battle card has level " + std::to_string(battleCards.cardLevel) +
                         ", which \"" + card->cardInformation.cardName +
                         "\" does not have; its power is 0");
    return 0;
  }
  const auto level = static_cast<std::size_t>(battleCards.cardLevel);
  int power = card->cardLevelData[level].cardPower;
  if (game.linear_progression) {
    const CardVariables& record = GetCardType(*card);
    // A level beyond a short record adds nothing; otherwise a cardPower of 40 with a saved colour
    // of 2 gives 42.
    if (level < record.cardColor.size()) power += record.cardColor[level];
  }
  return power;
}

}  // namespace deckrunner
