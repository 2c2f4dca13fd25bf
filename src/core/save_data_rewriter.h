#pragma once

#include "platform/core/component.h"

namespace deckrunner {

// Developer tool: forces the level, money, keys and gems of the save file in the data folder.
// Use it while the game is not holding the save, or the next save writes the old values back.
class RSaveDataRewriter : public engine::Component {
 public:
  int _neededLevel = 1;
  float _neededMoney = 0;
  int _neededKeys = 0;
  int _neededDiamonds = 0;

  // Sets all four; does nothing when there is no save file.
  void RewriteSave();
  // Sets only the money.
  void RewriteMoney();
};

}  // namespace deckrunner
