#pragma once

#include <nlohmann/json.hpp>

namespace deckrunner {

// Where the autoplayer wants the card across the road, from the `runner` dump: the lateral
// position of the best thing ahead within a short look-ahead, away from obstacles. Gates are
// judged by what they would do to the card's value; pick-ups count a little; obstacles and the
// card's current lane near one count against it.
struct SteeringChoice {
  // Lateral position to steer to, within the road.
  float lateral = 0;
  // Distance along the course of the thing chosen, or the look-ahead end when nothing is ahead.
  float forDistance = 0;
};

SteeringChoice ChooseLateral(const nlohmann::json& runner);

// What passing one course item would be worth to a card of value `cardValue`; negative for
// losses. Unknown kinds are worth nothing.
float ItemWorth(const nlohmann::json& item, float cardValue);

}  // namespace deckrunner
