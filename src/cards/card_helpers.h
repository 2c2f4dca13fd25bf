#pragma once

#include <string>
#include <vector>

#include "cards/card_data.h"
#include "cards/card_enums.h"
#include "core/battle_cards.h"
#include "core/save_data.h"
#include "platform/services/haptics.h"

namespace deckrunner {

// Shared card operations: the short number format of every money and value label, the lookups
// from a catalogue card to its saved record and lists, the one operation that adds a card copy
// to the collection, the draws that packs and prizes use, haptic feedback and the battle power
// of a chosen card.
//
// The lookups return the live records of the loaded save; changes through them are written by
// the next save. A lookup that cannot find a stored record (no save loaded, a type outside the
// four, a card beyond its saved list) returns a blank scratch record or list that is not stored
// anywhere, so nothing is corrupted; the problem is logged.
class VariablesExtensions {
 public:
  using BattleCards = deckrunner::BattleCards;

  // Short text of a number: under 1000 in size a whole number; then one decimal with K, M, B or
  // T. Not a number (and an infinity) gives an empty text.
  static std::string Rounding(float roundingValues);

  static CardVariables& GetCardType(const CardData& savedCardData);
  static std::vector<CardVariables>& GetSavedCardTypeList(const CardData& savedCardData);
  static std::vector<UnlockedCards>& GetUnlockedCardType(const CardData& savedCardData);
  // The same by type number.
  static std::vector<CardVariables>& SavedCardTypeList(int cardType);
  static std::vector<UnlockedCards>& UnlockedCardType(int cardType);
  // True when the saved record of the card really is in the save.
  static bool HasStoredRecord(const CardData& cardData);

  // Adds one copy of a card level: with duplicates on, or when the level is not owned yet, the
  // level is owned, counted once more and gains an owned-copy entry; in every case the daily
  // missions hear of it, the save's cardsOwnedAmount grows and the save is written. A level the
  // card does not have is ignored.
  static void SaveCard(const CardData& cardData, int cardLevel);

  // The first card level in a fixed order that the player does not own and that passes the
  // filter; when there is none, a duplicate. Does not change the collection.
  static CardDataPtr SetNewPackCard(PackCardType packCardType, int maxLevel, bool& isNewCard,
                                    int& cardType, int& cardId, int& cardLevel, float& cardPrice);
  // One of the owned copies of the runner card's type, drawn at random (the first copy while the
  // first pack of a battle_version 2 or 3 game is opened).
  static CardDataPtr SetDuplicatePackCard(int& cardType, int& cardId, int& cardLevel,
                                          float& cardPrice);

  // Plays a preset of the haptics service; the service's switch decides whether it is felt.
  static void HapticFeedback(engine::HapticPattern preset);

  // The battle power of a chosen card. In a player's first battle a card 0 or 1 counts as card 0
  // at level 0, and the record is rewritten so; under linear progression the level's saved
  // colour is added.
  static int Power(BattleCards& battleCards);
};

}  // namespace deckrunner
