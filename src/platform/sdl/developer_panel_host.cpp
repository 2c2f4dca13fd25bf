#include "platform/sdl/developer_panel_host.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <string>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/sdl/font_atlas.h"

namespace engine {
namespace {

constexpr float kFontPixels = 18;

// The keys a text field needs, as ImGui's key map indexes them.
const std::pair<ImGuiKey_, Key> kFieldKeys[] = {
    {ImGuiKey_Tab, Key::Tab},
    {ImGuiKey_LeftArrow, Key::LeftArrow},
    {ImGuiKey_RightArrow, Key::RightArrow},
    {ImGuiKey_UpArrow, Key::UpArrow},
    {ImGuiKey_DownArrow, Key::DownArrow},
    {ImGuiKey_Backspace, Key::Backspace},
    {ImGuiKey_Enter, Key::Return},
    {ImGuiKey_Escape, Key::Escape},
    {ImGuiKey_Space, Key::Space},
    {ImGuiKey_A, Key::A},
    {ImGuiKey_C, Key::C},
    {ImGuiKey_V, Key::V},
    {ImGuiKey_X, Key::X},
    {ImGuiKey_Z, Key::Z},
};

}  // namespace

void DeveloperPanelHost::ContextDeleter::operator()(ImGuiContext* context) const {
  ImGui::DestroyContext(context);
}

DeveloperPanelHost::DeveloperPanelHost() : context_(ImGui::CreateContext()) {
  ImGui::SetCurrentContext(context_.get());
  ImGuiIO& io = ImGui::GetIO();
  // The panel keeps no files of its own in the working folder.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.ConfigFlags |= ImGuiConfigFlags_IsTouchScreen;
  for (const auto& [imgui, key] : kFieldKeys) io.KeyMap[imgui] = static_cast<int>(key);
  if (auto file = FindFontFile(FontFace::Regular))
    io.Fonts->AddFontFromFileTTF(file->c_str(), kFontPixels);
  if (io.Fonts->Fonts.empty()) io.Fonts->AddFontDefault();
  io.Fonts->Build();
  ImGui::StyleColorsDark();
  ImGui::GetStyle().ScrollbarSize = 18;
  ImGui::GetStyle().TouchExtraPadding = ImVec2(2, 2);
}

DeveloperPanelHost::~DeveloperPanelHost() = default;

void DeveloperPanelHost::SetVisible(bool visible) {
  visible_ = visible;
  if (!visible_) {
    // A press held on the panel ends with it; the game never saw its start.
    captured_.reset();
    swallowed_.clear();
    queue_.clear();
    windows_.clear();
    ImGui::SetCurrentContext(context_.get());
    ImGui::GetIO().MouseDown[0] = false;
  }
}

bool DeveloperPanelHost::OverPanel(Vec2 position) const {
  return std::any_of(windows_.begin(), windows_.end(), [position](const Rect& r) {
    return position.x >= r.x && position.x < r.x + r.width && position.y >= r.y &&
           position.y < r.y + r.height;
  });
}

bool DeveloperPanelHost::TakePointer(PointerEvent::Kind kind, int finger, Vec2 position) {
  if (!visible_) return false;
  const bool ends = kind == PointerEvent::Kind::Up || kind == PointerEvent::Kind::Cancel;
  if (swallowed_.count(finger)) {
    if (ends) swallowed_.erase(finger);
    return true;
  }
  if (captured_ == finger) {
    queue_.push_back({ends ? PointerEvent::Kind::Up : kind, position});
    if (ends) captured_.reset();
    return true;
  }
  if (kind != PointerEvent::Kind::Down || !OverPanel(position)) return false;
  if (captured_) {
    swallowed_.insert(finger);
  } else {
    captured_ = finger;
    queue_.push_back({kind, position});
  }
  return true;
}

bool DeveloperPanelHost::TakeKey(Key key, bool down) {
  if (!visible_) return false;
  ImGui::SetCurrentContext(context_.get());
  ImGuiIO& io = ImGui::GetIO();
  if (!io.WantTextInput) return false;
  const auto index = static_cast<std::size_t>(key);
  if (index < std::size(io.KeysDown)) io.KeysDown[index] = down;
  if (key == Key::LeftShift) io.KeyShift = down;
  return true;
}

bool DeveloperPanelHost::TakeText(std::string_view utf8) {
  if (!visible_) return false;
  ImGui::SetCurrentContext(context_.get());
  ImGuiIO& io = ImGui::GetIO();
  if (!io.WantTextInput) return false;
  io.AddInputCharactersUTF8(std::string(utf8).c_str());
  return true;
}

void DeveloperPanelHost::ApplyQueuedPointer() {
  ImGuiIO& io = ImGui::GetIO();
  // ImGui reads the button once a frame: a press and its release in the same frame are handed
  // over one frame apart so the press is not lost.
  bool changed = false;
  std::size_t used = 0;
  for (; used < queue_.size(); ++used) {
    const Queued& q = queue_[used];
    const bool down = q.kind == PointerEvent::Kind::Down ||
                      (q.kind == PointerEvent::Kind::Move && io.MouseDown[0]);
    if (down != io.MouseDown[0]) {
      if (changed) break;
      changed = true;
    }
    io.MousePos = ImVec2(q.position.x, q.position.y);
    io.MouseDown[0] = down;
  }
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(used));
}

void DeveloperPanelHost::Frame(World& world, Vec2 size, float deltaTime) {
  ImGui::SetCurrentContext(context_.get());
  if (world.Module<Input>().GetKeyDown(kToggleKey)) SetVisible(!visible_);
  built_ = false;
  if (!visible_) return;
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(std::max(1.0f, size.x), std::max(1.0f, size.y));
  io.DeltaTime = std::max(deltaTime, 1e-4f);
  ApplyQueuedPointer();
  ImGui::NewFrame();
  view_.Draw(world, size);
  ImGui::Render();
  built_ = true;
  // Where the panel's windows (and its open lists and pickers) are, for the next presses.
  windows_.clear();
  for (ImGuiWindow* window : ImGui::GetCurrentContext()->Windows)
    if (window->Active && !window->Hidden)
      windows_.push_back({window->Pos.x, window->Pos.y, window->Size.x, window->Size.y});
  // Once a press ends the hover spot is let go, so the panel does not stay lit where a finger
  // left it.
  if (!io.MouseDown[0] && queue_.empty() && !captured_) io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
}

ImDrawData* DeveloperPanelHost::drawData() const {
  if (!built_) return nullptr;
  ImGui::SetCurrentContext(context_.get());
  return ImGui::GetDrawData();
}

}  // namespace engine
