/*
 * Checks how Varfold copies remote variables into the GameManager. Two tables pair each remote key
 * with a value and a reader for the field concerned: one for keys that must be copied, one for
 * keys that must be ignored. RunCopy plays a first launch up to the wait, delivers values and
 * steps one frame, after which the tests compare the game's fields. The remaining tests cover
 * conversions, missing keys, wrong types, a multiplier below one and a copy with no GameManager.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "varfold_fixture.h"

namespace deckrunner::testing {
namespace {

using nlohmann::json;

// One remote key with the value to deliver and the field to look at. The pairing is spelled out
// because names do not always match: B_NEW_EOL_FIGHT lands in eol_3d_fight, and
// I_TOURNAMENT_FEE_ROUND_1 in tournament_fee_lvl_1.
struct Row {
  const char* key;
  json delivered;
  // The field that receives it, read back as JSON.
  std::function<json(const GameManager&)> field;
};

// Makes a reader that looks at the field when it is called, not when the table is built, so the
// same row can be read before and after the copy. Going through json lets int, bool, floating and
// string fields share one signature.
#define FIELD(name) [](const GameManager& g) { return json(g.name); }

// Every delivered value differs from both the initial value and the catalogue default.
const std::vector<Row>& CopiedRows() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid.
  // Apart from the two gate speeds, the fractional values here, such as 12.5 and 0.25, are exact
  // in a float and survive narrowing unchanged. A new copied setting needs a row here, or the copy
  // test says nothing about it.
  static const std::vector<Row> rows = {
      {"I_INT_LEVEL_START", 11, FIELD(int_level_start)},
      {"B_INTERSTITIAL_LEVEL_BASED", true, FIELD(interstitial_level_based)},
      {"I_IS_TIMER_BEFORE_LVLTEN", 71, FIELD(is_timer_before_lvlten)},
      {"I_IS_TIMER__LVLTEN", 72, FIELD(is_timer__lvlten)},
      {"B_INTERSTITIAL_AFTER_SELL_KEEP", true, FIELD(interstitial_after_sell_keep)},
      {"B_INTERSTITIAL_BETWEEN_LEVELS", true, FIELD(interstitial_between_levels)},
      {"B_BATTLE_INTERSTITIAL", false, FIELD(battle_interstitial)},
      {"I_TOURNAMENT_IS_PLACEMENT", 4, FIELD(tournament_is_placement)},
      {"B_FIRST_TOURNAMENT_IS", true, FIELD(first_tournament_is)},
      {"B_TIMER_TOURNAMENT_IS", true, FIELD(timer_tournament_is)},
      {"B_HVA_ADS", true, FIELD(hva_ads)},
      {"B_HVA_INTERSTITIAL", true, FIELD(hva_interstitial)},
      {"B_HVA_REWARDS", true, FIELD(hva_rewards)},
      {"B_AFK_TIMER_ENABLED", true, FIELD(afk_timer_enabled)},
      {"I_AFK_TIMER", 17, FIELD(afk_timer)},
      {"I_AFK_IS_TIMER", 18, FIELD(afk_is_timer)},
      {"B_UPGRADE_RV_AVAILABILITY", false, FIELD(upgrade_rv_availability)},
      {"B_UPGRADE_RV_UNCAPPED", true, FIELD(upgrade_rv_uncapped)},
      {"I_UPGRADE_RV_MAX_LEVEL", 21, FIELD(upgrade_rv_max_level)},
      {"B_START_RV_CARD", true, FIELD(start_rv_card)},
      {"I_START_RV_CARD_LEVEL", 22, FIELD(start_rv_card_level)},
      {"I_START_RV_CARD_FREQUENCY", 23, FIELD(start_rv_card_frequency)},
      {"B_END_RV_UPGRADE", true, FIELD(end_rv_upgrade)},
      {"I_END_RV_UPGRADE_LEVEL", 24, FIELD(end_rv_upgrade_level)},
      {"B_SELL_CARD_MULTIPLIER", false, FIELD(sell_card_multiplier)},
      {"B_REPLACE_SELL_WITH_UPGRADE", true, FIELD(replace_sell_with_upgrade)},
      {"B_UNLOCK_CARD_RV_AVAILABILITY", false, FIELD(unlock_card_rv_availability)},
      {"B_UNLOCK_OF_CARDS_RV_PROGRESSIVE", true, FIELD(unlock_of_cards_rv_progressive)},
      {"B_SKIN_PANEL_AFTER_RV", true, FIELD(skin_panel_after_rv)},
      {"B_CHESTROOM_AUTOWIN", false, FIELD(chestroom_autowin)},
      {"F_CHESTROOM_BESTPRIZE_CHANCE_NO_RV", 12.5, FIELD(chestroom_bestprize_chance_no_rv)},
      {"F_CHESTROOM_BESTPRIZE_CHANCE_WITH_1_RV", 37.5, FIELD(chestroom_bestprize_chance_with_1_rv)},
      {"F_PLAYER_SPEED", 2.5, FIELD(player_speed)},
      {"F_TOUCH_SENSITIVITY", 150.0, FIELD(touch_sensitivity)},
      {"F_HAND_PROGRESSIVE_SPEED", 0.25, FIELD(hand_progressive_speed)},
      {"F_HAND_MAX_SPEED", 2.75, FIELD(hand_max_speed)},
      {"B_HAND_SMALLER", true, FIELD(hand_smaller)},
      {"F_HAND_SMALLER_SIZE", 0.5, FIELD(hand_smaller_size)},
      {"S_COURSE_ECONOMY", "fast", FIELD(course_economy)},
      {"B_CURVE_COURSES", false, FIELD(curve_courses)},
      {"B_FTUE_LEVELS", true, FIELD(ftue_levels)},
      {"B_FTUE_FIXED_LEVELS", true, FIELD(ftue_fixed_levels)},
      {"B_FIRST_LEVELS_DURATION_INCREASE", true, FIELD(first_levels_duration_increase)},
      {"B_SPIKES_OBSTACLES", true, FIELD(spikes_obstacles)},
      {"B_JUMP_OBSTACLES", true, FIELD(jump_obstacles)},
      {"B_OBSTACLE_VARIATION_FIRE_ENABLED", true, FIELD(obstacle_variation_fire_enabled)},
      {"B_OBSTACLE_VARIATION_ROLL_ENABLED", true, FIELD(obstacle_variation_roll_enabled)},
      {"F_OBSTACLE_VARIATION_ROLL_BTN_SCALE", 1.75, FIELD(obstacle_variation_roll_btn_scale)},
      {"B_SKIN_GATE_MOVEMENT_ENABLED", true, FIELD(skin_gate_movement_enabled)},
      {"B_NEW_CARD_GATE_MOVEMENT_ENABLED", true, FIELD(new_card_gate_movement_enabled)},
      // 0.1 has no exact float: these two must keep every bit.
      {"F_SKIN_GATE_MOVING_SPEED", 0.1, FIELD(skin_gate_movement_speed)},
      {"F_NEW_CARD_GATE_MOVING_SPEED", 0.3, FIELD(new_card_gate_movement_speed)},
      {"I_MIN_LVL_FOR_NEWCARD_GATE_MOVE", 31, FIELD(min_lvl_for_newcard_gate_move)},
      {"I_MAX_LVL_FOR_NEWCARD_GATE_MOVE", 32, FIELD(max_lvl_for_newcard_gate_move)},
      {"I_MIN_LVL_FOR_SKIN_GATE_MOVE", 33, FIELD(min_lvl_for_skin_gate_move)},
      {"I_MAX_LVL_FOR_SKIN_GATE_MOVE", 34, FIELD(max_lvl_for_skin_gate_move)},
      {"I_CAMERA_ANGLE", 2, FIELD(camera_angle)},
      {"F_CAMERA_ZOOM", 80.5, FIELD(camera_zoom)},
      {"B_CAMERA_FURTHER_AWAY", true, FIELD(camera_further_away)},
      {"I_GAME_VALUES_MULTIPLIER", 1000, FIELD(game_values_multiplier)},
      {"S_CARD_OUTCOME_TYPE", "rarity", FIELD(card_outcome_type)},
      {"B_CARD_OUTCOME_NO_DUPLICATES", true, FIELD(card_outcome_no_duplicates)},
      {"B_KEEP_CARD_COLOR", true, FIELD(keep_card_color)},
      {"B_COLOR_WHOLE_CARD_WHEN_TRANSFORMING", true, FIELD(color_whole_card_when_transforming)},
      {"B_COLORED_CARD_FRAME_WHEN_TRANSFORMING", true, FIELD(colored_card_frame_when_transforming)},
      {"B_BOOST_TUTORIAL", true, FIELD(boost_tutorial)},
      {"B_BIGGER_UI_VALUES_UPGRADES", false, FIELD(bigger_ui_values_upgrades)},
      {"F_BIGGER_UI_VALUES_SCALE_FACTOR", 1.5, FIELD(bigger_ui_values_scale_factor)},
      {"B_UI_RE_DESIGN", false, FIELD(ui_re_design)},
      {"B_NEW_EOL_FIGHT", false, FIELD(eol_3d_fight)},
      {"B_EOL_FIGHT_MULTIPLIER_WALLS", false, FIELD(eol_fight_multiplier_walls)},
      {"B_EOL_FINAL_JUMP_CLEARER_TIERS_ENABLED", true, FIELD(eol_final_jump_clearer_tiers_enabled)},
      {"B_ALBUM_REMOVED_FROM_LEVEL", true, FIELD(album_removed_from_level)},
      {"B_DUPLICATES_ENABLED", false, FIELD(duplicates_enabled)},
      {"B_DOUBLE_PACKS", false, FIELD(double_packs)},
      {"B_PACK_MULTIPLE_NEW_CARDS", false, FIELD(pack_multiple_new_cards)},
      {"I_PACK_AMOUNT_NEW_CARDS", 41, FIELD(pack_amount_new_cards)},
      {"I_CARDS_IN_CARD_PACK", 42, FIELD(cards_in_card_pack)},
      {"I_PACK_LEVEL_RATE", 43, FIELD(pack_level_rate)},
      {"B_PACK_CARD_OPENING_SLIDE_ENABLED", true, FIELD(pack_card_opening_slide_enabled)},
      {"B_STREAM_UNLOCK_MONEY", false, FIELD(stream_unlock_money)},
      {"B_CARD_PAGE_COMING_SOON_ENABLED", true, FIELD(card_page_coming_soon_enabled)},
      {"B_SPECIAL_CREATURES_REMOVED", true, FIELD(special_creatures_removed)},
      {"B_REWARD_AVAILABILITY", true, FIELD(reward_availability)},
      {"B_COLLECTION_TUTORIAL_AVAILABILITY", false, FIELD(collection_tutorial_availability)},
      {"B_GEMS_HAND_CARD_ENABLED", true, FIELD(gems_hand_card_enabled)},
      {"I_GEMS_HAND_CARD_COST", 44, FIELD(gems_hand_card_cost)},
      {"S_BATTLE_FREQUENCY", "never", FIELD(battle_frequency)},
      {"B_BATTLE_PRIZE", false, FIELD(battle_prize)},
      {"B_AI_EXTRA_CARDS", false, FIELD(ai_extra_cards)},
      {"B_AI_HIDE_CARDS", true, FIELD(ai_hide_cards)},
      {"I_FIRST_BATTLE_LEVEL", 51, FIELD(first_battle_level)},
      {"F_FIRST_BATTLE_REWARD", 250.5, FIELD(first_battle_reward)},
      {"B_TOURNAMENT_TUTORIAL", true, FIELD(tournament_tutorial)},
      {"B_TOURNAMENT_UNLOCK_TUTORIAL", false, FIELD(tournament_unlock_tutorial)},
      {"B_TOURNAMENT_FAIL_RATE", true, FIELD(tournament_fail_rate)},
      {"S_TOURNAMENT_FAIL_ROUND", "both", FIELD(tournament_fail_round)},
      {"I_TOURNAMENT_FAIL_START_LEVEL", 52, FIELD(tournament_fail_start_level)},
      {"B_TOURNAMENT_PROGRESSION", true, FIELD(tournament_progression)},
      {"I_TOURNAMENT_LVL_2_UNLOCK", 53, FIELD(tournament_lvl_2_unlock)},
      {"I_TOURNAMENT_LVL_3_UNLOCK", 54, FIELD(tournament_lvl_3_unlock)},
      {"I_TOURNAMENT_LVL_4_UNLOCK", 55, FIELD(tournament_lvl_4_unlock)},
      {"I_TOURNAMENT_LVL_5_UNLOCK", 56, FIELD(tournament_lvl_5_unlock)},
      {"I_TOURNAMENT_FEE_ROUND_1", 61, FIELD(tournament_fee_lvl_1)},
      {"I_TOURNAMENT_FEE_ROUND_2", 62, FIELD(tournament_fee_lvl_2)},
      {"I_TOURNAMENT_FEE_ROUND_3", 63, FIELD(tournament_fee_lvl_3)},
      {"I_TOURNAMENT_FEE_ROUND_4", 64, FIELD(tournament_fee_lvl_4)},
      {"I_TOURNAMENT_FEE_ROUND_5", 65, FIELD(tournament_fee_lvl_5)},
      {"I_TOURNAMENT_REWARD_ROUND_1", 66, FIELD(tournament_reward_lvl_1)},
      {"I_TOURNAMENT_REWARD_ROUND_2", 67, FIELD(tournament_reward_lvl_2)},
      {"I_TOURNAMENT_REWARD_ROUND_3", 68, FIELD(tournament_reward_lvl_3)},
      {"I_TOURNAMENT_REWARD_ROUND_4", 69, FIELD(tournament_reward_lvl_4)},
      {"I_TOURNAMENT_REWARD_ROUND_5", 70, FIELD(tournament_reward_lvl_5)},
      {"B_DAILY_MISSIONS_AVAILABLE", true, FIELD(daily_missions_available)},
      {"I_DAILY_MISSIONS_FIRST_LEVEL", 81, FIELD(daily_missions_first_level)},
      {"I_SHOP_FIRST_LEVEL", 82, FIELD(shop_first_level)},
      {"I_RATING_FIRST_LEVEL", 83, FIELD(rating_first_level)},
      {"B_PLANE_MODE", false, FIELD(plane_mode)},
      {"B_NO_FTUE", true, FIELD(no_ftue)},
      {"I_LEVEL_DESIGN_VARIATION", 84, FIELD(level_design_variation)},
  };
  return rows;
}

// Remote keys for settings that stay as the game has them.
const std::vector<Row>& IgnoredRows() {
  // These keys are delivered together with the copied ones, so a copy that started to read one of
  // them would show up as a changed field. The vector keeps its order, which lets the saved values
  // be matched to the rows by index.
  static const std::vector<Row> rows = {
      {"S_CARD_START", "plant", FIELD(card_start)},
      {"B_BASKETBALL_AVAILABLE", false, FIELD(basketball_available)},
      {"B_LINEAR_PROGRESSION", false, FIELD(linear_progression)},
      {"I_LINEAR_VERSION", 3, FIELD(linear_version)},
      {"I_EOL_VERSION", 2, FIELD(eol_version)},
      {"I_BATTLE_VERSION", 3, FIELD(battle_version)},
      {"I_INTERSTITIAL_INTERVAL", 5, FIELD(interstitial_interval)},
      {"B_CARD_BACKGROUND_SIMPLE", true, FIELD(card_background_simple)},
      {"I_CARD_BACKGROUND_SIMPLE_VARIANT", 3, FIELD(card_background_simple_variant)},
  };
  return rows;
}

#undef FIELD

// Takes the copy through a real start-up instead of calling InitGameManager directly, so the
// fields are read as the game has them once Varfold reports that it has initialized.
class VarfoldCopyTest : public VarfoldTest {
 protected:
  // A first launch whose remote variables arrive while Varfold waits for them. `before` receives
  // the settings that must not move, as they were just before the copy.
  void RunCopy(const json& delivered, std::vector<json>* before = nullptr) {
    // Fetching is on and no save is written here, which makes this a first launch: Varfold waits
    // for the service instead of going on without it.
    Varfold& varfold = Launch(true);
    StartUp();
    // Values that arrive after initialization are not copied, so delivering them only makes sense
    // while Varfold is still waiting. A failed ASSERT leaves this helper, not the test that called
    // it.
    ASSERT_FALSE(varfold.hasInitialized);
    // The settings are read after StartUp, so whatever the first frames do to them is already in
    // the snapshot and only the copy can account for a later difference.
    if (before)
      for (const Row& row : IgnoredRows()) before->push_back(row.field(game()));
    // Deliver sets the values before it announces the service, and the single step that follows
    // must be enough to finish the copy.
    Deliver(delivered);
    Step();
    ASSERT_TRUE(varfold.hasInitialized);
  }
};

TEST_F(VarfoldCopyTest, EveryTunedFieldTakesItsKeyAndNoOtherFieldMoves) {
  json delivered = json::object();
  // Both tables go into one delivery, so the ignored keys are present during the copy and not
  // merely missing.
  for (const Row& row : CopiedRows()) delivered[row.key] = row.delivered;
  for (const Row& row : IgnoredRows()) delivered[row.key] = row.delivered;
  std::vector<json> before;
  RunCopy(delivered, &before);
  for (const Row& row : CopiedRows()) {
    SCOPED_TRACE(row.key);
    const json got = row.field(game());
    // A float field is widened to double on its way into json, which loses nothing, so 12.5
    // compares equal. The gate speeds need a double all the way: 0.1 passed through a float would
    // come back as about 0.1000000015 and fail.
    if (row.delivered.is_number_float())
      // Floating values are narrowed to float except the two gate speeds, which stay exact.
      EXPECT_EQ(got.get<double>(), row.delivered.get<double>());
    else
      EXPECT_EQ(got, row.delivered);
  }
  // RunCopy filled the snapshot by walking the same table, so before[i] belongs to row i.
  for (std::size_t i = 0; i < IgnoredRows().size(); ++i) {
    SCOPED_TRACE(IgnoredRows()[i].key);
    // Guards the check below it: if the delivered value equalled the one the game already had, an
    // unwanted copy would go unnoticed.
    EXPECT_NE(IgnoredRows()[i].delivered, before[i]);
    EXPECT_EQ(IgnoredRows()[i].field(game()), before[i]);
  }
}

TEST_F(VarfoldCopyTest, Conversions) {
  // The list of states is trimmed at both ends and put in lower case, but not otherwise tidied:
  // the empty entry between the two commas stays.
  RunCopy({{"S_AFK_TIMER_GAME_STATES", " \tMenu,FIGHT,,EndScreen \n"},
           {"I_FIRST_BATTLE_LEVEL", 9},
           {"F_PLAYER_SPEED", 1.3},
           {"F_SKIN_GATE_MOVING_SPEED", 0.1},
           {"I_INT_LEVEL_START", -5}});
  EXPECT_EQ(game().afk_timer_game_states, "menu,fight,,endscreen");
  EXPECT_EQ(game().first_battle_level, 9);
  // I_FIRST_BATTLE_LEVEL feeds two fields, so 9 must turn up here as well. The table of copied
  // rows has no entry for this second target.
  EXPECT_EQ(game().tournament_lvl_1_unlock, 9);
  // The expected value is a float literal because the field holds 1.3 narrowed to float, which
  // differs from the double 1.3. The gate speed below is compared with the double 0.1 for the
  // opposite reason.
  EXPECT_EQ(game().player_speed, 1.3f);
  EXPECT_EQ(game().skin_gate_movement_speed, 0.1);
  // Values are taken as they come, without clamping.
  EXPECT_EQ(game().int_level_start, -5);
}

// An empty delivery still completes the service, so the copy runs and every key is missing. The
// fields checked must then take the catalogue's values and not keep their own: int_level_start
// goes from 2 to 4 and upgrade_rv_max_level from 6 to 50.
TEST_F(VarfoldCopyTest, NothingDeliveredGivesTheCatalogueDefaults) {
  RunCopy(json::object());
  EXPECT_EQ(game().int_level_start, 4);
  EXPECT_EQ(game().upgrade_rv_max_level, 50);
  EXPECT_EQ(game().is_timer_before_lvlten, 45);
  EXPECT_EQ(game().is_timer__lvlten, 30);
  EXPECT_EQ(game().battle_frequency, "without pack");
  // Follows the default of I_FIRST_BATTLE_LEVEL, since this field is filled from that key.
  EXPECT_EQ(game().tournament_lvl_1_unlock, 4);
  EXPECT_EQ(game().player_speed, 1.3f);
  EXPECT_EQ(game().afk_timer_game_states, "menu,gameplay,tournament");
  EXPECT_TRUE(game().ui_re_design);
}

// A value of the wrong type counts as not delivered, and no conversion is tried. The number 1 does
// not become true, and 2.5 is not cut down to 2 but gives way to the default 4, in both fields
// that the battle level feeds.
TEST_F(VarfoldCopyTest, WrongTypesFallBackToTheDefault) {
  RunCopy({{"I_INT_LEVEL_START", "seven"},
           {"B_HAND_SMALLER", 1},
           {"F_CAMERA_ZOOM", "wide"},
           {"I_FIRST_BATTLE_LEVEL", 2.5}});
  EXPECT_EQ(game().int_level_start, 4);
  EXPECT_FALSE(game().hand_smaller);
  EXPECT_EQ(game().camera_zoom, 65.0f);
  EXPECT_EQ(game().first_battle_level, 4);
  EXPECT_EQ(game().tournament_lvl_1_unlock, 4);
}

// Unlike int_level_start, which accepts -5, the multiplier has a lower limit. A value under it is
// dropped for this field alone, so the 7 in the same delivery must still arrive.
TEST_F(VarfoldCopyTest, AGameValuesMultiplierBelowOneKeepsTheGamesOwn) {
  RunCopy({{"I_GAME_VALUES_MULTIPLIER", -5}, {"I_INT_LEVEL_START", 7}});
  EXPECT_EQ(game().game_values_multiplier, 1);
  EXPECT_EQ(game().int_level_start, 7) << "the other values are still copied";
}

// Varfold is spawned on its own, without Launch, so there is no GameManager to write to. The
// direct call has to return without touching one, and the last check shows that it does not create
// one either.
TEST_F(VarfoldCopyTest, WithoutAGameStateTheCopyDoesNothing) {
  Varfold& varfold = SpawnVarfold(world());
  Deliver({{"I_INT_LEVEL_START", 7}});
  varfold.InitGameManager();
  EXPECT_FALSE(GameManager::instance);
}

}  // namespace
}  // namespace deckrunner::testing
