#pragma once

namespace deckrunner {

// The nearest whole number, an exact half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
float RoundHalfToEven(float value);

// How each pre-run upgrade raises a card character's start value, resell factor and their
// prices. Linear progression climbs in gentler steps than the classic one.
float NextUpgradePrice(float price, bool linearProgression);
float NextStartValue(float startValue, bool linearProgression);
float NextResellLevel(float resellLevel, bool linearProgression);

}  // namespace deckrunner
