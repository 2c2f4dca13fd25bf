/*
 * Keeps the fixed table of languages and the lookups over it. A language's number is its row's
 * place in the array, and the save stores that number, so moving a row would change what a saved
 * choice means. For the device's language, DeviceLanguageFromEnvironment picks a locale,
 * DeviceLanguageOfLocale turns it into an English name, and LanguageOfDeviceName turns that name
 * into a number.
 */
#include "localization/language_table.h"

#include <array>
#include <cstdlib>

namespace deckrunner {
namespace {

struct LanguageRow {
  std::string_view name;
  std::string_view code;
  LanguageFont font;
  std::string_view native;
};

// The searches by name and by code stop before the last row, number 12, so that language is
// reached only by its number.
constexpr std::array<LanguageRow, kLanguageCount> kLanguages = {{
    {"English", "en", LanguageFont::English, "English"},
    {"German", "de", LanguageFont::English, "Deutsch"},
    {"Spanish", "es", LanguageFont::English, "Español"},
    {"French", "fr", LanguageFont::English, "Français"},
    {"Hindi", "hi", LanguageFont::Indian, "हिन्दी"},
    {"Italian", "it", LanguageFont::English, "Italiano"},
    {"Japanese", "ja", LanguageFont::Japanese, "日本語"},
    {"Korean", "ko", LanguageFont::Korean, "한국어"},
    {"Polish", "pl", LanguageFont::Polish, "Polski"},
    {"Portuguese", "pt", LanguageFont::English, "Português"},
    {"Russian", "ru", LanguageFont::Russian, "Русский"},
    {"Chinese", "zh", LanguageFont::Chinese, "简体中文"},
    {"Chinese (Traditional)", "", LanguageFont::Tiwanese, "繁體中文"},
}};

}  // namespace

std::string_view LanguageFontName(LanguageFont font) {
  switch (font) {
    case LanguageFont::English:
      return "english";
    case LanguageFont::Indian:
      return "indian";
    case LanguageFont::Japanese:
      return "japanese";
    case LanguageFont::Korean:
      return "korean";
    case LanguageFont::Polish:
      return "polish";
    case LanguageFont::Russian:
      return "russian";
    case LanguageFont::Chinese:
      return "chinese";
    case LanguageFont::Tiwanese:
      return "tiwanese";
  }
  // Reached only by a value outside the enum, since the switch covers each named one.
  return "english";
}

LanguageFont FontOfLanguage(int languageId) {
  if (languageId < 0 || languageId >= kLanguageCount) return LanguageFont::English;
  return kLanguages[static_cast<std::size_t>(languageId)].font;
}

std::optional<int> LanguageOfDeviceName(std::string_view deviceLanguage) {
  for (int id = 0; id < kTraditionalChineseLanguage; ++id)
    if (kLanguages[static_cast<std::size_t>(id)].name == deviceLanguage) return id;
  return std::nullopt;
}

std::string_view LanguageName(int languageId) {
  if (languageId < 0 || languageId >= kLanguageCount) return "";
  return kLanguages[static_cast<std::size_t>(languageId)].name;
}

std::string_view NativeLanguageName(int languageId) {
  if (languageId < 0 || languageId >= kLanguageCount) return "";
  return kLanguages[static_cast<std::size_t>(languageId)].native;
}

std::string DeviceLanguageOfLocale(std::string_view locale) {
  // "pt_BR.UTF-8@euro": the language is the part before "_", "." or "@".
  const std::string_view code = locale.substr(0, locale.find_first_of("_.@-"));
  // The part cut off is not looked at, and case counts: "zh_TW" becomes "zh" and gives "Chinese",
  // while "PT" matches no row.
  for (int id = 0; id < kTraditionalChineseLanguage; ++id)
    if (kLanguages[static_cast<std::size_t>(id)].code == code)
      return std::string(kLanguages[static_cast<std::size_t>(id)].name);
  // Without a match the whole locale comes back, not the shortened code: "nl_NL" stays "nl_NL",
  // which is no name in the table.
  return std::string(locale);
}

std::string DeviceLanguageFromEnvironment() {
  // The first variable with a usable value decides, even when the table lacks its language:
  // LANGUAGE=nl with LANG=de_DE gives "nl", not "German".
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value || !*value) continue;
    std::string_view locale = value;
    // LANGUAGE is a list in order of preference: "de:en".
    if (std::string_view(variable) == "LANGUAGE") locale = locale.substr(0, locale.find(':'));
    // A list that starts with a colon, such as ":en", has an empty first item; the search then
    // goes on to the next variable, not to the list's next item.
    if (locale.empty()) continue;
    // "C" and "POSIX" name no language: LANGUAGE is ignored under them, and so are they.
    if (locale == "C" || locale == "POSIX" || locale.substr(0, 2) == "C.")
      return std::string(locale);
    return DeviceLanguageOfLocale(locale);
  }
  return "";
}

}  // namespace deckrunner
