/*
 * Loads the numbers of the end-of-level fight from JSON and checks them before the game can use
 * them. LoadEolFightTuning reads and parses the text, then Read builds the tuning field by field.
 * The first broken rule throws a Failure, which the loader catches and returns as its error, so
 * the caller gets either complete content or an error, never half a tuning. ApplyFightTuning is a
 * separate step that copies the values to the runner card.
 */
#include "end_of_level/eol_fight_tuning.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/storage/file_io.h"
#include "platform/storage/json_input.h"
#include "runner/card/card_controller.h"

namespace deckrunner {
namespace {

using nlohmann::json;

constexpr const char* kFileName = "end_of_level/fight.json";
// A file larger than this is not a tuning file.
constexpr std::size_t kMaxFileSize = 1u << 20;

// Carries a finished error from deep inside Read up to LoadEolFightTuning, its only handler. It
// does not derive from std::exception, so a handler for that type would not catch it.
struct Failure {
  CardContentError error;
};

[[noreturn]] void Fail(const std::string& entry, const std::string& problem) {
  throw Failure{{kFileName, entry, problem}};
}

// A missing key is an error; the defaults in EolFightTuning never stand in for it.
const json& Field(const json& top, const char* key) {
  auto it = top.find(key);
  if (it == top.end()) Fail(key, "is missing");
  return *it;
}

// A bound as a designer writes it: 5, 0.05.
std::string Shown(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

float Number(const json& value, const std::string& entry, float low, float high) {
  if (!value.is_number()) Fail(entry, "must be a number");
  const double d = value.get<double>();
  // The range is tested on the double before it is narrowed, so a value such as 1e300 is refused
  // and never reaches the conversion to float.
  if (!std::isfinite(d) || d < low || d > high)
    Fail(entry, "must be between " + Shown(low) + " and " + Shown(high));
  return static_cast<float>(d);
}

// The limit applies in both directions to each part, and the error names the part: a y of 12 in
// cardFightPosition, whose limit is 10, is reported as cardFightPosition[1].
engine::Vec3 Vector(const json& value, const std::string& entry, float limit) {
  if (!value.is_array() || value.size() != 3) Fail(entry, "must be a list of three numbers");
  return {Number(value[0], entry + "[0]", -limit, limit),
          Number(value[1], entry + "[1]", -limit, limit),
          Number(value[2], entry + "[2]", -limit, limit)};
}

EolFightTuning Read(const json& top) {
  if (!top.is_object()) Fail("(top level)", "must be an object");
  static constexpr std::string_view kKnown[] = {"fightInputRate", "cardFightPosition",
                                                "cardFightEulers", "fightingCardPosition",
                                                "eolMultiplierHitForceLevels"};
  // Runs before the fields are read, so a misspelt key is reported under its own name and not as a
  // missing field. A new field has to be added to kKnown as well as read below.
  for (const auto& [key, value] : top.items()) {
    bool known = false;
    for (std::string_view k : kKnown) known = known || k == key;
    if (!known) Fail(key, "is not a known field");
  }
  EolFightTuning tuning;
  // A rate of zero would let every frame strike; the enemy strikes every two of these.
  tuning.fightInputRate = Number(Field(top, "fightInputRate"), "fightInputRate", 0.05f, 5);
  tuning.cardFightPosition = Vector(Field(top, "cardFightPosition"), "cardFightPosition", 10);
  tuning.cardFightEulers = Vector(Field(top, "cardFightEulers"), "cardFightEulers", 360);
  tuning.fightingCardPosition =
      Vector(Field(top, "fightingCardPosition"), "fightingCardPosition", 20);
  const json& forces = Field(top, "eolMultiplierHitForceLevels");
  // Without a launch the beaten enemy would never reach the platforms.
  if (!forces.is_array() || forces.empty())
    Fail("eolMultiplierHitForceLevels", "must be a list of at least one launch velocity");
  for (std::size_t i = 0; i < forces.size(); ++i) {
    const std::string entry = "eolMultiplierHitForceLevels[" + std::to_string(i) + "]";
    const engine::Vec3 force = Vector(forces[i], entry, 200);
    // Zero is refused too, so z ends up above 0 and no higher than 200.
    if (force.z <= 0) Fail(entry, "must launch the enemy forwards (z above 0)");
    tuning.eolMultiplierHitForceLevels.push_back(force);
  }
  return tuning;
}

}  // namespace

// The fifth value, fightingCardPosition, is not copied here: the field of that name belongs to
// EolController, which places the enemy with it.
void ApplyFightTuning(CardController& card, const EolFightTuning& tuning) {
  card.fightInputRate = tuning.fightInputRate;
  card.cardFightPosition = tuning.cardFightPosition;
  card.cardFightEulers = tuning.cardFightEulers;
  card.eolMultiplierHitForceLevels = tuning.eolMultiplierHitForceLevels;
}

EolFightTuningLoad LoadEolFightTuning(const std::filesystem::path& assetsDir) {
  EolFightTuningLoad load;
  // Only a regular file of a sensible size is read: a pipe or a device never stalls start-up.
  std::string text;
  std::string problem;
  if (!engine::ReadRegularFile(assetsDir / kFileName, kMaxFileSize, text, problem)) {
    load.error = CardContentError{kFileName, "(file)", "cannot be read: " + problem};
    return load;
  }
  engine::JsonInputError parseError;
  const std::optional<json> document = engine::ParseJsonInput(text, parseError);
  if (!document) {
    load.error =
        CardContentError{kFileName, "(file)", "is not valid JSON: " + parseError.Message()};
    return load;
  }
  try {
    // Content is assigned only after Read has returned, so a failure leaves it empty and the
    // result tests false.
    load.content = std::make_shared<const EolFightTuning>(Read(*document));
  } catch (const Failure& failure) {
    load.error = failure.error;
  }
  return load;
}

}  // namespace deckrunner
