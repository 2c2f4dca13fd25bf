/*
 * Converts floats, integers and booleans to XML text and back, independent of the locale. The
 * float writer obtains the shortest digits that identify the value and lays them out itself. The
 * readers trim XML white space first, then require the whole remaining text to be a value, and
 * report failure as an empty optional.
 */
#include "core/xml_values.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace deckrunner {
namespace {

// Returns a view into the caller's text, so that text must outlive the result. White space alone
// gives an empty view.
std::string_view TrimXmlSpace(std::string_view s) {
  constexpr std::string_view kSpace = " \t\r\n";
  auto first = s.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  auto last = s.find_last_not_of(kSpace);
  return s.substr(first, last - first + 1);
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// [sign] digits [. digits] [e|E [sign] digits], with at least one mantissa digit.
bool IsDecimalNumber(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t mantissaDigits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++mantissaDigits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++mantissaDigits;
  }
  // A digit on either side of the point is enough: "5." and ".5" pass, "." and "-" do not.
  if (mantissaDigits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == s.size();
}

}  // namespace

std::string FormatXmlFloat(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  // Zero needs signbit because -0 compares equal to 0.
  if (value == 0) return std::signbit(value) ? "-0" : "0";

  // The shortest digits that read back to the same float, from the scientific form d.ddde±x.
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  std::string_view sci(buffer, static_cast<std::size_t>(result.ptr - buffer));
  bool negative = sci.front() == '-';
  if (negative) sci.remove_prefix(1);
  auto e = sci.find('e');
  // 0.015 arrives as 1.5e-02, which gives the digits 15 and the exponent -2.
  std::string digits;
  for (char c : sci.substr(0, e))
    if (c != '.') digits += c;
  int exponent = 0;
  std::string_view exponentText = sci.substr(e + 1);
  if (exponentText.front() == '+') exponentText.remove_prefix(1);
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

  // Laid out like the round-trip format: plain up to 7 integer digits (9 for values that need
  // more than 7 significant digits), and from 0.0001 on; scientific with E±dd otherwise.
  const int count = static_cast<int>(digits.size());
  // Number of digits before the decimal point, zero or negative for magnitudes below 1: 1.3 gives
  // 1, 0.015 gives -1.
  const int scale = exponent + 1;
  // 10000000 has one significant digit and scale 8, over the limit of 7, so it becomes 1E+07;
  // 16777216 has eight digits and the limit 9, so it stays plain.
  const int plainLimit = count <= 7 ? 7 : 9;
  std::string out = negative ? "-" : "";
  if (scale > plainLimit || scale < -3) {
    out += digits[0];
    if (count > 1) out += "." + digits.substr(1);
    int shown = scale - 1;
    out += shown < 0 ? "E-" : "E+";
    std::string magnitude = std::to_string(shown < 0 ? -shown : shown);
    if (magnitude.size() < 2) magnitude.insert(0, "0");
    out += magnitude;
  } else if (scale <= 0) {
    // Digits 15 with scale -1 get one zero after the point: 0.015.
    out += "0." + std::string(static_cast<std::size_t>(-scale), '0') + digits;
  } else if (scale >= count) {
    out += digits + std::string(static_cast<std::size_t>(scale - count), '0');
  } else {
    out += digits.substr(0, static_cast<std::size_t>(scale)) + "." +
           digits.substr(static_cast<std::size_t>(scale));
  }
  return out;
}

std::string FormatXmlInt(int value) {
  return std::to_string(value);
}

std::string FormatXmlBool(bool value) {
  return value ? "true" : "false";
}

std::optional<float> ParseXmlFloat(std::string_view text) {
  std::string_view s = TrimXmlSpace(text);
  if (s == "INF" || s == "Infinity" || s == "+Infinity")
    return std::numeric_limits<float>::infinity();
  if (s == "-INF" || s == "-Infinity") return -std::numeric_limits<float>::infinity();
  if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
  // from_chars stops at the first character it cannot use and also reads words such as inf, so the
  // whole text is checked here and the end pointer needs no test below.
  if (!IsDecimalNumber(s)) return std::nullopt;
  if (s.front() == '+') s.remove_prefix(1);
  float value = 0;
  if (std::from_chars(s.data(), s.data() + s.size(), value).ec == std::errc()) return value;
  // Too small for a float reads as zero, like the serializer; too large is not a float.
  double wide = 0;
  // 1e-50 fails as a float but fits a double below 1, and the cast makes it 0; 1e39 is not below 1
  // and is refused.
  if (std::from_chars(s.data(), s.data() + s.size(), wide).ec == std::errc() && std::fabs(wide) < 1)
    return static_cast<float>(wide);
  return std::nullopt;
}

std::optional<int> ParseXmlInt(std::string_view text) {
  std::string_view s = TrimXmlSpace(text);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.front() == '+') return std::nullopt;
  int value = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // Both tests are needed: 2147483648 sets the error, while 12.5 reads as 12 and stops at the
  // point.
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return value;
}

std::optional<bool> ParseXmlBool(std::string_view text) {
  std::string_view s = TrimXmlSpace(text);
  if (s == "true" || s == "1") return true;
  if (s == "false" || s == "0") return false;
  return std::nullopt;
}

}  // namespace deckrunner
