/*
 * Loads the runner card's tuning file and turns it into a `RunnerCardTuning`, or into one error
 * that names the place and the problem. `LoadRunnerCardTuning` reads and parses the text, then
 * `Read` walks the document through `Place`, which pairs a JSON value with its path. The first
 * failed check throws `TuningFailure`, which ends the walk and is caught in the loader, so a
 * half-filled tuning is not handed out.
 */
#include "runner/card/runner_card_tuning.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/storage/file_io.h"
#include "platform/storage/json_input.h"

namespace deckrunner {
namespace {

using nlohmann::json;

constexpr const char* kFileName = "runner/card.json";
// 16 MiB, that is 16,777,216 bytes.
constexpr std::size_t kMaxFileBytes = 16u << 20;
// Course levels 0 to 6 of the first card take their value from the list.
constexpr std::size_t kFirstCardCourseLevels = 7;
// Linear progression rotates through five evolution colours.
constexpr std::size_t kEvolutionColours = 5;
// Like the counts above, a minimum: a longer list passes, a shorter one is refused, so readers may
// index 0 to 2.
constexpr std::size_t kGateColours = 3;
constexpr std::size_t kPriceTagColours = 3;

struct TuningFailure {
  CardContentError error;
};

// A bound as a designer writes it: 60, 0.5.
std::string Shown(float value) {
  // Whole bounds go through an integer because a stream would write 1e9 as "1e+09"; this way the
  // message says 1000000000.
  if (value == std::floor(value)) return std::to_string(static_cast<long long>(value));
  std::ostringstream text;
  text << value;
  return text.str();
}

// One place in the file with checked readers; every reader names the place it rejects.
class Place {
 public:
  // Only a pointer to the value is kept, so the parsed document must outlive each `Place` made
  // from it.
  Place(std::string path, const json& value) : path_(std::move(path)), value_(&value) {}

  // Never returns, which lets the readers below use the value straight after their checks. The
  // document's root has an empty path and is reported as "(top level)".
  [[noreturn]] void Fail(const std::string& problem) const {
    throw TuningFailure{{kFileName, path_.empty() ? "(top level)" : path_, problem}};
  }

  // A missing key is reported under its own full path, such as "popupColors.gain", not under the
  // object that lacks it.
  Place Field(const std::string& key) const {
    if (!value_->is_object()) Fail("must be an object");
    auto it = value_->find(key);
    if (it == value_->end()) Place(Join(key), *value_).Fail("is missing");
    return Place(Join(key), *it);
  }

  // Refuses unknown keys, so a misspelt name is reported as such instead of being passed over. A
  // new field must be added to the caller's list as well as read.
  void OnlyFields(std::initializer_list<std::string_view> known) const {
    if (!value_->is_object()) Fail("must be an object");
    for (const auto& [key, v] : value_->items()) {
      bool found = false;
      for (auto k : known) found = found || k == key;
      if (!found) Place(Join(key), v).Fail("is not a known field");
    }
  }

  // Entries carry their index in the path, so a bad third colour is reported as
  // "priceTagColors[2]".
  std::vector<Place> Items(std::size_t atLeast) const {
    if (!value_->is_array()) Fail("must be a list");
    if (value_->size() < atLeast)
      Fail("must hold at least " + std::to_string(atLeast) + " entries");
    std::vector<Place> out;
    for (std::size_t i = 0; i < value_->size(); ++i)
      out.emplace_back(path_ + "[" + std::to_string(i) + "]", (*value_)[i]);
    return out;
  }

  float Number(float low, float high) const {
    if (!value_->is_number()) Fail("must be a number");
    // Compared as a double, before narrowing: with an upper bound of 60, 60.00000001 is refused
    // although it would round to 60 as a float. Both bounds are themselves allowed.
    const double d = value_->get<double>();
    if (!std::isfinite(d) || d < low || d > high)
      Fail("must be between " + Shown(low) + " and " + Shown(high));
    return static_cast<float>(d);
  }

  int Whole(int low, int high) const {
    if (!value_->is_number_integer()) Fail("must be a whole number");
    // Read in 64 bits so that the range check sees the real number; 4294967297 cut to 32 bits
    // first would pass as 1.
    const auto v = value_->get<std::int64_t>();
    if (v < low || v > high)
      Fail("must be between " + std::to_string(low) + " and " + std::to_string(high));
    return static_cast<int>(v);
  }

  std::string Text() const {
    if (!value_->is_string()) Fail("must be a text");
    return value_->get<std::string>();
  }

  // "#rrggbb" or "#rrggbbaa".
  engine::Color Colour() const {
    const std::string text = Text();
    // The shape is checked in full first, so `stoi` below only meets pairs of hex digits and
    // cannot throw.
    const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                        text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!shaped) Fail("must be a colour written #rrggbb or #rrggbbaa");
    // Two hex digits become 0 to 1: "#ff8000" gives 1, 128/255 (about 0.502) and 0, with alpha 1
    // as no fourth pair is there.
    auto channel = [&](std::size_t at) {
      return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
    };
    return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
  }

