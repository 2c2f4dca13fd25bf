#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

// A value the developer sets on the panel before pressing its control; its text is what the
// console action takes ("35c46a" for a colour, "250" for a whole number).
struct PanelField {
  enum class Kind { Colour, Whole, Number, Choice };
  std::string label;
  Kind kind = Kind::Whole;
  std::string value;
  // The bounds of a number's slider; the choices of a choice, as the action takes them, and as
  // the panel names them when that differs (a language's name for its number).
  double minimum = 0;
  double maximum = 0;
  std::vector<std::string> choices;
  std::vector<std::string> choiceLabels;
};

// One control of the developer panel. Pressing it runs a console action: `command` (an action and
// its fixed arguments), then the fields' values in order, then "on" or "off" for a switch. The
// panel thus does nothing a script's `console ...` cannot do.
struct PanelControl {
  enum class Kind { Button, Switch };
  std::string section;
  std::string label;
  std::string command;
  Kind kind = Kind::Button;
  std::vector<PanelField> fields;
  // A switch's state as the panel shows it: the last one it set, or its starting state.
  bool on = false;
};

// The developer panel's controls, in sections, registered by the code that owns their actions
// beside the console actions themselves.
class DeveloperPanel {
 public:
  // Replaces a control of the same section and label, keeping its place.
  static void Add(PanelControl control);
  static void Clear();
  static std::vector<PanelControl>& Controls();
  // The console line pressing the control runs (a switch as if it were turned to `on`).
  static std::string CommandLine(const PanelControl& control, bool on);
  // Presses the control: runs its line; a switch takes its new state only when the action ran.
  // False with the action's problem. The action may replace the controls (`control` is then gone).
  static bool Press(World& world, PanelControl& control, std::string& problem);
};

}  // namespace engine
