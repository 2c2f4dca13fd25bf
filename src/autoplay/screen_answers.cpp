/*
 * Finds buttons by object name in the live scene tree and turns what is on screen into the next
 * tap or card move. A search gathers the matching active objects from the roots down, and the UI
 * system then decides which of their paths can really be clicked. The answering functions try
 * their names in a fixed order, so the order of each list is the policy. Card moves in a battle
 * come from the positions and powers in the `battle` dump instead. No state is kept here between
 * calls; the tournament's tap count belongs to the caller.
 */
#include "autoplay/screen_answers.h"

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/script/state_dump.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"

namespace deckrunner {
namespace {

// A button is named exactly, or by the start of its name ("Coffer " for every coffer).
struct Wanted {
  // A view, not a copy: the text must outlive the search, as the string literals used here do.
  std::string_view name;
  bool prefix = false;
};

bool Matches(const engine::GameObject& object, const Wanted& wanted) {
  const std::string& name = object.name;
  if (!wanted.prefix) return name == wanted.name;
  // A prefix must be followed by a digit: "Coffer 3" matches, while "Coffer Lid" and a bare
  // "Coffer " do not. The length test comes first so that the character after the prefix exists.
  return name.size() > wanted.name.size() &&
         name.compare(0, wanted.name.size(), wanted.name) == 0 && name[wanted.name.size()] >= '0' &&
         name[wanted.name.size()] <= '9';
}

void Collect(const engine::GameObject& object, const Wanted& wanted,
             std::vector<std::string>& paths) {
  // An inactive object hides its whole subtree, so the walk stops here. Parents are listed before
  // their children, which fixes the order in which equal names are tried.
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
  // Several objects may share a name, such as a close button on different panels, so a match that
  // cannot be clicked does not end the search.
  for (const std::string& path : paths)
    if (ui->CanClickPath(path)) return path;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> NextButton(const engine::World& world, CardChoice preferred,
                                      bool keysLeft) {
  const Wanted sell{"Sell Button"};
  const Wanted keep{"Keep Button"};
  // The first entry with a tappable button wins, so moving a line changes what is pressed when two
  // buttons show together. The array size must follow the list: too many entries do not compile,
  // and too few leave entries with an empty name at the end.
  const std::array<Wanted, 26> order = {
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
      Wanted{"Yes Button"},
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
    // Without a key the coffers are passed over, so the search can reach the close button further
    // down. The text must equal the table entry, trailing space included.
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
  // Reached only when neither button above can be tapped. An empty answer tells the caller to go
  // on with its normal play, so waiting has to be an explicit frame.
  if (popup && popup->activeInHierarchy()) return {frame};
  return {};
}

namespace {

engine::ScriptCommand Frame() {
  engine::ScriptCommand c;
  c.kind = engine::ScriptCommandKind::Frames;
  c.frames = 1;
  return c;
}

// A card lifted at `from` is carried to `to` and let go there.
std::vector<engine::ScriptCommand> Carry(engine::Vec2 from, engine::Vec2 to) {
  // The commands form one gesture: the finger rests on the card for 12 frames, moves for 0.35
  // seconds and lifts. The closing frame lets the game react before the dump is read again.
  engine::ScriptCommand touch;
  touch.kind = engine::ScriptCommandKind::Touch;
  touch.position = from;
  engine::ScriptCommand hold = Frame();
  hold.frames = 12;
  engine::ScriptCommand drag;
  drag.kind = engine::ScriptCommandKind::Drag;
  drag.position = to;
  drag.seconds = 0.35;
  engine::ScriptCommand release;
  release.kind = engine::ScriptCommandKind::Release;
  return {touch, hold, drag, release, Frame()};
}

std::optional<engine::Vec2> ScreenOf(const nlohmann::json& thing) {
  if (!thing.is_object() || !thing.contains("screen") || !thing["screen"].is_array() ||
      thing["screen"].size() != 2)
    return std::nullopt;
  return engine::Vec2{thing["screen"][0].get<float>(), thing["screen"][1].get<float>()};
}

bool SameCard(const nlohmann::json& a, const nlohmann::json& b) {
  // Each pair of defaults differs, so a field missing from both cards counts as a mismatch, not as
  // equal.
  return a.value("type", -1) == b.value("type", -2) && a.value("id", -1) == b.value("id", -2) &&
         a.value("level", -1) == b.value("level", -2);
}

}  // namespace

std::vector<engine::ScriptCommand> BattleAnswer(const engine::World& world) {
  for (const char* name :
       {"Claim Button Free", "No Thanks Button", "Winning Panel Button", "Losing Panel Button",
        "Next Round Button", "Tournament Claim Button", "Lose Claim Button", "Later Button"})
    if (auto path = FirstTappable(world, Wanted{name})) {
      engine::ScriptCommand tap;
      tap.kind = engine::ScriptCommandKind::Tap;
      tap.text = *path;
      return {tap, Frame()};
    }
  const auto captured = engine::StateDump::Capture("battle");
  if (!captured || !captured->is_object()) return {Frame()};
  const nlohmann::json& battle = *captured;
  // A missing `inputEnabled` reads as false, so an incomplete dump leads to waiting, not to a
  // move.
  if (!battle.value("inputEnabled", false) || battle.value("dragging", false) ||
      battle.value("ended", false))
    return {Frame()};
  std::vector<nlohmann::json> cards;
  // Keeps only unlocked cards with a screen position, which is why the positions below are
  // dereferenced without a check.
  for (const auto& card : battle.value("playerHand", nlohmann::json::array()))
    if (!card.value("locked", true) && ScreenOf(card)) cards.push_back(card);
  if (cards.empty()) return {Frame()};
  // Merging comes before playing. The earlier card of a pair is the one carried and the one whose
  // `canMerge` counts: in a hand of A, B, A the first card goes onto the third.
  for (std::size_t i = 0; i < cards.size(); ++i)
    for (std::size_t j = i + 1; j < cards.size(); ++j)
      if (cards[i].value("canMerge", false) && SameCard(cards[i], cards[j]))
        return Carry(*ScreenOf(cards[i]), *ScreenOf(cards[j]));
  const auto platform = ScreenOf(battle.value("playerPlatform", nlohmann::json()));
  if (!platform) return {Frame()};
  const nlohmann::json rivals = battle.value("npcHand", nlohmann::json::array());
  // With no rival card known the bar is 0, so the strongest card of that power or more is played.
  const int rival = rivals.empty() ? 0 : rivals[0].value("power", 0);
  const nlohmann::json* strongestWinner = nullptr;
  const nlohmann::json* weakest = nullptr;
  for (const auto& card : cards) {
    const int power = card.value("power", 0);
    // Equal power counts as enough. Against a rival of 5, a hand of 3, 5 and 9 plays the 9;
    // against a rival of 10 it gives up the 3. On ties the earlier card stays.
    if (power >= rival && (!strongestWinner || power > strongestWinner->value("power", 0)))
      strongestWinner = &card;
    if (!weakest || power < weakest->value("power", 0)) weakest = &card;
  }
  // The hand is not empty here, so `weakest` is set whenever no winner was found.
  const nlohmann::json& chosen = strongestWinner ? *strongestWinner : *weakest;
  return Carry(*ScreenOf(chosen), *platform);
}

std::optional<std::string> TournamentButton(const engine::World& world, int& taps) {
  constexpr int kMostTournamentTaps = 60;
  const auto battle = engine::StateDump::Capture("battle");
  const auto game = engine::StateDump::Capture("game");
  const auto* ui = world.FindModule<engine::UiSystem>();
  if (!battle || !game || !ui || !battle->contains("tournament")) return std::nullopt;
  const nlohmann::json& tournament = (*battle)["tournament"];
  const auto album = engine::StateDump::Capture("album");
  const bool picking = album && album->contains("picker") && (*album)["picker"].is_object() &&
                       (*album)["picker"].value("open", false);
  if (picking) {
    // Calls are counted, waiting ones included. Past the limit no value is returned, and the
    // caller can go on towards the run.
    if (++taps > kMostTournamentTaps) return std::nullopt;
    return FirstTappable(world, Wanted{"Slot Button ", true}).value_or(std::string());
  }
  if (tournament.value("panelShown", false)) {
    if (++taps > kMostTournamentTaps)
      return FirstTappable(world, Wanted{"Close Tournament Button"});
    // Closing comes last, so the panel is left only when there is no round, claim or entry to tap.
    for (const char* name : {"Next Round Button", "Tournament Claim Button", "Lose Claim Button",
                             "Entery Button", "Close Tournament Button"})
      if (auto path = FirstTappable(world, Wanted{name})) return path;
    return std::string();
  }
  // Opening the panel raises `taps` above 0, so this test keeps a closed tournament from being
  // opened again until the caller resets the count. A purse equal to the fee is enough.
  if (taps > 0 || !tournament.value("available", false) ||
      game->value("currency", 0.0) < tournament.value("fee", 0.0))
    return std::nullopt;
  const std::string open = "Battle Tournament/Tournament Canvas/Tournament Button";
  if (!ui->CanClickPath(open)) return std::nullopt;
  // Counted only once the button can be clicked, so a button that is not ready yet does not use up
  // the level's one visit.
  ++taps;
  return open;
}

std::string PanelsOnScreen(const engine::World& world) {
  std::string panels;
  for (const engine::GameObject* root : world.RootObjects()) {
    // Only canvases that are roots count, and only their direct children are named; anything
    // deeper is left out to keep the message short.
    if (!root->activeSelf() || !root->GetComponent<engine::Canvas>()) continue;
    for (const engine::GameObject* child : root->transform().children())
      if (child->activeSelf()) panels += (panels.empty() ? "" : ", ") + child->Path();
  }
  return panels.empty() ? "none" : panels;
}

}  // namespace deckrunner
