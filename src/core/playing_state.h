#pragma once

#include <string_view>

namespace deckrunner {

// What the game is doing; screens poll it every frame to decide what they show.
enum class PlayingState : int {
  Idle = 0,      // menu before a run, and after every restart
  Playing = 1,   // the card is running the course
  Eol = 2,       // the end-of-level sequence is running
  Winning = 3,   // level won, result panels shown
  Losing = 4,    // level or battle lost
  Battling = 5,  // a card battle or tournament is in progress
  Fighting = 6,  // the end-of-level fight is in progress
};

// The state's name as the dumps and logs print it.
constexpr std::string_view PlayingStateName(PlayingState state) {
  switch (state) {
    case PlayingState::Idle:
      return "Idle";
    case PlayingState::Playing:
      return "Playing";
    case PlayingState::Eol:
      return "Eol";
    case PlayingState::Winning:
      return "Winning";
    case PlayingState::Losing:
      return "Losing";
    case PlayingState::Battling:
      return "Battling";
    case PlayingState::Fighting:
      return "Fighting";
  }
  return "Idle";
}

}  // namespace deckrunner
