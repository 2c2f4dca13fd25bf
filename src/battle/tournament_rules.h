#pragma once

#include <map>
#include <string>
#include <string_view>

namespace deckrunner {

class GameManager;

// The rules of the knock-out tournament that do not depend on its screens: the round names, the
// entry fee, the prizes and consolations, the interstitial between rounds, the forced-loss
// rounds and what a stage tab says.
namespace tournament_rules {

inline constexpr int kRounds = 5;
inline constexpr int kFinalRound = kRounds - 1;

// "last 32", "last 16", "quarter", "semi-final", "final"; empty outside 0 to 4.
std::string_view RoundName(int playerRound);

// The fee to enter at `playerRound`: the stage's fee with progression, else 50 per battle
// finished plus 50.
float EntryFee(const GameManager& game, int playerRound);
// The prize of winning round `round`: the stage reward with progression, else a share of
// (1000 per battle finished + 1000) / 2 that grows each round, times the value multiplier;
// 0 outside 0 to 4.
float RoundPrize(const GameManager& game, int round);
// What a single-run tournament pays after losing round `round`, on top of `wonSoFar` (the prize
// of the last round won): a small share of the same base, growing each round. Losing the final
// pays the semi-final's prize and the final's consolation share as well.
float Consolation(const GameManager& game, int round, float wonSoFar);

// Whether the interstitial shows before the next round; `playerRound` is the round about to be
// played. `secondsSinceLastAd` is the pacing timer. Sets game.interstitial_interval when the timer
// rule applies.
bool ShowsInterstitial(GameManager& game, int playerRound, float secondsSinceLastAd);

// Whether the round about to be played is a forced loss: two strong computer cards.
bool IsForcedLossRound(const GameManager& game, int playerRound, std::string_view roundName,
                       bool hasRevived);

// What a stage tab shows.
struct TabLook {
  bool locked = false;
  std::string text;
};
// Tab `tabNumber` (1 to 5) at `levelNo`, with the unlock levels `unlockLevels` (tab number to
// level) and its own name `tabName`.
TabLook StageTab(int tabNumber, int levelNo, const std::map<int, int>& unlockLevels,
                 const std::string& tabName);

}  // namespace tournament_rules
}  // namespace deckrunner