 private:
  std::string Join(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

  std::string path_;
  const json* value_;
};

std::vector<float> Numbers(const Place& list, std::size_t atLeast, float low, float high) {
  std::vector<float> out;
  for (const Place& item : list.Items(atLeast)) out.push_back(item.Number(low, high));
  return out;
}

std::vector<int> Levels(const Place& list) {
  std::vector<int> out;
  // A target of level 0 would aim a course at the level every card starts with.
  for (const Place& item : list.Items(1)) out.push_back(item.Whole(1, 1000));
  return out;
}

std::vector<engine::Color> Colours(const Place& list, std::size_t atLeast) {
  std::vector<engine::Color> out;
  for (const Place& item : list.Items(atLeast)) out.push_back(item.Colour());
  return out;
}

// Names must match exactly, capitals included: "linear" is refused, and the message lists the
// accepted names from the same table.
engine::Ease EaseNamed(const Place& place) {
  using engine::Ease;
  static constexpr std::array<std::pair<std::string_view, Ease>, 10> kEases = {{
      {"Linear", Ease::Linear},
      {"InSine", Ease::InSine},
      {"OutSine", Ease::OutSine},
      {"InOutSine", Ease::InOutSine},
      {"InQuad", Ease::InQuad},
      {"OutQuad", Ease::OutQuad},
      {"InOutQuad", Ease::InOutQuad},
      {"InCubic", Ease::InCubic},
      {"OutCubic", Ease::OutCubic},
      {"InOutCubic", Ease::InOutCubic},
  }};
  const std::string name = place.Text();
  for (const auto& [text, ease] : kEases)
    if (text == name) return ease;
  std::string known;
  for (const auto& [text, ease] : kEases) known += (known.empty() ? "" : ", ") + std::string(text);
  place.Fail("must be one of " + known);
}

// Every field is required, so the defaults in `RunnerCardTuning` do not fill in for a missing one.
// Unknown keys are checked before anything is read: a misspelt field is therefore reported as
// unknown rather than as missing.
RunnerCardTuning Read(const json& document) {
  const Place top("", document);
  top.OnlyFields({"startCourseProgression", "animalCourseCardOutcomeLevel",
                  "rarityCourseCardOutcomeLevel", "mixCourseCardOutcomeLevel", "priceTagColors",
                  "popupColors", "upgradingParticlesColors", "colorUpgradingParticlesColors",
                  "cardColorChangeDuration", "cardColorChangeEase"});
  RunnerCardTuning tuning;
  // Each value must lie between 1 and 1e9, so 0 is refused.
  tuning.startCourseProgression =
      Numbers(top.Field("startCourseProgression"), kFirstCardCourseLevels, 1, 1e9f);
  tuning.animalCourseCardOutcomeLevel = Levels(top.Field("animalCourseCardOutcomeLevel"));
  tuning.rarityCourseCardOutcomeLevel = Levels(top.Field("rarityCourseCardOutcomeLevel"));
  tuning.mixCourseCardOutcomeLevel = Levels(top.Field("mixCourseCardOutcomeLevel"));
  tuning.priceTagColors = Colours(top.Field("priceTagColors"), kPriceTagColours);
  const Place popup = top.Field("popupColors");
  popup.OnlyFields({"gain", "loss"});
  tuning.popupGainColor = popup.Field("gain").Colour();
  tuning.popupLossColor = popup.Field("loss").Colour();
  tuning.upgradingParticlesColors =
      Colours(top.Field("upgradingParticlesColors"), kEvolutionColours);
  tuning.colorUpgradingParticlesColors =
      Colours(top.Field("colorUpgradingParticlesColors"), kGateColours);
  tuning.cardColorChangeDuration = top.Field("cardColorChangeDuration").Number(0, 60);
  tuning.cardColorChangeEase = EaseNamed(top.Field("cardColorChangeEase"));
  return tuning;
}

}  // namespace

// Returns with either `content` or `error` set. File and syntax problems are reported at "(file)",
// since no path inside the document exists yet.
RunnerCardTuningLoad LoadRunnerCardTuning(const std::filesystem::path& assetsDir) {
  RunnerCardTuningLoad load;
  // Only a regular file of a sensible size is read: a pipe or a device never stalls start-up.
  std::string text;
  std::string problem;
  if (!engine::ReadRegularFile(assetsDir / kFileName, kMaxFileBytes, text, problem)) {
    load.error = CardContentError{kFileName, "(file)", "cannot be read: " + problem};
    return load;
  }
  engine::JsonInputError parseError;
  std::optional<json> parsed = engine::ParseJsonInput(text, parseError);
  if (!parsed) {
    load.error =
        CardContentError{kFileName, "(file)", "is not valid JSON: " + parseError.Message()};
    return load;
  }
  const json& document = *parsed;
  try {
    // `Read` finishes before the shared object is made, so after a throw `content` is still null
    // and the load tests false.
    load.content = std::make_shared<const RunnerCardTuning>(Read(document));
  } catch (const TuningFailure& failure) {
    load.error = failure.error;
  }
  return load;
}

}  // namespace deckrunner
