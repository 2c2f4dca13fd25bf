#pragma once

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace deckrunner {

// One player's one level in the balance lab, as the player made of code reported it.
struct LabRow {
  std::string variant;
  int player = 0;
  int level = 0;
  // Game seconds of the whole level: the run, the end of the level and the screens after it.
  double seconds = 0;
  // The card at the end zone.
  double cardValue = 0;
  int cardLevel = 0;
  // "kept", "sold", "upgraded" or empty when no choice was made.
  std::string choice;
  // "won", "lost" or empty without a fight.
  std::string fight;
  // After the level.
  double money = 0;
  int gems = 0;
  int keys = 0;
  int packsOpened = 0;
  int cardsOwned = 0;
  // Counted over the player's whole install, so they only grow from level to level.
  int interstitials = 0;
  int rewardedVideos = 0;
  int battlesWon = 0;
  int battlesLost = 0;
};

// The row of one autoplay level line; nothing when the line is not one.
std::optional<LabRow> RowFromAutoplayLine(const std::string& line, const std::string& variant,
                                          int player);

// The CSV columns in order, and the rows in the same order (RFC 4180 quoting).
std::string LabCsvHeader();
std::string LabCsvLine(const LabRow& row);

// The numbers a summary gives quartiles of, by column name.
struct LabMeasure {
  const char* name;
  double (*value)(const LabRow&);
};
const std::vector<LabMeasure>& LabMeasures();

// Per variant and level: the number of players who got there, the share who sold the card, and
// the first quartile, median and third quartile of every measure (columns NAME_q1, NAME_median,
// NAME_q3), plus `minutesPlayed`: the game minutes a player had played by the end of that level.
// Variants come in the order given, levels in rising order.
void WriteLabSummary(std::ostream& out, const std::vector<LabRow>& rows,
                     const std::vector<std::string>& variants);

}  // namespace deckrunner
