#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace deckrunner {

// Numbers and booleans as the standard XML object serialisation writes and reads them, in the
// invariant culture: "true"/"false", plain integers, and floats in the round-trip form ("-1",
// "0.015", "1.3", "1E+12", "INF", "NaN").

std::string FormatXmlFloat(float value);
std::string FormatXmlInt(int value);
std::string FormatXmlBool(bool value);

// Each accepts surrounding XML white space and returns nothing for text that is not a value of
// its type (including integers outside the 32-bit range).
std::optional<float> ParseXmlFloat(std::string_view text);
std::optional<int> ParseXmlInt(std::string_view text);
std::optional<bool> ParseXmlBool(std::string_view text);

}  // namespace deckrunner
