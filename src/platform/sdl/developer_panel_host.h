#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/key.h"
#include "platform/sdl/developer_panel_view.h"
#include "platform/sdl/pointer_tracker.h"

struct ImGuiContext;
struct ImDrawData;

namespace engine {

class World;

// The developer panel over the game (--dev): its own Dear ImGui context, the pointer presses and
// keys it takes, and the panel built once per frame. A press that starts over the panel belongs to
// it until it ends; every other press, and every key while no panel field is being typed into,
// goes to the game. F1 (from the keyboard or a script) shows and hides it. Needs no display:
// the window backend draws what it builds.
class DeveloperPanelHost {
 public:
  static constexpr Key kToggleKey = Key::F1;

  DeveloperPanelHost();
  DeveloperPanelHost(const DeveloperPanelHost&) = delete;
  DeveloperPanelHost& operator=(const DeveloperPanelHost&) = delete;
  ~DeveloperPanelHost();

  bool visible() const { return visible_; }
  void SetVisible(bool visible);

  // A pointer event at `position` (display pixels, origin top left, y down); true when the panel
  // takes it and the game must not see it.
  bool TakePointer(PointerEvent::Kind kind, int finger, Vec2 position);
  // True when the panel takes the key (a field is being typed into).
  bool TakeKey(Key key, bool down);
  bool TakeText(std::string_view utf8);

  // Builds this frame's panel for a display of `size` pixels; shows or hides it first when the
  // toggle key went down this frame.
  void Frame(World& world, Vec2 size, float deltaTime);
  // What Frame built, or nothing while hidden.
  ImDrawData* drawData() const;

  const DeveloperPanelView& view() const { return view_; }
  ImGuiContext* context() const { return context_.get(); }

 private:
  struct Queued {
    PointerEvent::Kind kind;
    Vec2 position;
  };
  struct ContextDeleter {
    void operator()(ImGuiContext* context) const;
  };
  bool OverPanel(Vec2 position) const;
  void ApplyQueuedPointer();

  std::unique_ptr<ImGuiContext, ContextDeleter> context_;
  DeveloperPanelView view_;
  bool visible_ = true;
  bool built_ = false;
  // The finger whose press drives the panel, and other fingers that went down on it.
  std::optional<int> captured_;
  std::set<int> swallowed_;
  std::vector<Queued> queue_;
  std::vector<Rect> windows_;
};

}  // namespace engine
