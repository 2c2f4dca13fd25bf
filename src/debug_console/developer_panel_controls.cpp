/*
 * Fills the developer panel with its controls, section by section. Small helpers build PanelField
 * values for the inputs, Button and Switch wrap them with a section, a label and a command text,
 * and DeveloperPanel::Add receives the result. A control therefore knows an action only by its
 * command word, and nothing here calls the action itself. Starting values are written out as
 * literals and are not read from the running game.
 */
#include "debug_console/developer_panel_controls.h"

#include <string>
#include <utility>
#include <vector>

#include "cards/card_enums.h"
#include "localization/language_table.h"
#include "platform/script/developer_panel.h"

namespace deckrunner {
namespace {

using engine::DeveloperPanel;
using engine::PanelControl;
using engine::PanelField;

// The colour is written as six hex digits with no prefix, such as "5a8ee8". The zero range and the
// two empty lists only fill members that this kind of field leaves alone.
PanelField Colour(std::string label, std::string rgb) {
  return {std::move(label), PanelField::Kind::Colour, std::move(rgb), 0, 0, {}, {}};
}

// The start value travels as text while its bounds are numbers. It is not checked against them, so
// a caller must pass a value between minimum and maximum.
PanelField Whole(std::string label, int value, int minimum, int maximum) {
  return {std::move(label),
          PanelField::Kind::Whole,
          std::to_string(value),
          double(minimum),
          double(maximum),
          {},
          {}};
}

PanelField Choice(std::string label, std::vector<std::string> choices,
                  std::vector<std::string> labels = {}) {
  // Copied out before `choices` is moved into the field below. An empty list gives an empty start
  // value, since front() on an empty vector is undefined.
  std::string first = choices.empty() ? std::string() : choices.front();
  return {std::move(label),   PanelField::Kind::Choice, std::move(first), 0, 0,
          std::move(choices), std::move(labels)};
}

// Choices "0" to "count - 1", named by `name`.
template <typename Name>
PanelField Numbered(std::string label, int count, Name name) {
  // The index is the value and the name is only its label, so in the pack list "Legendary" stands
  // for the value "2". `name` is called for 0 to count - 1 and must answer for each of them.
  std::vector<std::string> numbers, names;
  for (int i = 0; i < count; ++i) {
    numbers.push_back(std::to_string(i));
    names.emplace_back(name(i));
  }
  return Choice(std::move(label), std::move(numbers), std::move(names));
}

void Button(std::string section, std::string label, std::string command,
            std::vector<PanelField> fields = {}) {
  DeveloperPanel::Add({std::move(section), std::move(label), std::move(command),
                       PanelControl::Kind::Button, std::move(fields), false});
}

void Switch(std::string section, std::string label, std::string command, bool on,
            std::vector<PanelField> fields = {}) {
  DeveloperPanel::Add({std::move(section), std::move(label), std::move(command),
                       PanelControl::Kind::Switch, std::move(fields), on});
}

std::vector<std::string> ThemeNames() {
  static const char* const names[] = {"Buildings", "Clouds", "Forest", "Sea",  "Lava",
                                      "Desert",    "Bamboo", "Snow",   "Clear"};
  // Stops the build when the number of themes changes without this list following. It checks the
  // count only, so the order still has to be kept by hand.
  static_assert(std::size(names) == kEnvironmentTypeCount);
  return {std::begin(names), std::end(names)};
}

}  // namespace

void RegisterDeveloperPanelControls() {
  // Without this, a second call would add every control again beside the first set.
  DeveloperPanel::Clear();
  Button("Card and money", "Card up", "card up");
  Button("Card and money", "Card down", "card down");
  Button("Card and money", "Add money", "money", {Whole("Amount", 1000, 0, 1000000)});
  // Built by hand because no helper makes a Number field: it starts at 1 and runs from 0 to 10.
  Button("Card and money", "Set speed", "speed",
         {{"Time scale", PanelField::Kind::Number, "1", 0, 10, {}, {}}});

  Switch("Camera", "Free camera", "creative-camera", false);

  Button("Colours", "Set sky", "sky",
         {Colour("Top", "5a8ee8"), Colour("Bottom", "f0d9c0"), Colour("Fog", "c8d6ee")});
  Button("Colours", "Set platform", "platform", {Colour("Platform", "4a4f5c")});
  Button("Colours", "Set gates", "gates", {Colour("Good", "35c46a"), Colour("Bad", "f2605a")});
  Button("Colours", "Set theme", "theme",
         {Choice("Theme", ThemeNames()), Choice("Change", {"fixed", "auto"})});

  Button("Level", "Restart level", "restart");
  Button("Level", "Wipe save", "wipe-save");
  // The range matches the numbers SpawnCourse accepts. Course 3 becomes the label "Course 3" with
  // the command "course 3".
  for (int course = 1; course <= 5; ++course)
    Button("Level", "Course " + std::to_string(course), "course " + std::to_string(course));
  Button(
      "Level", "Open pack", "open-pack",
      {Numbered(
           "Pack", 4,
           [](int type) {
             // Indexed without a check, so the count of 4 given to Numbered must equal the length
             // of this table.
             static const char* const names[] = {"Any", "Below Legendary", "Legendary", "Heirloom"};
             return names[type];
           }),
       Whole("Cards", 3, 1, 10), Whole("Highest level", 5, 1, 10)});

  // These three start on, like the matching panel flags of KestrowConsoleAccess, so the switches
  // agree with a console that has just been made.
  Switch("Interface", "Money panel", "ui currency", true);
  Switch("Interface", "Settings button", "ui settings", true);
  Switch("Interface", "Play panels", "ui playing", true);
  Button("Interface", "Switch orientation", "orientation");
  Switch("Interface", "Gesture hint", "hint", false, {Numbered("Gesture", 5, [](int phase) {
           static const char* const names[] = {"Swipe up", "Swipe right", "Tap tap", "Hold",
                                               "Hold or tap"};
           return names[phase];
         })});
  Button("Interface", "Set language", "language",
         {Numbered("Language", kLanguageCount, [](int id) { return LanguageName(id); })});

  Button("Services", "Set network", "network", {Choice("Network", {"on", "off", "carrier"})});
  Switch("Services", "Privacy region", "gdpr", false);
  Button("Services", "Set review", "review",
         {Choice("Review", {"ok", "fail-request", "fail-launch"})});
  Switch("Services", "Window focus", "focus", true);
  Switch("Services", "Paused", "pause", false);
}

}  // namespace deckrunner
