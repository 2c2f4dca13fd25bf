/*
 * Decides, one tap at a time, what to press on the menus between two runs. Each function reads its
 * state dump afresh and returns the single next step: a button path, an empty string when a frame
 * should pass first, or no value, which lets the caller go on to its next question. Progress shows
 * in the dumps; the only memory between calls is the caller's `taps` counters.
 */
#include "autoplay/meta_answers.h"

#include <nlohmann/json.hpp>

#include "platform/core/world.h"
#include "platform/script/state_dump.h"
#include "platform/ui/ui_system.h"

namespace deckrunner {
namespace {

constexpr const char* kPanel = "Daily Missions/Daily Missions Panel/Daily Missions Panel Card";
constexpr const char* kSkinsCard = "Skins Canvas/Skins Menu/Skins Menu Card";
constexpr int kMostShoppingTaps = 8;
constexpr const char* kStartCard = "Start Rv Canvas/Start Rv Panel/Start Rv Panel Card";
constexpr int kMostClaimTaps = 4;

// A missing `finished` reads as unfinished and a missing `claimed` as claimed, so a row with gaps
// is left alone.
bool Claimable(const nlohmann::json& row) {
  return row.is_object() && row.value("finished", false) && !row.value("claimed", true);
}

// The cheapest hand skin not owned whose gem price the purse holds, or null.
nlohmann::json AffordableHandSkin(const nlohmann::json& skins) {
  const int gems = skins.value("gems", 0);
  nlohmann::json best;
  const nlohmann::json hand = skins.value("hand", nlohmann::json::object());
  for (const auto& skin : hand.value("skins", nlohmann::json::array())) {
    const int price = skin.value("gemsPrice", 0);
    // Gaps rule a skin out here too: without an `owned` field it counts as owned, and without a
    // price it costs 0 and is skipped.
    if (skin.value("owned", true) || skin.value("state", "") != "RvLocked" || price <= 0 ||
        price > gems)
      continue;
    // The strict comparison keeps the first of equal prices: with 25 gems and prices 30, 20, 20,
    // the 30 is skipped and the first 20 stays.
    if (best.is_null() || price < best.value("gemsPrice", 0)) best = skin;
  }
  return best;
}

}  // namespace

std::optional<std::string> StartCardButton(const engine::World& world, int& taps) {
  const auto captured = engine::StateDump::Capture("startcard");
  const auto* ui = world.FindModule<engine::UiSystem>();
  if (!captured || !captured->is_object() || !ui || !captured->value("visible", false))
    return std::nullopt;
  const std::string claim = std::string(kStartCard) + "/Start Rv Claim Button";
  const std::string skip = std::string(kStartCard) + "/Start Rv Skip Button";
  // Counts every call that finds the offer visible, waiting frames included, so from the fifth
  // call on only the skip button is tried.
  ++taps;
  if (taps <= kMostClaimTaps && !captured->value("claimed", false) && ui->CanClickPath(claim))
    return claim;
  if (ui->CanClickPath(skip)) return skip;
  // Neither button takes a tap yet (the offer is still coming in): a frame later.
  return std::string();
}

std::optional<std::string> GemSpendingButton(const engine::World& world, int& taps) {
  const auto captured = engine::StateDump::Capture("skins");
  const auto* ui = world.FindModule<engine::UiSystem>();
  if (!captured || !captured->is_object() || !ui) return std::nullopt;
  const nlohmann::json& skins = *captured;
  const bool open = skins.value("menuVisible", false);
  const std::string close = std::string(kSkinsCard) + "/Skins Menu Close Button";
  const nlohmann::json target = AffordableHandSkin(skins);
  // With nothing to buy or the allowance used up, closing the menu is the only step left; if even
  // that takes no tap, the caller moves on.
  if (target.is_null() || taps >= kMostShoppingTaps) {
    if (open && ui->CanClickPath(close)) return close;
    return std::nullopt;
  }
  ++taps;
  if (!open) {
    const std::string button = "Skins Canvas/Skins Button";
    if (ui->CanClickPath(button)) return button;
    // The menu cannot be opened now, so the whole allowance is spent at once and later calls stop
    // trying until the caller resets the count.
    taps = kMostShoppingTaps;
    return std::nullopt;
  }
  const std::string panel = std::string(kSkinsCard) + "/Hand Skins Panel";
  const nlohmann::json hand = skins.value("hand", nlohmann::json::object());
  if (skins.value("tab", 0) != 0) return std::string(kSkinsCard) + "/Hands Tab";
  // The defaults differ (-1 and -2), so two missing numbers do not pass for a selected skin.
  if (hand.value("selected", -1) != target.value("number", -2))
    return panel + "/Hand Skin Buttons/" + target.value("name", std::string()) + " Skin";
  const std::string buy = panel + "/Hand Buy Panel/Hand Gem Unlock/Hand Gem Unlock Button";
  return ui->CanClickPath(buy) ? buy : std::string();
}

std::optional<std::string> MetaScreenButton(const engine::World& world) {
  const auto captured = engine::StateDump::Capture("missions");
  const auto* ui = world.FindModule<engine::UiSystem>();
  if (!captured || !captured->is_object() || !ui) return std::nullopt;
  const nlohmann::json& missions = *captured;
  std::optional<std::string> claim;
  // The first claimable row wins and the others wait for later calls; the secret mission is looked
  // at only when no row qualifies.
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
  // Opening needs a waiting claim: without that test the panel would be closed above and opened
  // again here, call after call.
  if (claim && ui->CanClickPath(button)) return button;
  return std::nullopt;
}

}  // namespace deckrunner
