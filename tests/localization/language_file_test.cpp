/*
 * Reads language files from strings and from a folder on disk and checks what comes back. The
 * first tests hand text straight to ReadLanguageFile and look at either the parsed language or the
 * entry and problem that explain a refusal. The folder tests write small files under a temporary
 * assets directory and pass that directory to LoadLocalization, which merges the readable files
 * into one content object. Faults in a single file land in the problems or warnings of the result,
 * while the other languages stay usable.
 */
#include "localization/language_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "localization/localization_content.h"

namespace deckrunner {
namespace {

TEST(LanguageFileTest, ReadsTheNumberTheNameAndTheEntriesInOrderWithTheFirstOfAKeyWinning) {
  // The element name of an entry does not matter, so "anything" counts like "text". Spaces around
  // " VERKAUFEN " are dropped, the escaped key "A &amp; B" is stored as "A & B", and the CDATA
  // section delivers its ampersand as plain text.
  LanguageFileRead read = ReadLanguageFile(
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<Language ID=\"1\" LANG=\"German\">\n"
      "  <text name=\"NEXT LEVEL\">NÄCHSTES LEVEL</text>\n"
      "  <anything name=\"SELL\"> VERKAUFEN </anything>\n"
      "  <text name=\"NEXT LEVEL\">second</text>\n"
      "  <!-- a note for translators -->\n"
      "  <text name=\"A &amp; B\"><![CDATA[A & B]]></text>\n"
      "</Language>\n");
  ASSERT_TRUE(read) << read.entry << ": " << read.problem;
  EXPECT_EQ(read.language->languageID, 1);
  EXPECT_EQ(read.language->languageString, "German");
  // Four entries minus the repeated NEXT LEVEL leave three; the XML comment adds none.
  ASSERT_EQ(read.language->textKeyValueList.size(), 3u);
  EXPECT_EQ(*read.language->Find("NEXT LEVEL"), "NÄCHSTES LEVEL");
  EXPECT_EQ(*read.language->Find("SELL"), "VERKAUFEN");
  EXPECT_EQ(*read.language->Find("A & B"), "A & B");
  // Keys are compared with their case, and an unknown key gives a null pointer, so callers must
  // check before they dereference.
  EXPECT_EQ(read.language->Find("next level"), nullptr);
  // A repeated key does not fail the read. It is listed here so that the folder loader can turn it
  // into a warning.
  EXPECT_EQ(read.duplicateKeys, std::vector<std::string>{"NEXT LEVEL"});
}

TEST(LanguageFileTest, NamesTheEntryAndTheProblemOfABrokenFile) {
  struct Case {
    std::string text;
    std::string entry;
    std::string problem;
  };
  // The expected entry shows how far reading got: "(file)" when there is no single XML document,
  // "Language" for the root element, and then the entry counted from 1. The key is added once it
  // is known, so the second entry with a blank text is named entry 2 "B".
  const Case cases[] = {
      {"", "(file)", "is not XML"},
      {"<Language ID=\"0\" LANG=\"English\">", "(file)", "is not XML"},
      {"<Language ID=\"0\" LANG=\"English\"/><Language ID=\"1\" LANG=\"German\"/>", "(file)",
       "second element"},
      {"<Strings ID=\"0\" LANG=\"English\"/>", "Language", "root element is \"Strings\""},
      {"<Language LANG=\"English\"/>", "Language", "no ID"},
      {"<Language ID=\"one\" LANG=\"English\"/>", "Language", "\"one\" is not a whole number"},
      {"<Language ID=\"-1\" LANG=\"English\"/>", "Language", "not a whole number"},
      {"<Language ID=\"99999999999\" LANG=\"English\"/>", "Language", "not a whole number"},
      {"<Language ID=\"0\"/>", "Language", "no LANG"},
      {"<Language ID=\"0\" LANG=\"E\"><t>x</t></Language>", "entry 1", "no name"},
      {"<Language ID=\"0\" LANG=\"E\"><t name=\"A\">x</t><t name=\"B\"> </t></Language>",
       "entry 2 \"B\"", "has no text"},
      {"<Language ID=\"0\" LANG=\"E\"><t name=\"A\">x<b>y</b></t></Language>", "entry 1 \"A\"",
       "element instead of text"},
      {"<Language ID=\"0\" LANG=\"E\"><t name=\"A\">\xFF</t></Language>", "entry 1 \"A\"",
       "not clean UTF-8"},
      {"<Language ID=\"0\" LANG=\"E\"><t name=\"A\">a&#x1B;b</t></Language>", "entry 1 \"A\"",
       "not clean UTF-8"},
      {"<Language ID=\"0\" LANG=\"E\">stray<t name=\"A\">x</t></Language>", "Language",
       "text between its entries"},
  };
  for (const Case& c : cases) {
    LanguageFileRead read = ReadLanguageFile(c.text);
    EXPECT_FALSE(read) << c.text;
    EXPECT_EQ(read.entry, c.entry) << c.text;
    // The problem is matched as a part of the message, so the wording around it may change, while
    // the entry above must match exactly.
    EXPECT_NE(read.problem.find(c.problem), std::string::npos) << c.text << " -> " << read.problem;
  }
}

// Gives each test its own assets directory with an empty localization folder, and removes it
// afterwards.
class LocalizationFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device device;
    // The two random numbers in the name keep test processes that run at the same time out of each
    // other's files.
    assets_ = std::filesystem::temp_directory_path() /
              ("deckrunner-locale-" + std::to_string(device()) + std::to_string(device()));
    std::filesystem::create_directories(assets_ / "localization");
  }
  void TearDown() override { std::filesystem::remove_all(assets_); }
  void Write(const std::string& name, const std::string& text) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before a load reads it.
    std::ofstream(assets_ / "localization" / name) << text;
  }
  std::filesystem::path assets_;
};

