#pragma once

#include <filesystem>
#include <iosfwd>
#include <span>
#include <string_view>

namespace deckrunner {

// `deckrunner simulate ARGS`: checks the arguments, the variant files and the output folder (a
// mistake is one line on `errors` and exit code 2), plays the sessions with `program` and writes
// levels.csv, summary.csv and lab.json into the output folder. Returns 0 when every session
// finished, 1 when one failed, 130 when it was stopped (what was done is kept).
int RunLabCommand(std::span<const std::string_view> args, const std::filesystem::path& program,
                  std::ostream& out, std::ostream& errors, bool errorsOnTerminal);

}  // namespace deckrunner
