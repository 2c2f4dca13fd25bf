/*
 * Holds the panel's controls in one shared list. A press becomes a line of text, which
 * ConsoleCommands runs. Adding or clearing controls can invalidate references to the list's
 * elements, so none should be kept across such a call.
 */
#include "platform/script/developer_panel.h"

#include <algorithm>

#include "platform/script/console_commands.h"

namespace engine {

std::vector<PanelControl>& DeveloperPanel::Controls() {
  static std::vector<PanelControl> controls;
  return controls;
}

void DeveloperPanel::Add(PanelControl control) {
  auto& controls = Controls();
  auto same = std::find_if(controls.begin(), controls.end(), [&](const PanelControl& c) {
    return c.section == control.section && c.label == control.label;
  });
  if (same != controls.end())
    *same = std::move(control);
  else
    controls.push_back(std::move(control));
}

void DeveloperPanel::Clear() {
  Controls().clear();
}

// A switch that is off, with command "fog" and one field "250", is pressed with on true and gives
// "fog 250 on". Run splits the line at blanks, so a value holding a space arrives as two
// arguments.
std::string DeveloperPanel::CommandLine(const PanelControl& control, bool on) {
  std::string line = control.command;
  for (const PanelField& field : control.fields) line += " " + field.value;
  if (control.kind == PanelControl::Kind::Switch) line += on ? " on" : " off";
  return line;
}

bool DeveloperPanel::Press(World& world, PanelControl& control, std::string& problem) {
  const bool on = control.kind == PanelControl::Kind::Switch ? !control.on : control.on;
  // The action may register the controls again: the control is found anew once it has run.
  const std::string section = control.section, label = control.label;
  if (!ConsoleCommands::Run(world, CommandLine(control, on), problem)) return false;
  for (PanelControl& c : Controls())
    if (c.section == section && c.label == label) c.on = on;
  return true;
}

}  // namespace engine
