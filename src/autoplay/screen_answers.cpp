#include "autoplay/screen_answers.h"

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"

namespace deckrunner {
namespace {

// A button is named exactly, or by the start of its name ("Coffer " for every coffer).
struct Wanted {
  std::string_view name;
  bool prefix = false;
};

bool Matches(const engine::GameObject& object, const Wanted& wanted) {
  const std::string& name = object.name;
  if (!wanted.prefix) return name == wanted.name;
  return name.size() > wanted.name.size() &&
         name.compare(0, wanted.name.size(), wanted.name) == 0 && name[wanted.name.size()] >= '0' &&
         name[wanted.name.size()] <= '9';
}

void Collect(const engine::GameObject& object, const Wanted& wanted,
             std::vector<std::string>& paths) {
  if (!object.activeSelf()) return;
  if (Matches(object, wanted)) paths.push_back(object.Path());
  for (const engine::GameObject* child : object.transform().children())
    Collect(*child, wanted, paths);
}

std::optional<std::string> FirstTappable(const engine::World& world, const Wanted& wanted) {
  std::vector<std::string> paths;
  for (engine::GameObject* root : world.RootObjects()) Collect(*root, wanted, paths);
  const auto* ui = world.FindModule<engine::UiSystem>();
  if (!ui) return std::nullopt;
  for (const std::string& path : paths)
    if (ui->CanClickPath(path)) return path;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> NextButton(const engine::World& world, CardChoice preferred,
                                      bool keysLeft) {
  const Wanted sell{"Sell Button"};
  const Wanted keep{"Keep Button"};
  const std::array<Wanted, 25> order = {
      preferred == CardChoice::Keep ? keep : sell,
      preferred == CardChoice::Keep ? sell : keep,
      Wanted{"No Thanks Button"},
      Wanted{"Upgrade Button"},
      Wanted{"Claim Button"},
      // Card packs: open them, sell the duplicates (keep on a first pack) and claim new cards.
      Wanted{"Open Pack Button"},
      Wanted{"Open Second Pack Button"},
      Wanted{"Pack Sell Button"},
      Wanted{"Pack Keep Button"},
      Wanted{"Pack Claim Button"},
      Wanted{"Pack Claim Rv Button"},
      Wanted{"Coffer ", true},
      Wanted{"Close Button"},
      Wanted{"Lose It Button"},
      // Skins: keep a collected skin for the video, then close the menu if it stays open; the
      // start-of-run card is claimed for its video.
      Wanted{"Skin Keep Button"},
      Wanted{"Skins Menu Close Button"},
      Wanted{"Start Rv Claim Button"},
      Wanted{"No Button"},
      Wanted{"Pack Battle No Button"},
      Wanted{"Winning Panel Button"},
      Wanted{"Losing Panel Button"},
      Wanted{"Sell Rv Button"},
      // The battle card picker: a slot with a card left to pick, else another page.
      Wanted{"Slot Button ", true},
      Wanted{"Next Page Button"},
      Wanted{"Previous Page Button"},
  };
  for (const Wanted& wanted : order) {
    if (wanted.name == "Coffer " && !keysLeft) continue;
    if (auto path = FirstTappable(world, wanted)) return path;
  }
  return std::nullopt;
}

std::vector<engine::ScriptCommand> ServiceScreenAnswer(const engine::World& world) {
  engine::ScriptCommand frame;
  frame.kind = engine::ScriptCommandKind::Frames;
  frame.frames = 1;
  for (const char* name : {"Try Again Button", "Not Now Button"}) {
    if (auto path = FirstTappable(world, Wanted{name})) {
      engine::ScriptCommand tap;
      tap.kind = engine::ScriptCommandKind::Tap;
      tap.text = *path;
      return {tap, frame};
    }
  }
  // The popup covers the game while it checks the connection.
  const engine::GameObject* popup = world.FindByPath("Force Internet Popup/Popup");
  if (popup && popup->activeInHierarchy()) return {frame};
  return {};
}

std::string PanelsOnScreen(const engine::World& world) {
  std::string panels;
  for (const engine::GameObject* root : world.RootObjects()) {
    if (!root->activeSelf() || !root->GetComponent<engine::Canvas>()) continue;
    for (const engine::GameObject* child : root->transform().children())
      if (child->activeSelf()) panels += (panels.empty() ? "" : ", ") + child->Path();
  }
  return panels.empty() ? "none" : panels;
}

}  // namespace deckrunner
