/*
 * Finds a game setting by its field name and parses text into it. VisitTunableSettings passes each
 * field with its real type, so overload resolution picks the Read that fits; Read returns a
 * problem or nothing, and writes to the field only on success.
 */
#include "core/tunable_setting_input.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include "core/game_manager.h"
#include "core/game_manager_settings.h"
#include "platform/script/quote.h"

namespace deckrunner {
namespace {

// The number must take up the whole text: "12" passes, while "12x", " 12", "+12" and "" fail, as
// does a value out of Number's range.
template <class Number>
bool ReadWhole(std::string_view text, Number& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

std::optional<std::string> Read(std::string_view text, bool& out) {
  if (text == "true" || text == "1") {
    out = true;
  } else if (text == "false" || text == "0") {
    out = false;
  } else {
    return "needs true or false";
  }
  return std::nullopt;
}

std::optional<std::string> Read(std::string_view text, int& out) {
  int value = 0;
  if (!ReadWhole(text, value)) return "needs a whole number";
  out = value;
  return std::nullopt;
}

template <class Real>
requires std::is_floating_point_v<Real> std::optional<std::string> Read(std::string_view text,
                                                                        Real& out) {
  Real value = 0;
  // from_chars also accepts "inf" and "nan", hence the separate check.
  if (!ReadWhole(text, value) || !std::isfinite(value)) return "needs a finite number";
  out = value;
  return std::nullopt;
}

std::optional<std::string> Read(std::string_view text, std::string& out) {
  out = std::string(text);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> SetTunableSetting(GameManager& game, std::string_view name,
                                             std::string_view text) {
  bool found = false;
  std::optional<std::string> problem;
  VisitTunableSettings(game, [&](const char* field, auto& value) {
    // The visit runs on after a match, so the remaining fields are passed over here.
    if (found || name != field) return;
    found = true;
    problem = Read(text, value);
  });
  if (!found) return engine::Quote(name) + " is not a game setting";
  if (problem) return std::string(name) + " " + *problem + ", got " + engine::Quote(text);
  return std::nullopt;
}

std::vector<std::string> TunableSettingNames() {
  std::vector<std::string> names;
  // Only the field names are used, so a default game will do.
  const GameManager defaults;
  VisitTunableSettings(defaults,
                       [&names](const char* field, const auto&) { names.emplace_back(field); });
  return names;
}

}  // namespace deckrunner
