#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/script/script.h"

namespace engine {
class World;
}

namespace deckrunner {

// How the autoplayer answers the screens that follow a run.
enum class CardChoice { Sell, Keep };

// The path of the button the autoplayer taps next on the screens after a run, or nothing when
// no button it knows is on screen and can be tapped. It looks for the buttons a player would
// see, in the order a player would want them: the choice of what to do with the card (the
// preferred one first), the chest card's claim, the chest room's coffers while keys last and
// its way out, declining a battle, and the next level. Coffers are tapped only while
// `keysLeft` says a key is left to open one.
std::optional<std::string> NextButton(const engine::World& world, CardChoice preferred,
                                      bool keysLeft);

// What the autoplayer does in the battle scene, seen through the `battle` dump: it taps the
// battle's and the tournament's buttons (free claims, going on, playing the next round) and,
// while the battle waits for the player, drags a card: onto an equal card to merge when it can,
// else onto the platform, the strongest card that beats the rival's next card or, when none
// does, the weakest. One frame passes when there is nothing to do.
std::vector<engine::ScriptCommand> BattleAnswer(const engine::World& world);

// Between levels the autoplayer plays the tournament when the game offers it: with the menu's
// tournament button on screen and the fee in the purse it opens the tournament, enters, picks its
// battle cards, plays on after every won round and claims what it won (or its consolation). Once
// a level, and within a few dozen taps (`taps`, reset by the caller when a run starts), so that a
// tournament that does not go on never keeps the run from starting. Nothing when there is nothing
// to do; an empty path while a screen is not ready for the next tap yet.
std::optional<std::string> TournamentButton(const engine::World& world, int& taps);

// The interface panels on screen (the active children of every canvas root), for a message that
// says where the autoplayer got stuck.
std::string PanelsOnScreen(const engine::World& world);

// What answers a service screen that may cover any moment of play: a tap on the no-connection
// popup's try again or the rating prompt's "not now", or a frame while the popup checks the
// connection; nothing while none is on screen.
std::vector<engine::ScriptCommand> ServiceScreenAnswer(const engine::World& world);

}  // namespace deckrunner
