#include <gtest/gtest.h>

#include "platform/script/quote.h"

namespace engine {
namespace {

TEST(Quote, ShowsWhatCannotBeSeenEscaped) {
  struct Case {
    std::string_view text;
    const char* shown;
  };
  const Case cases[] = {
      {"Runner Scene", "\"Runner Scene\""},
      {"", "\"\""},
      {"Canvas/Menü/Play", "\"Canvas/Menü/Play\""},
      {"a\tb\r\n", "\"a\\tb\\r\\n\""},
      {std::string_view("nul\0x", 5), "\"nul\\x00x\""},
      {"\x1B[31m", "\"\\x1B[31m\""},
      {"\x7F", "\"\\x7F\""},
      {"say \"hi\" C:\\dir", "\"say \\\"hi\\\" C:\\\\dir\""},
      // A byte-order mark, a zero-width space, a no-break space, a right-to-left override.
      {"\uFEFFwait", "\"\\u{FEFF}wait\""},
      {"wa\u200Bit", "\"wa\\u{200B}it\""},
      {"wait\u00A01", "\"wait\\u{A0}1\""},
      {"\u202Eabc", "\"\\u{202E}abc\""},
      // Not UTF-8: a stray byte, an overlong slash, an encoded surrogate, a cut sequence.
      {"\xFFok", "\"\\xFFok\""},
      {"\xC0\xAF", "\"\\xC0\\xAF\""},
      {"\xED\xA0\x80", "\"\\xED\\xA0\\x80\""},
      {"ok\xE2\x82", "\"ok\\xE2\\x82\""},
  };
  for (const Case& c : cases) EXPECT_EQ(Quote(c.text), c.shown) << Escape(c.text);
  EXPECT_EQ(Escape("say \"hi\"\n"), "say \"hi\"\\n");
}

TEST(Quote, CutsALongTextAndGivesItsLength) {
  const std::string huge(1 << 20, 'x');
  const std::string shown = Quote(huge);
  EXPECT_EQ(shown, "\"" + std::string(kShownCharacters, 'x') + "...\" (1048576 bytes)");
  EXPECT_EQ(Escape(huge), std::string(kShownCharacters, 'x') + "... (1048576 bytes)");
  // Characters are counted, not bytes, so a cut never splits one.
  std::string accents;
  for (std::size_t i = 0; i < kShownCharacters + 1; ++i) accents += "é";
  EXPECT_EQ(Escape(accents).substr(0, 2 * kShownCharacters + 3),
            accents.substr(0, 2 * kShownCharacters) + "...");
  EXPECT_EQ(Quote(std::string(kShownCharacters, 'y')),
            "\"" + std::string(kShownCharacters, 'y') + "\"");
}

}  // namespace
}  // namespace engine
