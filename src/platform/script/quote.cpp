#include "platform/script/quote.h"

#include <cstdint>
#include <cstdio>

namespace engine {
namespace {

// Characters that show as nothing or as a plain space, which make two different texts look alike.
bool IsInvisible(char32_t c) {
  struct Range {
    char32_t first, last;
  };
  static constexpr Range kRanges[] = {
      {0x80, 0xA0},     {0xAD, 0xAD},       {0x34F, 0x34F},     {0x61C, 0x61C},
      {0x115F, 0x1160}, {0x17B4, 0x17B5},   {0x180B, 0x180F},   {0x2000, 0x200F},
      {0x2028, 0x202F}, {0x205F, 0x206F},   {0x3000, 0x3000},   {0x3164, 0x3164},
      {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFB},
      {0xFFFE, 0xFFFF}, {0x1BCA0, 0x1BCA3}, {0xE0000, 0xE007F}, {0xE0100, 0xE01EF},
  };
  for (const Range& r : kRanges)
    if (c >= r.first && c <= r.last) return true;
  return false;
}

// The length of the well-formed UTF-8 sequence at the start of `text` and its code point, or 0
// when it is not one (a stray byte, an overlong form, a surrogate, past U+10FFFF, cut short).
std::size_t DecodeUtf8(std::string_view text, char32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(0);
  std::size_t length = 0;
  char32_t smallest = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, smallest = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

std::string Hex(const char* format, unsigned value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

struct Escaped {
  std::string text;
  // Set when the text was longer than kShownCharacters and is cut there.
  bool cut = false;
};

Escaped EscapeText(std::string_view text, bool inQuotes) {
  Escaped out;
  std::size_t shown = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (shown == kShownCharacters) {
      out.cut = true;
      return out;
    }
    ++shown;
    char32_t code = 0;
    const std::size_t length = DecodeUtf8(text.substr(i), code);
    std::string& s = out.text;
    if (length == 0) {
      s += Hex("\\x%02X", static_cast<std::uint8_t>(text[i]));
      ++i;
      continue;
    }
    if (code == '\n') {
      s += "\\n";
    } else if (code == '\r') {
      s += "\\r";
    } else if (code == '\t') {
      s += "\\t";
    } else if (code == '\\') {
      s += "\\\\";
    } else if (code == '"' && inQuotes) {
      s += "\\\"";
    } else if (code < 0x20 || code == 0x7F) {
      s += Hex("\\x%02X", static_cast<unsigned>(code));
    } else if (IsInvisible(code)) {
      s += Hex("\\u{%X}", static_cast<unsigned>(code));
    } else {
      s.append(text.substr(i, length));
    }
    i += length;
  }
  return out;
}

std::string LengthNote(std::string_view text) {
  return " (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace

std::string Escape(std::string_view text) {
  Escaped e = EscapeText(text, false);
  return e.cut ? e.text + "..." + LengthNote(text) : e.text;
}

std::string Quote(std::string_view text) {
  Escaped e = EscapeText(text, true);
  return e.cut ? "\"" + e.text + "...\"" + LengthNote(text) : "\"" + e.text + "\"";
}

}  // namespace engine
