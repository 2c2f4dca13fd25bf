#pragma once

namespace deckrunner {

class GameManager;

// A course is laid along a curved road once curved courses are switched on, the card has
// completed at least one course and the player is past the first three levels. The course
// builder, the movement and the card's look all follow this one rule.
bool IsCurvedCourse(const GameManager& game, int courseLevel);

}  // namespace deckrunner
