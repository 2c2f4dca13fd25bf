#pragma once

#include <nlohmann/json.hpp>

namespace deckrunner {

// The "runner" part of the state dump: the runner card's value, level, power and colour, the
// course level and value, the progression, whether the course is curved, whether the run has
// started, the card's distance along the course and its lateral position, and everything on the
// course in course order.
nlohmann::json CaptureRunner();
void RegisterRunnerDump();
void UnregisterRunnerDump();

}  // namespace deckrunner
