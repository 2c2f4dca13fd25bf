/*
 * Turns a reward type into its enumerator's name by using its number as an index into a table,
 * whose order must therefore follow the enum.
 */
#include "services/reward_video_type.h"

#include <array>

namespace deckrunner {

std::string_view RewardVideoTypeName(RewardVideoType type) {
  static constexpr std::array<std::string_view, kRewardVideoTypeCount> kNames = {
      "None",
      "FromButton",
      "ShopButtonValue",
      "ShopButtonResell",
      "SellMultiplier",
      "BattleCollect",
      "CharacterSelect",
      "UnlockCardLevel",
      "ClaimPackNewCharacter",
      "UnlockExtraBattleCard",
      "OpenSecondPack",
      "GetCofferKeys",
      "UnlockHandSkin",
      "UnlockCardBackSkin",
      "UpgradeGate",
      "StartRvStream",
      "TournamentRevive",
      "CardUpgrade",
  };
  // A negative number becomes a huge unsigned one, so the single comparison below rejects both
  // ends of the range.
  const auto index = static_cast<std::size_t>(type);
  return index < kNames.size() ? kNames[index] : "unknown";
}

}  // namespace deckrunner
