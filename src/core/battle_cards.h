#pragma once

#include <memory>

namespace deckrunner {

class CardData;

// One card chosen for the next battle, kept in GameManager::battleCards. Its battle power is a
// rule of the card catalogue and lives with the card helpers.
struct BattleCards {
  std::shared_ptr<CardData> cardData;
  int cardType = 0;
  int cardId = 0;
  int cardLevel = 0;
  // Copies of this card level the player owns.
  int cardAmount = 0;
};

}  // namespace deckrunner
