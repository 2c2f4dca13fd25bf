/*
 * Turns named, typed properties into lookups in the remote variable service, so a tuning value is
 * read as a plain static call. Each short body picks a key and a fallback and hands both to one of
 * four private helpers, Bool, Int, Float or String, whose bodies in remote_variables.cpp ask the
 * service. The class holds no state, so properties can be read in any order, and a caller that
 * needs a value to stay put must keep its own copy. Nothing here checks ranges or compares related
 * values; a caller gets whatever the service returns.
 */
#pragma once

#include <string>

namespace deckrunner {

// The catalogue of remotely tunable variables. Each property asks the remote variable service
// for its key and returns the delivered value, or the default written here when the service has
// none; nothing is cached. The keys are the contract with the service and stay exactly as they
// are, irregular ones included ("I_IS_TIMER__LVLTEN", "B_NEW_EOL_FIGHT", ...). "F_" values are
// 64-bit; fields that store them in a float narrow them.
class DVR {
 public:
  // Advertising and interstitials
  static int INT_LEVEL_START() { return Int("I_INT_LEVEL_START", 4); }
  // The key is the method's name behind a type letter: B_ for Bool, I_ for Int, F_ for Float and
  // S_ for String. A new property needs the helper that matches its prefix, and renaming a method
  // must leave its string alone.
  static bool INTERSTITIAL_LEVEL_BASED() { return Bool("B_INTERSTITIAL_LEVEL_BASED", false); }
  // The fallbacks 45 and 30 differ from a new PlayerSaveData, where is_timer_before_lvlten and
  // is_timer__lvlten both start at 50. Editing a number here does not change what a save without
  // those elements loads.
  static int IS_TIMER_BEFORE_LVLTEN() { return Int("I_IS_TIMER_BEFORE_LVLTEN", 45); }
  static int IS_TIMER__LVLTEN() { return Int("I_IS_TIMER__LVLTEN", 30); }
  static bool INTERSTITIAL_AFTER_SELL_KEEP() {
    return Bool("B_INTERSTITIAL_AFTER_SELL_KEEP", false);
  }
  static bool INTERSTITIAL_BETWEEN_LEVELS() { return Bool("B_INTERSTITIAL_BETWEEN_LEVELS", false); }
  // The one switch in this advertising group that is on when the service has no value; the other
  // Bool properties up to the rewarded-video offers fall back to false.
  static bool BATTLE_INTERSTITIAL() { return Bool("B_BATTLE_INTERSTITIAL", true); }
  static int TOURNAMENT_IS_PLACEMENT() { return Int("I_TOURNAMENT_IS_PLACEMENT", 1); }
  static bool FIRST_TOURNAMENT_IS() { return Bool("B_FIRST_TOURNAMENT_IS", false); }
  static bool TIMER_TOURNAMENT_IS() { return Bool("B_TIMER_TOURNAMENT_IS", false); }
  static bool HVA_ADS() { return Bool("B_HVA_ADS", false); }
  static bool HVA_INTERSTITIAL() { return Bool("B_HVA_INTERSTITIAL", false); }
  static bool HVA_REWARDS() { return Bool("B_HVA_REWARDS", false); }
  // The switch and the two numbers below are separate lookups. AFK_TIMER still returns its number
  // while the switch is off, so code that uses a timer has to test the switch itself.
  static bool AFK_TIMER_ENABLED() { return Bool("B_AFK_TIMER_ENABLED", false); }
  static int AFK_TIMER() { return Int("I_AFK_TIMER", 5); }
  static int AFK_IS_TIMER() { return Int("I_AFK_IS_TIMER", 5); }
  // The list comes back as one string with commas and no spaces; splitting it is the caller's
  // work. A delivered value replaces the whole list, so "menu" alone drops the other two entries.
  static std::string AFK_TIMER_GAME_STATES() {
    return String("S_AFK_TIMER_GAME_STATES", "menu,gameplay,tournament");
  }
  static bool APP_OPEN_ADS_ENABLED() { return Bool("B_APP_OPEN_ADS_ENABLED", false); }
  static bool APP_OPEN_ADS_EVERYTIME_ENABLED() {
    return Bool("B_APP_OPEN_ADS_EVERYTIME_ENABLED", false);
  }
  static int APP_OPEN_ADS_COOLDOWN() { return Int("I_APP_OPEN_ADS_COOLDOWN", 0); }
  static int APP_OPEN_ADS_LOAD_TIMEOUT() { return Int("I_APP_OPEN_ADS_LOAD_TIMEOUT", 6); }
  // Each platform has its own key; the iOS counterpart stands at the end of the public part.
  static std::string APP_OPEN_AD_ID_ANDROID() {
    return String("S_APP_OPEN_AD_ID_ANDROID", "4f1c9a27d3b8e605");
  }
  // Rewarded-video offers
  static bool UPGRADE_RV_AVAILABILITY() { return Bool("B_UPGRADE_RV_AVAILABILITY", true); }
  // UPGRADE_RV_MAX_LEVEL does not look at this switch and goes on returning its number when the
  // switch is true, so a caller has to read both.
  static bool UPGRADE_RV_UNCAPPED() { return Bool("B_UPGRADE_RV_UNCAPPED", false); }
  static int UPGRADE_RV_MAX_LEVEL() { return Int("I_UPGRADE_RV_MAX_LEVEL", 50); }
  static bool START_RV_CARD() { return Bool("B_START_RV_CARD", true); }
  static int START_RV_CARD_LEVEL() { return Int("I_START_RV_CARD_LEVEL", 6); }
  static int START_RV_CARD_FREQUENCY() { return Int("I_START_RV_CARD_FREQUENCY", 5); }
  static bool END_RV_UPGRADE() { return Bool("B_END_RV_UPGRADE", true); }
  static int END_RV_UPGRADE_LEVEL() { return Int("I_END_RV_UPGRADE_LEVEL", 6); }
  static bool SELL_CARD_MULTIPLIER() { return Bool("B_SELL_CARD_MULTIPLIER", true); }
  static bool REPLACE_SELL_WITH_UPGRADE() { return Bool("B_REPLACE_SELL_WITH_UPGRADE", false); }
  static bool UNLOCK_CARD_RV_AVAILABILITY() { return Bool("B_UNLOCK_CARD_RV_AVAILABILITY", true); }
  static bool UNLOCK_OF_CARDS_RV_PROGRESSIVE() {
    return Bool("B_UNLOCK_OF_CARDS_RV_PROGRESSIVE", false);
  }
  static bool SKIN_PANEL_AFTER_RV() { return Bool("B_SKIN_PANEL_AFTER_RV", false); }
  static bool CHESTROOM_AUTOWIN() { return Bool("B_CHESTROOM_AUTOWIN", true); }
  static double CHESTROOM_BESTPRIZE_CHANCE_NO_RV() {
    return Float("F_CHESTROOM_BESTPRIZE_CHANCE_NO_RV", 0.0);
  }
  static double CHESTROOM_BESTPRIZE_CHANCE_WITH_1_RV() {
    return Float("F_CHESTROOM_BESTPRIZE_CHANCE_WITH_1_RV", 25.0);
  }
  // Runner controls, course and camera
  static double PLAYER_SPEED() { return Float("F_PLAYER_SPEED", 1.3); }
  static double TOUCH_SENSITIVITY() { return Float("F_TOUCH_SENSITIVITY", 100.0); }
  // Neither 0.015 nor the 1.3 below has an exact binary form, so a copy narrowed to float no
  // longer equals the double returned here; compare float with float. A value such as 100.0
  // survives the narrowing unchanged.
  static double HAND_PROGRESSIVE_SPEED() { return Float("F_HAND_PROGRESSIVE_SPEED", 0.015); }
  static double HAND_MAX_SPEED() { return Float("F_HAND_MAX_SPEED", 1.3); }
  static bool HAND_SMALLER() { return Bool("B_HAND_SMALLER", false); }
  static double HAND_SMALLER_SIZE() { return Float("F_HAND_SMALLER_SIZE", 0.7); }
  static std::string COURSE_ECONOMY() { return String("S_COURSE_ECONOMY", "slow"); }
  static bool CURVE_COURSES() { return Bool("B_CURVE_COURSES", true); }
  static bool FTUE_LEVELS() { return Bool("B_FTUE_LEVELS", false); }
  static bool FTUE_FIXED_LEVELS() { return Bool("B_FTUE_FIXED_LEVELS", false); }
  static bool FIRST_LEVELS_DURATION_INCREASE() {
    return Bool("B_FIRST_LEVELS_DURATION_INCREASE", false);
  }
  static bool SPIKES_OBSTACLES() { return Bool("B_SPIKES_OBSTACLES", false); }
  static bool JUMP_OBSTACLES() { return Bool("B_JUMP_OBSTACLES", false); }
  static bool OBSTACLE_VARIATION_FIRE_ENABLED() {
    return Bool("B_OBSTACLE_VARIATION_FIRE_ENABLED", false);
  }
  static bool OBSTACLE_VARIATION_ROLL_ENABLED() {
    return Bool("B_OBSTACLE_VARIATION_ROLL_ENABLED", false);
  }
  static double OBSTACLE_VARIATION_ROLL_BTN_SCALE() {
    return Float("F_OBSTACLE_VARIATION_ROLL_BTN_SCALE", 1.3);
  }
  static bool SKIN_GATE_MOVEMENT_ENABLED() { return Bool("B_SKIN_GATE_MOVEMENT_ENABLED", false); }
  static bool NEW_CARD_GATE_MOVEMENT_ENABLED() {
    return Bool("B_NEW_CARD_GATE_MOVEMENT_ENABLED", false);
  }
  static double SKIN_GATE_MOVING_SPEED() { return Float("F_SKIN_GATE_MOVING_SPEED", 0.25); }
  static double NEW_CARD_GATE_MOVING_SPEED() { return Float("F_NEW_CARD_GATE_MOVING_SPEED", 0.25); }
  // Each gate's level limits arrive as two unrelated keys, and no check keeps the minimum at or
  // below the maximum. If only the minimum is delivered, as 5, the pair reads 5 and 3 and no level
  // lies between them.
  static int MIN_LVL_FOR_NEWCARD_GATE_MOVE() { return Int("I_MIN_LVL_FOR_NEWCARD_GATE_MOVE", 1); }
  static int MAX_LVL_FOR_NEWCARD_GATE_MOVE() { return Int("I_MAX_LVL_FOR_NEWCARD_GATE_MOVE", 3); }
  static int MIN_LVL_FOR_SKIN_GATE_MOVE() { return Int("I_MIN_LVL_FOR_SKIN_GATE_MOVE", 1); }
  static int MAX_LVL_FOR_SKIN_GATE_MOVE() { return Int("I_MAX_LVL_FOR_SKIN_GATE_MOVE", 3); }
  static int CAMERA_ANGLE() { return Int("I_CAMERA_ANGLE", 0); }
  static double CAMERA_ZOOM() { return Float("F_CAMERA_ZOOM", 65.0); }
  static bool CAMERA_FURTHER_AWAY() { return Bool("B_CAMERA_FURTHER_AWAY", false); }
  // Card value, evolution and display
  static int GAME_VALUES_MULTIPLIER() { return Int("I_GAME_VALUES_MULTIPLIER", 1); }
  // The fallback is spelled like the initial card_outcome_type in PlayerSaveData; keep the two
  // alike so that a new record and a silent service give the same type.
  static std::string CARD_OUTCOME_TYPE() { return String("S_CARD_OUTCOME_TYPE", "linear"); }
  static bool CARD_OUTCOME_NO_DUPLICATES() { return Bool("B_CARD_OUTCOME_NO_DUPLICATES", false); }
  static bool KEEP_CARD_COLOR() { return Bool("B_KEEP_CARD_COLOR", false); }
  static bool COLOR_WHOLE_CARD_WHEN_TRANSFORMING() {
    return Bool("B_COLOR_WHOLE_CARD_WHEN_TRANSFORMING", false);
  }
  static bool COLORED_CARD_FRAME_WHEN_TRANSFORMING() {
    return Bool("B_COLORED_CARD_FRAME_WHEN_TRANSFORMING", false);
  }
  static bool BOOST_TUTORIAL() { return Bool("B_BOOST_TUTORIAL", false); }
  static bool BIGGER_UI_VALUES_UPGRADES() { return Bool("B_BIGGER_UI_VALUES_UPGRADES", false); }
  static double BIGGER_UI_VALUES_SCALE_FACTOR() {
    return Float("F_BIGGER_UI_VALUES_SCALE_FACTOR", 1.25);
  }
  static bool UI_RE_DESIGN() { return Bool("B_UI_RE_DESIGN", true); }
  // End of level
  static bool NEW_EOL_FIGHT() { return Bool("B_NEW_EOL_FIGHT", true); }
  static bool EOL_FIGHT_MULTIPLIER_WALLS() { return Bool("B_EOL_FIGHT_MULTIPLIER_WALLS", true); }
  static bool EOL_FINAL_JUMP_CLEARER_TIERS_ENABLED() {
    return Bool("B_EOL_FINAL_JUMP_CLEARER_TIERS_ENABLED", false);
  }
  static bool ALBUM_REMOVED_FROM_LEVEL() { return Bool("B_ALBUM_REMOVED_FROM_LEVEL", false); }
  // Cards, packs and album
  static bool DUPLICATES_ENABLED() { return Bool("B_DUPLICATES_ENABLED", true); }
  static bool DOUBLE_PACKS() { return Bool("B_DOUBLE_PACKS", true); }
  static bool PACK_MULTIPLE_NEW_CARDS() { return Bool("B_PACK_MULTIPLE_NEW_CARDS", true); }
  // The fallbacks ask for 2 new cards and packs of 3, which fit together. Lowering
  // CARDS_IN_CARD_PACK to 1 remotely does not lower this number, so the two need tuning as a pair.
  static int PACK_AMOUNT_NEW_CARDS() { return Int("I_PACK_AMOUNT_NEW_CARDS", 2); }
  static int CARDS_IN_CARD_PACK() { return Int("I_CARDS_IN_CARD_PACK", 3); }
  static int PACK_LEVEL_RATE() { return Int("I_PACK_LEVEL_RATE", 34); }
  static bool PACK_CARD_OPENING_SLIDE_ENABLED() {
    return Bool("B_PACK_CARD_OPENING_SLIDE_ENABLED", false);
  }
  static bool STREAM_UNLOCK_MONEY() { return Bool("B_STREAM_UNLOCK_MONEY", true); }
  static bool CARD_PAGE_COMING_SOON_ENABLED() {
    return Bool("B_CARD_PAGE_COMING_SOON_ENABLED", false);
  }
  static bool SPECIAL_CREATURES_REMOVED() { return Bool("B_SPECIAL_CREATURES_REMOVED", false); }
  // Falls back to false, while a new PlayerSaveData starts reward_availability at true. A field
  // fed from both holds whichever was copied last.
  static bool REWARD_AVAILABILITY() { return Bool("B_REWARD_AVAILABILITY", false); }
  static bool COLLECTION_TUTORIAL_AVAILABILITY() {
    return Bool("B_COLLECTION_TUTORIAL_AVAILABILITY", true);
  }
  static bool GEMS_HAND_CARD_ENABLED() { return Bool("B_GEMS_HAND_CARD_ENABLED", false); }
  static int GEMS_HAND_CARD_COST() { return Int("I_GEMS_HAND_CARD_COST", 100); }
  // Battles and tournaments
  static std::string BATTLE_FREQUENCY() { return String("S_BATTLE_FREQUENCY", "without pack"); }
  static bool BATTLE_PRIZE() { return Bool("B_BATTLE_PRIZE", true); }
  static bool AI_EXTRA_CARDS() { return Bool("B_AI_EXTRA_CARDS", true); }
  static bool AI_HIDE_CARDS() { return Bool("B_AI_HIDE_CARDS", false); }
  static int FIRST_BATTLE_LEVEL() { return Int("I_FIRST_BATTLE_LEVEL", 4); }
  static double FIRST_BATTLE_REWARD() { return Float("F_FIRST_BATTLE_REWARD", 1000.0); }
  // Another pair that differs: false here, true for tournament_tutorial in a new PlayerSaveData.
  // The unlock tutorial below is true in both.
  static bool TOURNAMENT_TUTORIAL() { return Bool("B_TOURNAMENT_TUTORIAL", false); }
  static bool TOURNAMENT_UNLOCK_TUTORIAL() { return Bool("B_TOURNAMENT_UNLOCK_TUTORIAL", true); }
  // A switch in spite of its name: it yields true or false, and the round and the starting level
  // come from the two getters that follow.
  static bool TOURNAMENT_FAIL_RATE() { return Bool("B_TOURNAMENT_FAIL_RATE", false); }
  // The round is a name, not a number, so its spelling counts; "semi-final" is also what a new
  // PlayerSaveData holds.
  static std::string TOURNAMENT_FAIL_ROUND() {
    return String("S_TOURNAMENT_FAIL_ROUND", "semi-final");
  }
  static int TOURNAMENT_FAIL_START_LEVEL() { return Int("I_TOURNAMENT_FAIL_START_LEVEL", 1); }
  static bool TOURNAMENT_PROGRESSION() { return Bool("B_TOURNAMENT_PROGRESSION", false); }
  // Keys exist for levels 2 to 5, each with its own fallback of 3; level 1 has none.
  static int TOURNAMENT_LVL_2_UNLOCK() { return Int("I_TOURNAMENT_LVL_2_UNLOCK", 3); }
  static int TOURNAMENT_LVL_3_UNLOCK() { return Int("I_TOURNAMENT_LVL_3_UNLOCK", 3); }
  static int TOURNAMENT_LVL_4_UNLOCK() { return Int("I_TOURNAMENT_LVL_4_UNLOCK", 3); }
  static int TOURNAMENT_LVL_5_UNLOCK() { return Int("I_TOURNAMENT_LVL_5_UNLOCK", 3); }
  // The five fees fall back to 20, 35, 60, 100 and 150, 365 in all. Each round is its own lookup,
  // so a delivered value for one round can break the rising order while the rest keep their
  // fallbacks.
  static int TOURNAMENT_FEE_ROUND_1() { return Int("I_TOURNAMENT_FEE_ROUND_1", 20); }
  static int TOURNAMENT_FEE_ROUND_2() { return Int("I_TOURNAMENT_FEE_ROUND_2", 35); }
  static int TOURNAMENT_FEE_ROUND_3() { return Int("I_TOURNAMENT_FEE_ROUND_3", 60); }
  static int TOURNAMENT_FEE_ROUND_4() { return Int("I_TOURNAMENT_FEE_ROUND_4", 100); }
  static int TOURNAMENT_FEE_ROUND_5() { return Int("I_TOURNAMENT_FEE_ROUND_5", 150); }
  // Set against the fees above, the fallbacks give 100 for 20 in round 1 and 1100 for 150 in round
  // 5. Fee and reward of a round are not linked, so changing one side shifts that balance.
  static int TOURNAMENT_REWARD_ROUND_1() { return Int("I_TOURNAMENT_REWARD_ROUND_1", 100); }
  static int TOURNAMENT_REWARD_ROUND_2() { return Int("I_TOURNAMENT_REWARD_ROUND_2", 150); }
  static int TOURNAMENT_REWARD_ROUND_3() { return Int("I_TOURNAMENT_REWARD_ROUND_3", 350); }
  static int TOURNAMENT_REWARD_ROUND_4() { return Int("I_TOURNAMENT_REWARD_ROUND_4", 900); }
  static int TOURNAMENT_REWARD_ROUND_5() { return Int("I_TOURNAMENT_REWARD_ROUND_5", 1100); }
  // Meta features
  static bool DAILY_MISSIONS_AVAILABLE() { return Bool("B_DAILY_MISSIONS_AVAILABLE", false); }
  static int DAILY_MISSIONS_FIRST_LEVEL() { return Int("I_DAILY_MISSIONS_FIRST_LEVEL", 5); }
  static int SHOP_FIRST_LEVEL() { return Int("I_SHOP_FIRST_LEVEL", 5); }
  // Falls back to 4, whereas rating_first_level in a new AnalyticsSaveData is 6.
  static int RATING_FIRST_LEVEL() { return Int("I_RATING_FIRST_LEVEL", 4); }
  // Declared for the remote variable service; nothing in the game reads them.
  static std::string CARD_START() { return String("S_CARD_START", "plant"); }
  static int INTERSTITIAL_INTERVAL() { return Int("I_INTERSTITIAL_INTERVAL", 50); }
  static bool BASKETBALL_AVAILABLE() { return Bool("B_BASKETBALL_AVAILABLE", true); }
  static bool DISABLE_COMPLETED_STREAM() { return Bool("B_DISABLE_COMPLETED_STREAM", false); }
  // True here, false for linear_progression in a new PlayerSaveData; LINEAR_VERSION and
  // BATTLE_VERSION below are 3 in both places.
  static bool LINEAR_PROGRESSION() { return Bool("B_LINEAR_PROGRESSION", true); }
  static bool INCREMENT_STREAM_PRICE() { return Bool("B_INCREMENT_STREAM_PRICE", false); }
  static bool PLANE_MODE() { return Bool("B_PLANE_MODE", true); }
  static int EOL_VERSION() { return Int("I_EOL_VERSION", 1); }
  static int LINEAR_VERSION() { return Int("I_LINEAR_VERSION", 3); }
  static bool NO_FTUE() { return Bool("B_NO_FTUE", false); }
  static int BATTLE_VERSION() { return Int("I_BATTLE_VERSION", 3); }
  static bool CARD_TOURNAMENT() { return Bool("B_CARD_TOURNAMENT", false); }
  static int LEVEL_DESIGN_VARIATION() { return Int("I_LEVEL_DESIGN_VARIATION", 0); }
  static bool CARD_BACKGROUND_SIMPLE() { return Bool("B_CARD_BACKGROUND_SIMPLE", false); }
  static int CARD_BACKGROUND_SIMPLE_VARIANT() { return Int("I_CARD_BACKGROUND_SIMPLE_VARIANT", 1); }
  static bool NEW_LOOP_ENABLED() { return Bool("B_NEW_LOOP_ENABLED", false); }
  // The four fallbacks 60, 50, 15 and 30 add up to 155, so they cannot be shares of one total of
  // 100.
  static double NEW_LAST_CARD_PROBABILITY() { return Float("F_NEW_LAST_CARD_PROBABILITY", 60.0); }
  static double NEW_CARD_PROBABILITY() { return Float("F_NEW_CARD_PROBABILITY", 50.0); }
  static double STAR_3_CARD_PROBABILITY() { return Float("F_STAR_3_CARD_PROBABILITY", 15.0); }
  static double STAR_2_CARD_PROBABILITY() { return Float("F_STAR_2_CARD_PROBABILITY", 30.0); }
  static double NEW_LOOP_GATE_MAX_VALUE() { return Float("F_NEW_LOOP_GATE_MAX_VALUE", 8.0); }
  static double NEW_LOOP_GATE_MIN_VALUE() { return Float("F_NEW_LOOP_GATE_MIN_VALUE", 3.0); }
  static double NEW_LOOP_MONEY_LEVEL_CAP_VALUE() {
    return Float("F_NEW_LOOP_MONEY_LEVEL_CAP_VALUE", 1500000.0);
  }
  static double NEW_LOOP_MONEY_LEVEL_EXPONENTIAL_VALUE() {
    return Float("F_NEW_LOOP_MONEY_LEVEL_EXPONENTIAL_VALUE", 50.0);
  }
  static double NEW_LOOP_MONEY_LEVEL_INITIAL_VALUE() {
    return Float("F_NEW_LOOP_MONEY_LEVEL_INITIAL_VALUE", 20.0);
  }
  static double NEW_LOOP_TIER_2_MONEY() { return Float("F_NEW_LOOP_TIER_2_MONEY", 2000.0); }
  static double NEW_LOOP_TIER_3_MONEY() { return Float("F_NEW_LOOP_TIER_3_MONEY", 10000.0); }
  static double NEW_LOOP_TIER_4_MONEY() { return Float("F_NEW_LOOP_TIER_4_MONEY", 30000.0); }
  static double NEW_LOOP_TIER_4_EXPONENTIAL() {
    return Float("F_NEW_LOOP_TIER_4_EXPONENTIAL", 1.6);
  }
  static int DUPLICATE_METER_HARD() { return Int("I_DUPLICATE_METER_HARD", 10); }
  static int DUPLICATE_METER_MEDIUM() { return Int("I_DUPLICATE_METER_MEDIUM", 5); }
  static int DUPLICATE_METER_EASY() { return Int("I_DUPLICATE_METER_EASY", 3); }
  static double NEGATIVE_TO_POSITIVE_CHANCE() {
    return Float("F_NEGATIVE_TO_POSITIVE_CHANCE", 0.5);
  }
  // With no delivered values the maximum and the minimum are both 0, so as a pair they span
  // nothing but the number 0.
  static int NEGATIVE_TO_POSITIVE_PACING_MAX_LEVEL() {
    return Int("I_NEGATIVE_TO_POSITIVE_PACING_MAX_LEVEL", 0);
  }
  static int NEGATIVE_TO_POSITIVE_PACING_MIN_LEVEL() {
    return Int("I_NEGATIVE_TO_POSITIVE_PACING_MIN_LEVEL", 0);
  }
  static int NEGATIVE_TO_POSITIVE_LEVEL_INTRO() {
    return Int("I_NEGATIVE_TO_POSITIVE_LEVEL_INTRO", 2);
  }
  static bool NEGATIVE_TO_POSITIVE_ENABLED() {
    return Bool("B_NEGATIVE_TO_POSITIVE_ENABLED", false);
  }
  static int FORCEINTERNET_LEVEL_INTERVAL() { return Int("I_FORCEINTERNET_LEVEL_INTERVAL", 1); }
  static int FORCEINTERNET_CHECK_TIMER() { return Int("I_FORCEINTERNET_CHECK_TIMER", 30); }
  static std::string FORCEINTERNET_CHECK_MODE() {
    return String("S_FORCEINTERNET_CHECK_MODE", "once");
  }
  static bool FORCEINTERNET_FORCE_STABLE_CONNECTION() {
    return Bool("B_FORCEINTERNET_FORCE_STABLE_CONNECTION", true);
  }
  static bool FORCEINTERNET_SHOW_AT_LAUNCH() {
    return Bool("B_FORCEINTERNET_SHOW_AT_LAUNCH", true);
  }
  static bool FORCEINTERNET_STOP_GAMEPLAY() { return Bool("B_FORCEINTERNET_STOP_GAMEPLAY", false); }
  static int FORCEINTERNET_START_AT_LEVEL() { return Int("I_FORCEINTERNET_START_AT_LEVEL", 2); }
  static bool FORCEINTERNET_ENABLED() { return Bool("B_FORCEINTERNET_ENABLED", false); }
  static std::string APP_OPEN_AD_ID_IOS() {
    return String("S_APP_OPEN_AD_ID_IOS", "9b27e4d06a1fc358");
  }

 private:
  // The fallback must be a real bool. A string literal would convert to bool without an error and
  // count as true, even "false".
  static bool Bool(const char* key, bool defaultValue);
  // A fractional fallback would lose its fraction on the way in: 1.3 arrives as 1. Such values
  // belong to Float.
  static int Int(const char* key, int defaultValue);
  static double Float(const char* key, double defaultValue);
  // The result is a std::string of the caller's own. Taken from a temporary, c_str() is valid only
  // until the full expression ends, so store the string before keeping a pointer into it.
  static std::string String(const char* key, const char* defaultValue);
};

}  // namespace deckrunner
