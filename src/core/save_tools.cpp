/*
 * Runs the command line actions check, show and rewrite on a save file. RunSaveTool validates the
 * action and the number of arguments and passes on to one function per action. Check and Show read
 * through ReadForTool, while Rewrite parses all its options before RewriteSaveFile opens the file,
 * so a mistake in the last option leaves the file unchanged. Results go to out and problems to
 * err, and the return value is the exit code.
 */
#include "core/save_tools.h"

#include <cmath>
#include <optional>
#include <string>

#include "core/save_file.h"
#include "core/save_json.h"
#include "core/save_rewrite.h"
#include "core/xml_values.h"
#include "platform/script/quote.h"

namespace deckrunner {
namespace {

// Returned when the file is missing, cannot be read or used, or cannot be written; kUsageMistake
// means that the arguments were refused before the file was opened.
constexpr int kFileProblem = 1;
constexpr int kUsageMistake = 2;

constexpr std::string_view kUsage =
    "usage: deckrunner save check FILE\n"
    "       deckrunner save show FILE\n"
    "       deckrunner save rewrite FILE [--level N] [--money X] [--keys K] "
    "[--gems G]\n";

// Returns the exit code so that callers can report and leave in a single return statement.
int Usage(std::ostream& err, const std::string& problem) {
  err << "deckrunner save: " << problem << "\n" << kUsage;
  return kUsageMistake;
}

// Reads FILE for check and show; reports a missing or unreadable file, and the fields the game
// would not take from it.
std::optional<SaveData> ReadForTool(const std::string& file, std::ostream& err) {
  SaveFileRead read = ReadSaveFile(file);
  const std::string shown = engine::Escape(file);
  if (read.status == SaveFileStatus::Loaded) {
    // Damaged fields are only reported: the save still counts as readable, and check and show end
    // with 0.
    for (const std::string& field : read.damaged)
      err << shown << ": damaged field, the game uses its initial value: " << field << "\n";
    return std::move(read.data);
  }
  if (read.status == SaveFileStatus::Missing)
    err << shown << ": no such save file\n";
  else
    err << shown << ": cannot be read: " << read.error << "\n";
  return std::nullopt;
}

// Counts the entries of the four card lists; a kind of card added to SavedCards has to be added
// here and in OwnedCopies by hand.
std::size_t CardRecords(const SavedCards& c) {
  return c.savedBasketballCards.size() + c.savedPokemonCards.size() + c.savedMonsterCards.size() +
         c.savedLinearCards.size();
}

std::size_t OwnedCopies(const SavedCards& c) {
  return c.savedUnlockedBasketballCards.size() + c.savedUnlockedPokemonCards.size() +
         c.savedUnlockedMonsterCards.size() + c.savedUnlockedLinearCards.size();
}

int Check(const std::string& file, std::ostream& out, std::ostream& err) {
  auto save = ReadForTool(file, err);
  if (!save) return kFileProblem;
  const PlayerSaveData& p = save->playerSaveData;
  out << engine::Escape(file) << ": readable save " << engine::Quote(save->saveName) << ": level "
      << p.levelNo << ", " << p.totalLevelAttempts << " runs, currency "
      << FormatXmlFloat(p.currency) << ", gems " << p.gems << ", keys " << p.keysOwned << ", "
      << CardRecords(save->savedCards) << " card records, " << OwnedCopies(save->savedCards)
      << " owned copies, " << save->battleCount << " battles\n";
  return 0;
}

int Show(const std::string& file, std::ostream& out, std::ostream& err) {
  auto save = ReadForTool(file, err);
  if (!save) return kFileProblem;
  // Text from a file edited in another encoding is shown with replacement characters.
  out << SaveToJson(*save).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
      << "\n";
  return 0;
}

int Rewrite(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  // args starts at FILE, and RunSaveTool has made sure that it is there.
  const std::string file(args[0]);
  SaveRewrite rewrite;
  for (std::size_t i = 1; i < args.size(); ++i) {
    // "--level 5" or "--level=5", as on the game's own command line.
    std::string option(args[i]);
    std::optional<std::string> value;
    // For "--money=12.5" the sign is at index 7, so the value becomes "12.5" and the option
    // "--money". An empty value, as in "--level=", still counts as given, so the next argument is
    // not taken in its place.
    if (auto equals = option.find('='); option.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = option.substr(equals + 1);
      option.erase(equals);
    }
    if (option != "--level" && option != "--money" && option != "--keys" && option != "--gems")
      return Usage(err, "unknown option " + engine::Quote(option) + " for rewrite");
    if (!value) {
      if (i + 1 >= args.size()) return Usage(err, option + " needs a value");
      // The next argument is taken whatever it looks like, so "--keys -1" reaches the range check
      // below instead of being refused as an unknown option. Advancing i keeps the loop from
      // reading the value as an option.
      value = std::string(args[++i]);
    }
    // The optionals themselves record what was given, so "--level 5 --level=6" is caught although
    // the two are written differently.
    const bool given = option == "--level"   ? rewrite.levelNo.has_value()
                       : option == "--money" ? rewrite.currency.has_value()
                       : option == "--keys"  ? rewrite.keysOwned.has_value()
                                             : rewrite.gems.has_value();
    if (given) return Usage(err, option + " may be given once");
    if (option == "--money") {
      auto money = ParseXmlFloat(*value);
      // The finite check is needed beside the comparison, because NaN < 0 is false and infinity is
      // not below 0.
      if (!money || !std::isfinite(*money) || *money < 0)
        return Usage(err, "--money takes a number of 0 or more, not " + engine::Quote(*value));
      // -0 is 0 to a player; the file would show "-0".
      rewrite.currency = *money == 0 ? 0.0f : *money;
      continue;
    }
    auto number = ParseXmlInt(*value);
    // Levels are accepted from 1, keys and gems from 0.
    const int lowest = option == "--level" ? 1 : 0;
    if (!number || *number < lowest)
      return Usage(err, option + " takes a whole number of " + std::to_string(lowest) +
                            " or more, not " + engine::Quote(*value));
    (option == "--level"  ? rewrite.levelNo
     : option == "--keys" ? rewrite.keysOwned
                          : rewrite.gems) = *number;
  }
  // Without any option the rewrite would change no value but still replace the file and its
  // backup.
  if (!rewrite.levelNo && !rewrite.currency && !rewrite.keysOwned && !rewrite.gems)
    return Usage(err, "rewrite needs at least one of --level, --money, --keys, --gems");

  RewriteResult result = RewriteSaveFile(file, rewrite);
  if (result.status != RewriteStatus::Rewritten) {
    err << result.message << "\n";
    return kFileProblem;
  }
  out << result.message << "\n";
  return 0;
}

}  // namespace

int RunSaveTool(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return Usage(err, "say what to do: check, show or rewrite");
  const std::string_view action = args[0];
  if (action == "--help" || action == "-h") {
    out << kUsage;
    return 0;
  }
  // The action is checked before the argument count, so a mistyped action is named as such even
  // when FILE is missing too.
  if (action != "check" && action != "show" && action != "rewrite")
    return Usage(err, "unknown action " + engine::Quote(action));
  if (args.size() < 2) return Usage(err, std::string(action) + " needs a FILE");
  if (action != "rewrite" && args.size() > 2)
    return Usage(err, std::string(action) + " takes one FILE");
  const std::string file(args[1]);
  if (action == "check") return Check(file, out, err);
  if (action == "show") return Show(file, out, err);
  // Drops the action: "rewrite FILE --level 5" arrives in Rewrite as "FILE --level 5".
  return Rewrite(args.subspan(1), out, err);
}

}  // namespace deckrunner