TEST_F(LocalizationFolderTest, LeavesOutABrokenFileOrASecondFileOfANumberAndKeepsTheOthers) {
  // The letters in front fix the order of the file names. Both b_german.xml and d_again.xml claim
  // number 1, and the checks below expect the one that sorts first to keep it.
  Write("a_english.xml",
        "<Language ID=\"0\" LANG=\"English\"><t name=\"SELL\">SELL</t></Language>");
  Write("b_german.xml",
        "<Language ID=\"1\" LANG=\"German\"><t name=\"SELL\">VERKAUFEN</t>"
        "<t name=\"SELL\">x</t></Language>");
  Write("c_broken.xml", "<Language ID=\"2\" LANG=\"Spanish\"><t name=\"SELL\">VENDER</t>");
  Write("d_again.xml", "<Language ID=\"1\" LANG=\"German\"><t name=\"SELL\">V</t></Language>");
  Write("notes.txt", "not a language file");
  LocalizationLoad load = LoadLocalization(assets_);
  // Five files give two languages: the broken file and the second German one are problems, and
  // notes.txt is passed over without a problem or a warning.
  ASSERT_EQ(load.content->languages.size(), 2u);
  EXPECT_EQ(*load.content->Find(1)->Find("SELL"), "VERKAUFEN");
  // The broken file contains a complete SELL entry before it breaks off, yet no half-read language
  // 2 may appear.
  EXPECT_EQ(load.content->Find(2), nullptr);
  ASSERT_EQ(load.problems.size(), 2u);
  EXPECT_EQ(load.problems[0].file, "localization/c_broken.xml");
  EXPECT_EQ(load.problems[0].entry, "(file)");
  EXPECT_EQ(load.problems[1].file, "localization/d_again.xml");
  EXPECT_NE(load.problems[1].problem.find("earlier file"), std::string::npos);
  ASSERT_EQ(load.warnings.size(), 1u);
  EXPECT_EQ(load.warnings[0].Message(),
            "localization/b_german.xml: key \"SELL\": is given more than once; the first counts");
}

TEST_F(LocalizationFolderTest, AFolderWithoutLanguageFilesIsAProblemButStillGivesContent) {
  // SetUp has already created the folder, so it has to go again to get the case of a missing one.
  std::filesystem::remove_all(assets_ / "localization");
  LocalizationLoad load = LoadLocalization(assets_);
  // Content must exist even when nothing could be loaded, so that users of it can do without a
  // null check; it then holds no languages.
  ASSERT_NE(load.content, nullptr);
  EXPECT_TRUE(load.content->languages.empty());
  ASSERT_EQ(load.problems.size(), 1u);
  EXPECT_EQ(load.problems[0].entry, "(folder)");
}

}  // namespace
}  // namespace deckrunner
