/*
 * Works out the tournament's fees, prizes, adverts, forced losses and tab texts from the settings
 * and progress in GameManager. Rounds are numbered 0 to 4 and index the tables here, while tabs
 * are numbered 1 to 5. No state is kept between calls, and only ShowsInterstitial writes to the
 * game.
 */
#include "battle/tournament_rules.h"

#include <array>

#include "core/game_manager.h"

namespace deckrunner::tournament_rules {
namespace {

constexpr std::array<std::string_view, kRounds> kNames = {"last 32", "last 16", "quarter",
                                                          "semi-final", "final"};
// With one battle level finished the base is 1000, so at a multiplier of 1 the prizes are 70, 130,
// 270, 530 and 1000.
constexpr std::array<float, kRounds> kPrizeShares = {0.07f, 0.13f, 0.27f, 0.53f, 1.0f};
constexpr float kFeePerBattle = 50;

float Base(const GameManager& game) {
  return (static_cast<float>(game.battlesLevelNo) * 1000 + 1000) * 0.5f;
}

bool InRange(int round) {
  return round >= 0 && round < kRounds;
}

// The round is used as an index unchecked, so callers must bring it into range first; the same
// holds for StageReward.
int StageFee(const GameManager& game, int round) {
  const std::array<int, kRounds> fees = {game.tournament_fee_lvl_1, game.tournament_fee_lvl_2,
                                         game.tournament_fee_lvl_3, game.tournament_fee_lvl_4,
                                         game.tournament_fee_lvl_5};
  return fees[static_cast<std::size_t>(round)];
}

int StageReward(const GameManager& game, int round) {
  const std::array<int, kRounds> rewards = {
      game.tournament_reward_lvl_1, game.tournament_reward_lvl_2, game.tournament_reward_lvl_3,
      game.tournament_reward_lvl_4, game.tournament_reward_lvl_5};
  return rewards[static_cast<std::size_t>(round)];
}

}  // namespace

std::string_view RoundName(int playerRound) {
  return InRange(playerRound) ? kNames[static_cast<std::size_t>(playerRound)] : std::string_view{};
}

float EntryFee(const GameManager& game, int playerRound) {
  if (game.tournament_progression)
    return static_cast<float>(StageFee(game, InRange(playerRound) ? playerRound : kFinalRound));
  return kFeePerBattle * static_cast<float>(game.battlesLevelNo + 1);
}

float RoundPrize(const GameManager& game, int round) {
  if (!InRange(round)) return 0;
  // Stage rewards are taken as configured, without the value multiplier.
  if (game.tournament_progression) return static_cast<float>(StageReward(game, round));
  return Base(game) * kPrizeShares[static_cast<std::size_t>(round)] *
         static_cast<float>(game.game_values_multiplier);
}

float Consolation(const GameManager& game, int round, float wonSoFar) {
  if (round <= 0) return Base(game) * kPrizeShares[0];
  if (!InRange(round) || round == kFinalRound) return wonSoFar;
  return wonSoFar + Base(game) * kPrizeShares[static_cast<std::size_t>(round)];
}

bool ShowsInterstitial(GameManager& game, int playerRound, float secondsSinceLastAd) {
  // Until the first tournament is finished, this setting allows one advert only, before the
  // semi-final.
  if (game.battlesLevelNo == 0 && game.first_tournament_is) return playerRound == 3;
  if (game.timer_tournament_is) {
    // The interval is stored even when the answer turns out to be no.
    game.interstitial_interval =
        static_cast<float>(game.levelNo < 10 ? game.is_timer_before_lvlten : game.is_timer__lvlten);
    return game.battle_interstitial && game.battlesLevelNo >= 2 &&
           secondsSinceLastAd >= game.interstitial_interval;
  }
  // A placement of 2 shows adverts before rounds 1 and 4, while 4 shows them before rounds 1 to 4.
  const int placement = game.tournament_is_placement;
  switch (playerRound) {
    case 1:
      return placement >= 2;
    case 2:
      return placement == 4;
    case 3:
      return placement != 2;
    case 4:
      return placement != 1;
    default:
      return false;
  }
}

bool IsForcedLossRound(const GameManager& game, int playerRound, std::string_view roundName,
                       bool hasRevived) {
  if (!game.tournament_fail_rate || hasRevived) return false;
  // The start level counts from 1: a setting of 3 applies once two battle levels are finished.
  // Only the semi-final and final get past this line, so "both" means those two.
  if (game.battlesLevelNo < game.tournament_fail_start_level - 1 || playerRound <= 2) return false;
  return game.tournament_fail_round == "both" || roundName == game.tournament_fail_round;
}

TabLook StageTab(int tabNumber, int levelNo, const std::map<int, int>& unlockLevels,
                 const std::string& tabName) {
  const auto found = unlockLevels.find(tabNumber);
  const int unlock = found == unlockLevels.end() ? 0 : found->second;
  TabLook look;
  look.locked = levelNo < unlock;
  look.text = look.locked ? "LOCKED" : tabName;
  if (tabNumber > 1) {
    const auto previous = unlockLevels.find(tabNumber - 1);
    const int before = previous == unlockLevels.end() ? 0 : previous->second;
    // Only the next stage to open names its level. With tab 2 at level 10 and tab 3 at 20, a
    // player at level 12 sees "UNLOCK AT LEVEL 20" on tab 3, but at level 5 it says "LOCKED".
    if (levelNo >= before && levelNo < unlock)
      look.text = "UNLOCK AT LEVEL " + std::to_string(unlock);
  }
  return look;
}

}  // namespace deckrunner::tournament_rules
