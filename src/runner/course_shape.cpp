/*
 * Picks curved or straight from the current game state; levelNo 4 with courseLevel 1 is the
 * earliest that can curve.
 */
#include "runner/course_shape.h"

#include "core/game_manager.h"

namespace deckrunner {

bool IsCurvedCourse(const GameManager& game, int courseLevel) {
  return game.curve_courses && courseLevel > 0 && game.levelNo > 3;
}

}  // namespace deckrunner
