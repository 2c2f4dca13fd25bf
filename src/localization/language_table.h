#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace deckrunner {

// The font family a language's texts are drawn with.
enum class LanguageFont { English, Indian, Japanese, Korean, Polish, Russian, Chinese, Tiwanese };

inline constexpr int kLanguageCount = 13;
inline constexpr int kTraditionalChineseLanguage = 12;

// "english", "indian", ... as the dump and the font files name them.
std::string_view LanguageFontName(LanguageFont font);
// The font family of a language number; a number outside the table uses the English fonts.
LanguageFont FontOfLanguage(int languageId);

// The language number of a device language's English name ("German" is 1). Language 12
// (traditional Chinese) is never chosen from the device; other names give nothing.
std::optional<int> LanguageOfDeviceName(std::string_view deviceLanguage);
// The English name of a language number ("Chinese (Traditional)" for 12), or "" outside the table.
std::string_view LanguageName(int languageId);

// The language's name in itself ("Deutsch", "日本語"), as a language choice shows it.
std::string_view NativeLanguageName(int languageId);

// The English name of the system language from the usual locale variables (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG, in that order; "de_DE.UTF-8" and "de" give "German"). A locale with no
// particular language ("C", "POSIX", unset) or one outside the table gives its own name, which
// matches no language.
std::string DeviceLanguageFromEnvironment();
// The same from a locale name such as "pt_BR.UTF-8".
std::string DeviceLanguageOfLocale(std::string_view locale);

}  // namespace deckrunner
