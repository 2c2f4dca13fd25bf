/*
 * Checks how a tunable setting is written from text. SetTunableSetting takes the game, a setting
 * name and the value as text, and returns an empty optional on success or a problem message on
 * refusal. The tests cover text that is accepted, text that must be refused without changing the
 * game, and the list of names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/game_manager.h"
#include "core/tunable_setting_input.h"

namespace deckrunner::testing {
namespace {

TEST(TunableSettingInput, ReadsEveryKindOfSettingFromItsText) {
  GameManager game;
  // An empty result means the text was accepted, so EXPECT_FALSE is the success check.
  EXPECT_FALSE(SetTunableSetting(game, "eol_version", "2"));
  EXPECT_EQ(game.eol_version, 2);
  EXPECT_FALSE(SetTunableSetting(game, "curve_courses", "false"));
  EXPECT_FALSE(game.curve_courses);
  // The step before left the setting false, so "1" has to switch it on for the check to pass.
  EXPECT_FALSE(SetTunableSetting(game, "curve_courses", "1"));
  EXPECT_TRUE(game.curve_courses);
  EXPECT_FALSE(SetTunableSetting(game, "camera_zoom", "72.5"));
  EXPECT_FLOAT_EQ(game.camera_zoom, 72.5f);
  EXPECT_FALSE(SetTunableSetting(game, "battle_frequency", "never"));
  EXPECT_EQ(game.battle_frequency, "never");
}

TEST(TunableSettingInput, RefusesUnknownNamesAndValuesOfTheWrongKindAndKeepsTheSetting) {
  GameManager game;
  const int version = game.eol_version;
  const float zoom = game.camera_zoom;
  const bool curved = game.curve_courses;
  struct Case {
    const char* name;
    const char* text;
    const char* problem;
  };
  const Case cases[] = {
      {"eol_versoin", "2", "\"eol_versoin\" is not a game setting"},
      {"eol_version", "two", "eol_version needs a whole number, got \"two\""},
      {"eol_version", "2.5", "eol_version needs a whole number"},
      {"eol_version", "", "eol_version needs a whole number"},
      {"eol_version", "99999999999", "eol_version needs a whole number"},
      {"camera_zoom", "inf", "camera_zoom needs a finite number"},
      {"camera_zoom", "1e400", "camera_zoom needs a finite number"},
      {"curve_courses", "yes", "curve_courses needs true or false"},
  };
  // One game is used for the whole table, so the checks after the loop catch a change made by any
  // row.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "=" + c.text);
    const auto problem = SetTunableSetting(game, c.name, c.text);
    ASSERT_TRUE(problem);
    // The row's text only has to occur in the message, so most rows leave out the part that quotes
    // the input.
    EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
  }
  EXPECT_EQ(game.eol_version, version);
  EXPECT_FLOAT_EQ(game.camera_zoom, zoom);
  EXPECT_EQ(game.curve_courses, curved);
}

TEST(TunableSettingInput, NamesEverySettingOnce) {
  const auto names = TunableSettingNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "eol_version"), names.end());
  // adjacent_find compares neighbours only, so the copy is sorted to bring equal names together.
  auto sorted = names;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}

}  // namespace
}  // namespace deckrunner::testing
