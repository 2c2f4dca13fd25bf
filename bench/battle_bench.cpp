// Card battles by the battle rules alone, between hands drawn as the game draws them: the
// player's hand from a random collection of the card catalogue (shuffled, with the merge pair
// arranged, or led by the three strongest picks), the computer's cards against the player's
// card at the same position. The player plays as the autoplayer does: merges a pair, then the
// strongest card that wins, else the weakest. Reports the player's win rate by battle version
// and by tournament round (with the late-round forced losses switched on), and the battles per
// second of logic.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "battle/battle_rules.h"
#include "battle/tournament_rules.h"
#include "cards/rarity.h"
#include "core/game_manager.h"
#include "platform/core/random.h"

namespace {

using namespace deckrunner;

// A catalogue like the game's: four card types of eight characters, eight levels each, powers
// rising with the level and a little with the character.
std::vector<std::vector<CardDataPtr>> Catalogue() {
  std::vector<std::vector<CardDataPtr>> types(4);
  for (int t = 0; t < 4; ++t)
    for (int id = 0; id < 8; ++id) {
      auto card = std::make_shared<CardData>();
      card->cardInformation.cardType = static_cast<CardType>(t);
      card->cardInformation.ID = id;
      for (int l = 0; l < 8; ++l) {
        CardLevelData level;
        level.cardLevel = l;
        level.cardPower = 5 + l * 12 + id * 2;
        level.rarity = std::string(RRarity::all[static_cast<std::size_t>(std::min(l * 6 / 8, 5))]);
        card->cardLevelData.push_back(level);
      }
      types[static_cast<std::size_t>(t)].push_back(card);
    }
  return types;
}

struct Card {
  int id, level, power;
};

int PowerOf(const std::vector<CardDataPtr>& type, const UnlockedCards& entry) {
  return type[static_cast<std::size_t>(entry.cardId)]
      ->cardLevelData[static_cast<std::size_t>(entry.cardLevel)]
      .cardPower;
}

// One battle; true when the player wins it.
bool PlayBattle(const std::vector<std::vector<CardDataPtr>>& catalogue, int battleVersion,
                bool forcedLoss) {
  const auto& type = catalogue[0];
  std::vector<UnlockedCards> pile;
  const int owned = engine::Random::Range(6, 20);
  for (int i = 0; i < owned; ++i)
    pile.push_back({0, engine::Random::Range(0, 8), engine::Random::Range(0, 4)});
  std::vector<BattleCards> picks;
  if (battleVersion != 1) picks = battle_rules::StrongestOwned(pile, catalogue);
  battle_rules::ShufflePile(pile);
  bool paired = false;
  std::vector<Card> hand;
  for (int d = 0; d < battle_rules::kStartingCardsCount; ++d) {
    const auto entry =
        battle_rules::ChoosePlayerEntry(pile, d, picks, battleVersion, false, paired);
    hand.push_back({entry->cardId, entry->cardLevel, PowerOf(type, *entry)});
  }
  int dealt = battle_rules::kStartingCardsCount;
  const int strongAt = engine::Random::Range(0, 2);
  std::vector<int> rivals;
  for (int i = 0; i < battle_rules::kStartingCardsCount; ++i)
    rivals.push_back(
        battle_rules::DrawNpcCard(type, hand[static_cast<std::size_t>(i)].power,
                                  battle_rules::IsStrongNpcPosition(i, strongAt, forcedLoss))
            ->cardPower);
  // Merge every pair while one is left.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < hand.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < hand.size() && !merged; ++j)
        if (hand[i].id == hand[j].id && hand[i].level == hand[j].level &&
            battle_rules::CanMergeUp(hand[i].level, 8, "Common")) {
          hand[i].level += 1;
          hand[i].power = type[static_cast<std::size_t>(hand[i].id)]
                              ->cardLevelData[static_cast<std::size_t>(hand[i].level)]
                              .cardPower;
          const auto entry =
              battle_rules::ChoosePlayerEntry(pile, dealt++, picks, battleVersion, false, paired);
          hand[j] = {entry->cardId, entry->cardLevel, PowerOf(type, *entry)};
          merged = true;
        }
  }
  int wins = 0;
  int losses = 0;
  for (int rival : rivals) {
    auto best = hand.end();
    auto weakest = hand.begin();
    for (auto it = hand.begin(); it != hand.end(); ++it) {
      if (it->power >= rival && (best == hand.end() || it->power > best->power)) best = it;
      if (it->power < weakest->power) weakest = it;
    }
    auto played = best != hand.end() ? best : weakest;
    (battle_rules::PlayerWinsRound(played->power, rival) ? wins : losses) += 1;
    hand.erase(played);
  }
  return battle_rules::PlayerWinsBattle(wins, losses);
}

void Battles(benchmark::State& state) {
  const auto catalogue = Catalogue();
  const int version = static_cast<int>(state.range(0));
  engine::Random::Seed(20261225);
  GameManager game;
  game.tournament_fail_rate = true;
  game.tournament_fail_round = "both";
  constexpr int kBattles = 10000;
  std::int64_t won = 0;
  std::int64_t played = 0;
  std::vector<std::int64_t> roundWins(5, 0);
  for (auto _ : state) {
    for (int b = 0; b < kBattles; ++b) {
      const int round = b % tournament_rules::kRounds;
      const bool forced =
          version == 3 && tournament_rules::IsForcedLossRound(
                              game, round, tournament_rules::RoundName(round), false);
      const bool win = PlayBattle(catalogue, version, forced);
      won += win;
      if (version == 3 && win) roundWins[static_cast<std::size_t>(round)] += 1;
      benchmark::DoNotOptimize(win);
    }
    played += kBattles;
  }
  state.SetItemsProcessed(played);
  state.counters["win_rate"] = static_cast<double>(won) / static_cast<double>(played);
  if (version == 3)
    for (int r = 0; r < 5; ++r)
      state.counters["round" + std::to_string(r) + "_win_rate"] =
          static_cast<double>(roundWins[static_cast<std::size_t>(r)]) * 5 /
          static_cast<double>(played);
}

BENCHMARK(Battles)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
