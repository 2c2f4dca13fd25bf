#include "autoplay/meta_answers.h"

#include <nlohmann/json.hpp>

#include "platform/core/world.h"
#include "platform/script/state_dump.h"
#include "platform/ui/ui_system.h"

namespace deckrunner {
namespace {

constexpr const char* kPanel = "Daily Missions/Daily Missions Panel/Daily Missions Panel Card";

bool Claimable(const nlohmann::json& row) {
  return row.is_object() && row.value("finished", false) && !row.value("claimed", true);
}

}  // namespace

std::optional<std::string> MetaScreenButton(const engine::World& world) {
  const auto captured = engine::StateDump::Capture("missions");
  const auto* ui = world.FindModule<engine::UiSystem>();
  if (!captured || !captured->is_object() || !ui) return std::nullopt;
  const nlohmann::json& missions = *captured;
  std::optional<std::string> claim;
  for (const auto& row : missions.value("missions", nlohmann::json::array()))
    if (!claim && Claimable(row))
      claim = std::string(kPanel) + "/Missions Holder/Mission Row " +
              std::to_string(row.value("slot", 0)) + "/Claim Button";
  const nlohmann::json secret = missions.value("secret", nlohmann::json::object());
  if (!claim && secret.contains("mission") && Claimable(secret["mission"]))
    claim = std::string(kPanel) + "/Secret Mission/Secret Unlocked/Secret Mission Row/Claim Button";
  const bool open = missions.value("panelOpen", false);
  if (open) {
    // While the panel is still opening its claim button may not take a tap yet: wait a frame.
    if (claim) return ui->CanClickPath(*claim) ? *claim : std::string();
    const std::string close = std::string(kPanel) + "/Daily Missions Panel Close Button";
    if (ui->CanClickPath(close)) return close;
    return std::nullopt;
  }
  const std::string button = "Daily Missions/Missions Button";
  if (claim && ui->CanClickPath(button)) return button;
  return std::nullopt;
}

}  // namespace deckrunner
