/*
 * Lays out the panel's window from DeveloperPanel's list of controls, anew each frame as ImGui
 * expects. Field values live as text in the controls: EditField parses the text, shows a fitting
 * widget and writes text back only when the user changed it. A press goes to
 * DeveloperPanel::Press, and its command line or its problem is kept in outcome_ across frames.
 * Along the way rects_ collects where the widgets landed, so it holds only what the last Draw
 * reached.
 */
#include "platform/sdl/developer_panel_view.h"

#include <imgui.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/script/developer_panel.h"

namespace engine {
namespace {

// Reads six hex digits without a prefix: "ff8000" gives 255, 128 and 0, thus 1.0, about 0.502 and
// 0. Text that does not start with a hex digit leaves value at 0, which is black.
void ReadColour(const std::string& text, float rgb[3]) {
  unsigned value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value, 16);
  rgb[0] = static_cast<float>((value >> 16) & 0xff) / 255.0f;
  rgb[1] = static_cast<float>((value >> 8) & 0xff) / 255.0f;
  rgb[2] = static_cast<float>(value & 0xff) / 255.0f;
}

// The inverse of ReadColour: 0.502 * 255 rounds to 128 and prints as "80". Clamping keeps each
// channel to two digits, so the six digits and the terminator fit the buffer.
std::string ColourText(const float rgb[3]) {
  char text[8];
  auto channel = [](float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  std::snprintf(text, sizeof text, "%02x%02x%02x", channel(rgb[0]), channel(rgb[1]),
                channel(rgb[2]));
  return text;
}

// Gives 0 when the text does not start with a number; from_chars ignores the locale, so the
// decimal sign is a point everywhere.
double ReadNumber(const std::string& text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Edits one field; ImGui tells widgets apart by their labels, so the control's label is part of
// the hidden identifier.
void EditField(PanelField& field, const std::string& control) {
  const std::string id = field.label + "##" + control;
  switch (field.kind) {
    case PanelField::Kind::Colour: {
      float rgb[3];
      ReadColour(field.value, rgb);
      if (ImGui::ColorEdit3(id.c_str(), rgb, ImGuiColorEditFlags_NoInputs))
        field.value = ColourText(rgb);
      break;
    }
    case PanelField::Kind::Whole: {
      int value = static_cast<int>(ReadNumber(field.value));
      if (ImGui::InputInt(id.c_str(), &value)) {
        // InputInt also takes typed numbers and has no range of its own, so the limits are applied
        // here.
        value = std::clamp(value, static_cast<int>(field.minimum), static_cast<int>(field.maximum));
        field.value = std::to_string(value);
      }
      break;
    }
    case PanelField::Kind::Number: {
      float value = static_cast<float>(ReadNumber(field.value));
      if (ImGui::SliderFloat(id.c_str(), &value, static_cast<float>(field.minimum),
                             static_cast<float>(field.maximum), "%.2f")) {
        char text[32];
        // "%g" drops trailing zeros, so 0.5 is stored as "0.5" and 2 as "2".
        std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
        field.value = text;
      }
      break;
    }
    case PanelField::Kind::Choice: {
      // A choice without a label of its own is shown by its value.
      auto shown = [&field](std::size_t i) {
        return i < field.choiceLabels.size() ? field.choiceLabels[i] : field.choices[i];
      };
      // When the value is not among the choices this equals choices.size(); the preview then shows
      // the raw value and no entry is marked.
      std::size_t current = static_cast<std::size_t>(
          std::find(field.choices.begin(), field.choices.end(), field.value) -
          field.choices.begin());
      const std::string preview = current < field.choices.size() ? shown(current) : field.value;
      if (ImGui::BeginCombo(id.c_str(), preview.c_str())) {
        for (std::size_t i = 0; i < field.choices.size(); ++i)
          if (ImGui::Selectable(shown(i).c_str(), i == current)) field.value = field.choices[i];
        ImGui::EndCombo();
      }
      break;
    }
  }
}

// ImGui reports the item submitted last, so this must be called straight after the widget it
// measures.
Rect LastItemRect() {
  const ImVec2 min = ImGui::GetItemRectMin();
  const ImVec2 max = ImGui::GetItemRectMax();
  return {min.x, min.y, max.x - min.x, max.y - min.y};
}

}  // namespace

void DeveloperPanelView::Draw(World& world, Vec2 displaySize) {
  rects_.clear();
  ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
  // As tall as its open sections, up to most of the screen: the panel covers no more of the game
  // than it needs.
  const float width = std::min(displaySize.x - 16, 360.0f);
  // Equal minimum and maximum widths fix the width while the height follows the content: on a
  // 1280x720 display, 360 wide and at most 576 high.
  ImGui::SetNextWindowSizeConstraints(ImVec2(width, 0), ImVec2(width, displaySize.y * 0.8f));
  ImGui::SetNextWindowBgAlpha(0.85f);
  if (!ImGui::Begin("Developer (F1)", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
    // ImGui wants End after Begin even when Begin returns false for a collapsed window.
    ImGui::End();
    return;
  }
  ImGui::PushItemWidth(ImGui::GetWindowWidth() * 0.5f);
  std::string section;
  bool open = false;
  // Buttons without fields share a row while it has room (card up and down, the courses).
  bool plainBefore = false;
  for (PanelControl& control : DeveloperPanel::Controls()) {
    // A header is drawn whenever the section name changes from the control before, so the controls
    // of one section must stand together in the list.
    if (control.section != section) {
      section = control.section;
      // The first section starts open; the others wait to be opened, so the panel stays small.
      open =
          ImGui::CollapsingHeader(section.c_str(), &control == &DeveloperPanel::Controls().front()
                                                       ? ImGuiTreeNodeFlags_DefaultOpen
                                                       : ImGuiTreeNodeFlags_None);
      plainBefore = false;
    }
    if (!open) continue;
    const bool plain = control.fields.empty() && control.kind == PanelControl::Kind::Button;
    if (plain && plainBefore) {
      const float width =
          ImGui::CalcTextSize(control.label.c_str()).x + ImGui::GetStyle().FramePadding.x * 2;
      // SameLine first moves the cursor back to the end of the previous row, so that the space
      // left there can be measured; NewLine undoes this when the button would not fit.
      ImGui::SameLine();
      if (ImGui::GetContentRegionAvail().x < width) ImGui::NewLine();
    }
    plainBefore = plain;
    for (PanelField& field : control.fields) {
      EditField(field, control.label);
      rects_[field.label + "##" + control.label] = LastItemRect();
    }
    bool pressed = false;
    if (control.kind == PanelControl::Kind::Switch) {
      // The checkbox toggles a copy, so control.on still holds the old state below and the command
      // line is built with its opposite.
      bool on = control.on;
      pressed = ImGui::Checkbox(control.label.c_str(), &on);
    } else {
      pressed = ImGui::Button(control.label.c_str());
    }
    rects_[control.label] = LastItemRect();
    if (pressed) {
      std::string problem;
      // Built before Press, since the action may replace the controls and leave this reference
      // dangling.
      const std::string line = DeveloperPanel::CommandLine(
          control, control.kind == PanelControl::Kind::Switch ? !control.on : control.on);
      outcome_ = DeveloperPanel::Press(world, control, problem) ? "ran: " + line : problem;
      // What the action did may include registering the controls anew; the rest wait a frame.
      break;
    }
  }
  ImGui::PopItemWidth();
  if (!outcome_.empty()) {
    ImGui::Separator();
    ImGui::TextWrapped("%s", outcome_.c_str());
  }
  ImGui::End();
}

}  // namespace engine
