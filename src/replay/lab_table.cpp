/*
 * Converts autoplay output into lab rows, rows into CSV lines, and a whole set of rows into
 * quartiles per variant and level. Reading is lenient about missing values but strict about what
 * counts as a level line. The list of measures drives both the summary's header and its values, so
 * a measure added there appears in both. The row CSV has no such link: its header and its line
 * function must be changed together.
 */
#include "replay/lab_table.h"

#include <charconv>
#include <map>
#include <ostream>

#include "replay/quantiles.h"

namespace deckrunner {
namespace {

// Shortest text that reads back as the same double. It ignores the locale, so a decimal comma can
// never split a CSV field.
std::string Number(double value) {
  char text[64];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::string("0");
}

// A field in double quotes when it holds a comma, a quote or a line break.
std::string Field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    // A quote inside a quoted field is doubled: a"b is written as "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// A key that is missing or holds something other than a number counts as 0, so a line that lacks
// some values still gives a full row.
double NumberOf(const nlohmann::json& line, const char* key) {
  auto it = line.find(key);
  return it != line.end() && it->is_number() ? it->get<double>() : 0.0;
}

int WholeOf(const nlohmann::json& line, const char* key) {
  // Drops the fraction, so 3.9 becomes 3; the value must fit an int.
  return static_cast<int>(NumberOf(line, key));
}

std::string TextOf(const nlohmann::json& line, const char* key) {
  auto it = line.find(key);
  return it != line.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::optional<LabRow> RowFromAutoplayLine(const std::string& line, const std::string& variant,
                                          int player) {
  // With exceptions turned off, malformed text gives a discarded value, which is not an object and
  // so fails the next test. Log text among the level lines is thus skipped without an error.
  nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
  if (!j.is_object() || !j.contains("level") || !j["level"].is_number()) return std::nullopt;
  LabRow row;
  row.variant = variant;
  row.player = player;
  row.level = WholeOf(j, "level");
  // `playSeconds` wins whenever the key is present; `seconds` is read only without it.
  row.seconds = j.contains("playSeconds") ? NumberOf(j, "playSeconds") : NumberOf(j, "seconds");
  row.cardValue = NumberOf(j, "cardValue");
  row.cardLevel = WholeOf(j, "cardLevel");
  row.choice = TextOf(j, "choice");
  row.fight = TextOf(j, "fight");
  row.money = NumberOf(j, "money");
  row.gems = WholeOf(j, "gems");
  row.keys = WholeOf(j, "keys");
  row.packsOpened = WholeOf(j, "packsOpened");
  row.cardsOwned = WholeOf(j, "cardsOwned");
  row.interstitials = WholeOf(j, "interstitials");
  row.rewardedVideos = WholeOf(j, "rewardedVideos");
  row.battlesWon = WholeOf(j, "battlesWon");
  row.battlesLost = WholeOf(j, "battlesLost");
  return row;
}

std::string LabCsvHeader() {
  return "variant,player,level,seconds,cardValue,cardLevel,choice,fight,money,gems,keys,"
         "packsOpened,cardsOwned,interstitials,rewardedVideos,battlesWon,battlesLost";
}

std::string LabCsvLine(const LabRow& r) {
  std::string line = Field(r.variant);
  // The order must match LabCsvHeader. Only the text columns need Field, as the numbers hold no
  // commas or quotes.
  for (const std::string& field :
       {std::to_string(r.player), std::to_string(r.level), Number(r.seconds), Number(r.cardValue),
        std::to_string(r.cardLevel), Field(r.choice), Field(r.fight), Number(r.money),
        std::to_string(r.gems), std::to_string(r.keys), std::to_string(r.packsOpened),
        std::to_string(r.cardsOwned), std::to_string(r.interstitials),
        std::to_string(r.rewardedVideos), std::to_string(r.battlesWon),
        std::to_string(r.battlesLost)})
    line += "," + field;
  return line;
}

const std::vector<LabMeasure>& LabMeasures() {
  // Built on the first call and shared afterwards. The lambdas capture nothing, which lets them
  // convert to the plain function pointers of LabMeasure.
  static const std::vector<LabMeasure> measures = {
      {"seconds", [](const LabRow& r) { return r.seconds; }},
      {"cardValue", [](const LabRow& r) { return r.cardValue; }},
      {"cardLevel", [](const LabRow& r) { return static_cast<double>(r.cardLevel); }},
      {"money", [](const LabRow& r) { return r.money; }},
      {"gems", [](const LabRow& r) { return static_cast<double>(r.gems); }},
      {"keys", [](const LabRow& r) { return static_cast<double>(r.keys); }},
      {"packsOpened", [](const LabRow& r) { return static_cast<double>(r.packsOpened); }},
      {"cardsOwned", [](const LabRow& r) { return static_cast<double>(r.cardsOwned); }},
      {"interstitials", [](const LabRow& r) { return static_cast<double>(r.interstitials); }},
      {"rewardedVideos", [](const LabRow& r) { return static_cast<double>(r.rewardedVideos); }},
      {"battlesWon", [](const LabRow& r) { return static_cast<double>(r.battlesWon); }},
      {"battlesLost", [](const LabRow& r) { return static_cast<double>(r.battlesLost); }},
  };
  return measures;
}

void WriteLabSummary(std::ostream& out, const std::vector<LabRow>& rows,
                     const std::vector<std::string>& variants) {
  out << "variant,level,players,soldShare";
  std::vector<std::string> names;
  for (const LabMeasure& m : LabMeasures()) names.emplace_back(m.name);
  // Not a LabMeasure, because it depends on a player's earlier levels and not on one row alone. It
  // comes last here and its values are written last below.
  names.emplace_back("minutesPlayed");
  for (const std::string& name : names)
    out << "," << name << "_q1," << name << "_median," << name << "_q3";
  out << "\n";
  for (const std::string& variant : variants) {
    // Each player's rows by level, so the minutes played add up in level order.
    std::map<int, std::map<int, const LabRow*>> byPlayer;
    // The maps hold pointers into `rows`, not copies. If a player has two rows for one level, the
    // later one replaces the earlier, so nobody is counted twice.
    for (const LabRow& r : rows)
      if (r.variant == variant) byPlayer[r.player][r.level] = &r;
    // Turns the grouping round, from levels per player to players per level, and pairs each row
    // with the minutes played so far: levels of 90 and 30 seconds give 1.5 and then 2.
    std::map<int, std::vector<std::pair<const LabRow*, double>>> byLevel;
    for (const auto& [player, levels] : byPlayer) {
      double seconds = 0;
      for (const auto& [level, row] : levels) {
        seconds += row->seconds;
        byLevel[level].emplace_back(row, seconds / 60.0);
      }
    }
    // A level is listed only if some player has a row for it, so `entries` is not empty and the
    // division below is sound. With 3 sales among 12 players the share is 0.25.
    for (const auto& [level, entries] : byLevel) {
      int sold = 0;
      for (const auto& entry : entries) sold += entry.first->choice == "sold" ? 1 : 0;
      out << Field(variant) << "," << level << "," << entries.size() << ","
          << Number(static_cast<double>(sold) / static_cast<double>(entries.size()));
      auto quartiles = [&](const std::vector<double>& values) {
        out << "," << Number(Quantile(values, 0.25)) << "," << Number(Quantile(values, 0.5)) << ","
            << Number(Quantile(values, 0.75));
      };
      // Walks the same list as the header did, which keeps values under their names.
      for (const LabMeasure& m : LabMeasures()) {
        std::vector<double> values;
        for (const auto& entry : entries) values.push_back(m.value(*entry.first));
        quartiles(values);
      }
      std::vector<double> minutes;
      for (const auto& entry : entries) minutes.push_back(entry.second);
      quartiles(minutes);
      out << "\n";
    }
  }
}

}  // namespace deckrunner
