#pragma once

#include <cstdint>
#include <string_view>

namespace deckrunner {

// Which reward the current rewarded video pays. The numbers are stable: other parts of the game
// and logs refer to them.
enum class RewardVideoType : std::int32_t {
  None = 0,
  // No request uses it.
  FromButton = 1,
  ShopButtonValue = 2,
  ShopButtonResell = 3,
  SellMultiplier = 4,
  BattleCollect = 5,
  CharacterSelect = 6,
  UnlockCardLevel = 7,
  ClaimPackNewCharacter = 8,
  UnlockExtraBattleCard = 9,
  OpenSecondPack = 10,
  GetCofferKeys = 11,
  UnlockHandSkin = 12,
  UnlockCardBackSkin = 13,
  UpgradeGate = 14,
  StartRvStream = 15,
  TournamentRevive = 16,
  CardUpgrade = 17,
};

inline constexpr int kRewardVideoTypeCount = 18;

std::string_view RewardVideoTypeName(RewardVideoType type);

}  // namespace deckrunner
