/*
 * Turns the bytes of one language file into a Language, or into the first fault met and the entry
 * it lies in. ReadLanguageFile works from the outside in: the XML parse, the single root, the
 * root's attributes, then the entries in file order. The result's language is set only at the very
 * end, so a fault never comes with a half-filled language. A repeated key is no fault: it is
 * listed and its later entry dropped.
 */
#include "localization/language_file.h"

#include <charconv>
#include <pugixml.hpp>
#include <unordered_set>

#include "platform/script/quote.h"

namespace deckrunner {
namespace {

constexpr int kLargestLanguageId = 999;

// Well-formed UTF-8 without control characters other than line breaks and tabs: such text
// would show as boxes or break a line of the log.
bool IsCleanText(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      if ((byte < 0x20 && byte != '\n' && byte != '\t' && byte != '\r') || byte == 0x7F)
        return false;
      ++i;
      continue;
    }
    int length = 0;
    char32_t codepoint = 0;
    // The lead byte's high bits give the length of the sequence and its low bits start the code
    // point. For 0xC3 0xA9 the length is 2 and the start is 3; the second byte adds 41, so 3 * 64
    // + 41 = 233, which is "é".
    if ((byte & 0xE0) == 0xC0) {
      length = 2;
      codepoint = byte & 0x1F;
    } else if ((byte & 0xF0) == 0xE0) {
      length = 3;
      codepoint = byte & 0x0F;
    } else if ((byte & 0xF8) == 0xF0) {
      length = 4;
      codepoint = byte & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text fails here, before the loop could read past it.
    if (i + static_cast<std::size_t>(length) > text.size()) return false;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) return false;
      codepoint = (codepoint << 6) | (next & 0x3F);
    }
    // Indexed by length, so the first two entries only fill places. A code point below the
    // smallest for its length was written with too many bytes: 0xC0 0xAF decodes to 0x2F, less
    // than 0x80, and fails. Surrogates and the control characters 0x80 to 0x9F fail as well.
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codepoint < smallest[length] || codepoint > 0x10FFFF ||
        (codepoint >= 0xD800 && codepoint <= 0xDFFF) || (codepoint >= 0x80 && codepoint < 0xA0))
      return false;
    i += static_cast<std::size_t>(length);
  }
  return true;
}

// The result is a view into the caller's text and must not outlive it.
std::string_view Trimmed(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

LanguageFileRead Fault(std::string entry, std::string problem) {
  LanguageFileRead read;
  read.entry = std::move(entry);
  read.problem = std::move(problem);
  return read;
}

std::string EntryName(std::size_t index, std::string_view key) {
  std::string name = "entry " + std::to_string(index);
  if (!key.empty()) name += " " + engine::Quote(key);
  return name;
}

}  // namespace

LanguageFileRead ReadLanguageFile(std::string_view text) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed =
      document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed)
    return Fault("(file)", std::string("is not XML: ") + parsed.description() + " at byte " +
                               std::to_string(parsed.offset));

  pugi::xml_node root;
  for (pugi::xml_node node : document.children()) {
    if (node.type() == pugi::node_element) {
      if (root) return Fault("(file)", "has a second element beside the root");
      root = node;
    } else if ((node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) &&
               !Trimmed(node.value()).empty()) {
      return Fault("(file)", "has text outside the root element");
    }
  }
  if (!root) return Fault("(file)", "has no root element");
  if (std::string_view(root.name()) != "Language")
    return Fault("Language",
                 "the root element is " + engine::Quote(root.name()) + ", not \"Language\"");

  Language language;
  const pugi::xml_attribute id = root.attribute("ID");
  if (!id) return Fault("Language", "has no ID attribute");
  const std::string_view idText = id.value();
  // from_chars stops at the first character that does not belong to the number, so `end` has to
  // reach the end of the text: "12x" is refused although 12 was read. "+3" and " 3" give an error
  // at once, and "-1" is read but fails the range test.
  const auto [end, error] =
      std::from_chars(idText.data(), idText.data() + idText.size(), language.languageID);
  if (idText.empty() || error != std::errc() || end != idText.data() + idText.size() ||
      language.languageID < 0 || language.languageID > kLargestLanguageId)
    return Fault("Language", "the ID " + engine::Quote(idText) +
                                 " is not a whole number from 0 to " +
                                 std::to_string(kLargestLanguageId));
  language.languageString = Trimmed(root.attribute("LANG").value());
  if (language.languageString.empty()) return Fault("Language", "has no LANG name");
  if (!IsCleanText(language.languageString))
    return Fault("Language", "the LANG name is not clean UTF-8 text");

  LanguageFileRead read;
  // The views point at names held by `document`, which lives longer than the set, so the keys need
  // no copies.
  std::unordered_set<std::string_view> keys;
  std::size_t index = 0;
  for (pugi::xml_node child : root.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      if (!Trimmed(child.value()).empty())
        return Fault("Language", "holds text between its entries");
      continue;
    }
    if (child.type() != pugi::node_element) continue;
    // Only elements are counted, so comments or blank text do not shift the entry number in a
    // fault.
    ++index;
    const std::string_view key = child.attribute("name").value();
    if (key.empty()) return Fault(EntryName(index, ""), "has no name attribute");
    if (!IsCleanText(key)) return Fault(EntryName(index, key), "the name is not clean UTF-8 text");
    // An entry's text can come in several pieces, for example around a CDATA section; they are
    // joined before trimming and checking.
    std::string value;
    for (pugi::xml_node part : child.children()) {
      if (part.type() == pugi::node_element)
        return Fault(EntryName(index, key), "holds an element instead of text");
      if (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata)
        value += part.value();
    }
    const std::string_view trimmed = Trimmed(value);
    if (trimmed.empty()) return Fault(EntryName(index, key), "has no text");
    if (!IsCleanText(trimmed))
      return Fault(EntryName(index, key), "the text is not clean UTF-8 text");
    // Tested after the checks on the text, so a repeated entry with empty or malformed text still
    // fails the whole file.
    if (!keys.insert(key).second) {
      read.duplicateKeys.emplace_back(key);
      continue;
    }
    language.textKeyValueList.push_back({std::string(key), std::string(trimmed)});
  }
  read.language = std::move(language);
  return read;
}

}  // namespace deckrunner
