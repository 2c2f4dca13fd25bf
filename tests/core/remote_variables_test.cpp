/*
 * Checks that the DVR properties ask the remote variable service for the right key with the right
 * default, and hand back what the service answers. A fake service records its lookups and, when
 * switched to deliver, answers with a value that differs from the default. A static table pairs a
 * key and an expected default with a callable that reads the property, so one loop can cover
 * properties of four value types. The fixture installs a new fake before each test and resets the
 * services afterwards, so recorded lookups and the delivery switch never carry over from one test
 * to the next.
 */
#include "core/remote_variables.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/services/services.h"

namespace deckrunner {
namespace {

using Value = std::variant<bool, int, double, std::string>;

// Answers every lookup with a value of its own when asked to, and remembers each (key, default).
class RecordingVariables : public engine::RemoteVariableService {
 public:
  // Negation is the one answer sure to differ from a bool default: true is delivered as false and
  // false as true.
  bool GetBool(std::string_view key, bool d) override { return Note(key, d, !d); }
  // The offset makes a delivered number easy to tell from a default: 4 becomes 1004. The largest
  // int default in the table, 1100, becomes 2100, so the sum stays far from overflow.
  int GetInt(std::string_view key, int d) override { return Note(key, d, d + 1000); }
  // One half is exact in binary, so 1.3 + 0.5 lands on the same double as the literal 1.8 and a
  // test can compare the two with plain equality.
  double GetFloat(std::string_view key, double d) override { return Note(key, d, d + 0.5); }
  std::string GetString(std::string_view key, std::string_view d) override {
    // Both values are built as std::string because Note deduces a single T from the two arguments;
    // a string_view beside a string would not compile. The recorded default is then a copy that
    // does not depend on the caller's buffer.
    return Note(key, std::string(d), std::string(d) + "!");
  }
  // Reports ready from the start, so a caller that asks this first is not turned away by the fake.
  bool IsInitialized() const override { return true; }

  // One recorded call. The key is an owned copy because the view passed in need not outlive the
  // call.
  struct Lookup {
    std::string key;
    // The active alternative tells which getter was called: GetInt stores an int, GetFloat a
    // double. A property that used the wrong getter therefore shows up even when the numbers look
    // alike.
    Value defaultValue;
  };
  // Lookups in call order. Nothing in the fake empties the list, so a test that counts the lookups
  // of a single read clears it first.
  std::vector<Lookup> lookups;
  // Off by default, so that reading a property gives back the default it passed in. It can be
  // flipped between two reads because Note looks at it on each call.
  bool deliver = false;

 private:
  // The four getters end here. The caller supplies the default and the alternative answer, so the
  // recording and the choice between them are written once.
  template <class T>
  T Note(std::string_view key, T d, T delivered) {
    // The lookup is recorded before the answer is chosen, so the list holds the default the
    // property asked with and not the delivered value.
    lookups.push_back({std::string(key), d});
    return deliver ? delivered : d;
  }
};

// Wraps a property getter in a callable returning Value, so that getters with different return
// types fit in one table. T is deduced from the function pointer, and with it the alternative that
// Value will hold.
template <class T>
std::function<Value()> Read(T (*property)()) {
  // Captures the function pointer and calls it on each read. Wrapping a property does not call it,
  // so no service has to be installed at that point.
  return [property] { return Value(property()); };
}

// One row of the table: what the property must ask for, and a way to make it ask.
struct Entry {
  const char* key;
  // The type counts as much as the value: a default written as 0 is an int and 0.0 is a double,
  // and variant equality treats the two as different. Write a row's literal in the type the
  // property is expected to use.
  Value defaultValue;
  std::function<Value()> read;
};

// The whole catalogue: key, type (through the default's type) and default.
const std::vector<Entry>& Catalogue() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. String defaults are spelled std::string(...) because a bare literal is a const char*,
  // which older standard libraries convert to the bool alternative of a variant. The key's first
  // letter has to agree with the default's type, and a test below checks this.
  static const std::vector<Entry> entries = {
      // Advertising and interstitials
      {"I_INT_LEVEL_START", 4, Read(DVR::INT_LEVEL_START)},
      {"B_INTERSTITIAL_LEVEL_BASED", false, Read(DVR::INTERSTITIAL_LEVEL_BASED)},
      {"I_IS_TIMER_BEFORE_LVLTEN", 45, Read(DVR::IS_TIMER_BEFORE_LVLTEN)},
      {"I_IS_TIMER__LVLTEN", 30, Read(DVR::IS_TIMER__LVLTEN)},
      {"B_INTERSTITIAL_AFTER_SELL_KEEP", false, Read(DVR::INTERSTITIAL_AFTER_SELL_KEEP)},
      {"B_INTERSTITIAL_BETWEEN_LEVELS", false, Read(DVR::INTERSTITIAL_BETWEEN_LEVELS)},
      {"B_BATTLE_INTERSTITIAL", true, Read(DVR::BATTLE_INTERSTITIAL)},
      {"I_TOURNAMENT_IS_PLACEMENT", 1, Read(DVR::TOURNAMENT_IS_PLACEMENT)},
      {"B_FIRST_TOURNAMENT_IS", false, Read(DVR::FIRST_TOURNAMENT_IS)},
      {"B_TIMER_TOURNAMENT_IS", false, Read(DVR::TIMER_TOURNAMENT_IS)},
      {"B_HVA_ADS", false, Read(DVR::HVA_ADS)},
      {"B_HVA_INTERSTITIAL", false, Read(DVR::HVA_INTERSTITIAL)},
      {"B_HVA_REWARDS", false, Read(DVR::HVA_REWARDS)},
      {"B_AFK_TIMER_ENABLED", false, Read(DVR::AFK_TIMER_ENABLED)},
      {"I_AFK_TIMER", 5, Read(DVR::AFK_TIMER)},
      {"I_AFK_IS_TIMER", 5, Read(DVR::AFK_IS_TIMER)},
      {"S_AFK_TIMER_GAME_STATES", std::string("menu,gameplay,tournament"),
       Read(DVR::AFK_TIMER_GAME_STATES)},
      {"B_APP_OPEN_ADS_ENABLED", false, Read(DVR::APP_OPEN_ADS_ENABLED)},
      {"B_APP_OPEN_ADS_EVERYTIME_ENABLED", false, Read(DVR::APP_OPEN_ADS_EVERYTIME_ENABLED)},
      {"I_APP_OPEN_ADS_COOLDOWN", 0, Read(DVR::APP_OPEN_ADS_COOLDOWN)},
      {"I_APP_OPEN_ADS_LOAD_TIMEOUT", 6, Read(DVR::APP_OPEN_ADS_LOAD_TIMEOUT)},
      {"S_APP_OPEN_AD_ID_ANDROID", std::string("4f1c9a27d3b8e605"),
       Read(DVR::APP_OPEN_AD_ID_ANDROID)},
      // Rewarded-video offers
      {"B_UPGRADE_RV_AVAILABILITY", true, Read(DVR::UPGRADE_RV_AVAILABILITY)},
      {"B_UPGRADE_RV_UNCAPPED", false, Read(DVR::UPGRADE_RV_UNCAPPED)},
      {"I_UPGRADE_RV_MAX_LEVEL", 50, Read(DVR::UPGRADE_RV_MAX_LEVEL)},
      {"B_START_RV_CARD", true, Read(DVR::START_RV_CARD)},
      {"I_START_RV_CARD_LEVEL", 6, Read(DVR::START_RV_CARD_LEVEL)},
      {"I_START_RV_CARD_FREQUENCY", 5, Read(DVR::START_RV_CARD_FREQUENCY)},
      {"B_END_RV_UPGRADE", true, Read(DVR::END_RV_UPGRADE)},
      {"I_END_RV_UPGRADE_LEVEL", 6, Read(DVR::END_RV_UPGRADE_LEVEL)},
      {"B_SELL_CARD_MULTIPLIER", true, Read(DVR::SELL_CARD_MULTIPLIER)},
      {"B_REPLACE_SELL_WITH_UPGRADE", false, Read(DVR::REPLACE_SELL_WITH_UPGRADE)},
      {"B_UNLOCK_CARD_RV_AVAILABILITY", true, Read(DVR::UNLOCK_CARD_RV_AVAILABILITY)},
      {"B_UNLOCK_OF_CARDS_RV_PROGRESSIVE", false, Read(DVR::UNLOCK_OF_CARDS_RV_PROGRESSIVE)},
      {"B_SKIN_PANEL_AFTER_RV", false, Read(DVR::SKIN_PANEL_AFTER_RV)},
      {"B_CHESTROOM_AUTOWIN", true, Read(DVR::CHESTROOM_AUTOWIN)},
      {"F_CHESTROOM_BESTPRIZE_CHANCE_NO_RV", 0.0, Read(DVR::CHESTROOM_BESTPRIZE_CHANCE_NO_RV)},
      {"F_CHESTROOM_BESTPRIZE_CHANCE_WITH_1_RV", 25.0,
       Read(DVR::CHESTROOM_BESTPRIZE_CHANCE_WITH_1_RV)},
      // Runner controls, course and camera
      {"F_PLAYER_SPEED", 1.3, Read(DVR::PLAYER_SPEED)},
      {"F_TOUCH_SENSITIVITY", 100.0, Read(DVR::TOUCH_SENSITIVITY)},
      {"F_HAND_PROGRESSIVE_SPEED", 0.015, Read(DVR::HAND_PROGRESSIVE_SPEED)},
      {"F_HAND_MAX_SPEED", 1.3, Read(DVR::HAND_MAX_SPEED)},
      {"B_HAND_SMALLER", false, Read(DVR::HAND_SMALLER)},
      {"F_HAND_SMALLER_SIZE", 0.7, Read(DVR::HAND_SMALLER_SIZE)},
      {"S_COURSE_ECONOMY", std::string("slow"), Read(DVR::COURSE_ECONOMY)},
      {"B_CURVE_COURSES", true, Read(DVR::CURVE_COURSES)},
      {"B_FTUE_LEVELS", false, Read(DVR::FTUE_LEVELS)},
      {"B_FTUE_FIXED_LEVELS", false, Read(DVR::FTUE_FIXED_LEVELS)},
      {"B_FIRST_LEVELS_DURATION_INCREASE", false, Read(DVR::FIRST_LEVELS_DURATION_INCREASE)},
      {"B_SPIKES_OBSTACLES", false, Read(DVR::SPIKES_OBSTACLES)},
      {"B_JUMP_OBSTACLES", false, Read(DVR::JUMP_OBSTACLES)},
      {"B_OBSTACLE_VARIATION_FIRE_ENABLED", false, Read(DVR::OBSTACLE_VARIATION_FIRE_ENABLED)},
      {"B_OBSTACLE_VARIATION_ROLL_ENABLED", false, Read(DVR::OBSTACLE_VARIATION_ROLL_ENABLED)},
      {"F_OBSTACLE_VARIATION_ROLL_BTN_SCALE", 1.3, Read(DVR::OBSTACLE_VARIATION_ROLL_BTN_SCALE)},
      {"B_SKIN_GATE_MOVEMENT_ENABLED", false, Read(DVR::SKIN_GATE_MOVEMENT_ENABLED)},
      {"B_NEW_CARD_GATE_MOVEMENT_ENABLED", false, Read(DVR::NEW_CARD_GATE_MOVEMENT_ENABLED)},
      {"F_SKIN_GATE_MOVING_SPEED", 0.25, Read(DVR::SKIN_GATE_MOVING_SPEED)},
      {"F_NEW_CARD_GATE_MOVING_SPEED", 0.25, Read(DVR::NEW_CARD_GATE_MOVING_SPEED)},
      {"I_MIN_LVL_FOR_NEWCARD_GATE_MOVE", 1, Read(DVR::MIN_LVL_FOR_NEWCARD_GATE_MOVE)},
      {"I_MAX_LVL_FOR_NEWCARD_GATE_MOVE", 3, Read(DVR::MAX_LVL_FOR_NEWCARD_GATE_MOVE)},
      {"I_MIN_LVL_FOR_SKIN_GATE_MOVE", 1, Read(DVR::MIN_LVL_FOR_SKIN_GATE_MOVE)},
      {"I_MAX_LVL_FOR_SKIN_GATE_MOVE", 3, Read(DVR::MAX_LVL_FOR_SKIN_GATE_MOVE)},
      {"I_CAMERA_ANGLE", 0, Read(DVR::CAMERA_ANGLE)},
      {"F_CAMERA_ZOOM", 65.0, Read(DVR::CAMERA_ZOOM)},
      {"B_CAMERA_FURTHER_AWAY", false, Read(DVR::CAMERA_FURTHER_AWAY)},
      // Card value, evolution and display
      {"I_GAME_VALUES_MULTIPLIER", 1, Read(DVR::GAME_VALUES_MULTIPLIER)},
      {"S_CARD_OUTCOME_TYPE", std::string("linear"), Read(DVR::CARD_OUTCOME_TYPE)},
      {"B_CARD_OUTCOME_NO_DUPLICATES", false, Read(DVR::CARD_OUTCOME_NO_DUPLICATES)},
      {"B_KEEP_CARD_COLOR", false, Read(DVR::KEEP_CARD_COLOR)},
      {"B_COLOR_WHOLE_CARD_WHEN_TRANSFORMING", false,
       Read(DVR::COLOR_WHOLE_CARD_WHEN_TRANSFORMING)},
      {"B_COLORED_CARD_FRAME_WHEN_TRANSFORMING", false,
       Read(DVR::COLORED_CARD_FRAME_WHEN_TRANSFORMING)},
      {"B_BOOST_TUTORIAL", false, Read(DVR::BOOST_TUTORIAL)},
      {"B_BIGGER_UI_VALUES_UPGRADES", false, Read(DVR::BIGGER_UI_VALUES_UPGRADES)},
      {"F_BIGGER_UI_VALUES_SCALE_FACTOR", 1.25, Read(DVR::BIGGER_UI_VALUES_SCALE_FACTOR)},
      {"B_UI_RE_DESIGN", true, Read(DVR::UI_RE_DESIGN)},
      // End of level
      {"B_NEW_EOL_FIGHT", true, Read(DVR::NEW_EOL_FIGHT)},
      {"B_EOL_FIGHT_MULTIPLIER_WALLS", true, Read(DVR::EOL_FIGHT_MULTIPLIER_WALLS)},
      {"B_EOL_FINAL_JUMP_CLEARER_TIERS_ENABLED", false,
       Read(DVR::EOL_FINAL_JUMP_CLEARER_TIERS_ENABLED)},
      {"B_ALBUM_REMOVED_FROM_LEVEL", false, Read(DVR::ALBUM_REMOVED_FROM_LEVEL)},
      // Cards, packs and album
      {"B_DUPLICATES_ENABLED", true, Read(DVR::DUPLICATES_ENABLED)},
      {"B_DOUBLE_PACKS", true, Read(DVR::DOUBLE_PACKS)},
      {"B_PACK_MULTIPLE_NEW_CARDS", true, Read(DVR::PACK_MULTIPLE_NEW_CARDS)},
      {"I_PACK_AMOUNT_NEW_CARDS", 2, Read(DVR::PACK_AMOUNT_NEW_CARDS)},
      {"I_CARDS_IN_CARD_PACK", 3, Read(DVR::CARDS_IN_CARD_PACK)},
      {"I_PACK_LEVEL_RATE", 34, Read(DVR::PACK_LEVEL_RATE)},
      {"B_PACK_CARD_OPENING_SLIDE_ENABLED", false, Read(DVR::PACK_CARD_OPENING_SLIDE_ENABLED)},
      {"B_STREAM_UNLOCK_MONEY", true, Read(DVR::STREAM_UNLOCK_MONEY)},
      {"B_CARD_PAGE_COMING_SOON_ENABLED", false, Read(DVR::CARD_PAGE_COMING_SOON_ENABLED)},
      {"B_SPECIAL_CREATURES_REMOVED", false, Read(DVR::SPECIAL_CREATURES_REMOVED)},
      {"B_REWARD_AVAILABILITY", false, Read(DVR::REWARD_AVAILABILITY)},
      {"B_COLLECTION_TUTORIAL_AVAILABILITY", true, Read(DVR::COLLECTION_TUTORIAL_AVAILABILITY)},
      {"B_GEMS_HAND_CARD_ENABLED", false, Read(DVR::GEMS_HAND_CARD_ENABLED)},
      {"I_GEMS_HAND_CARD_COST", 100, Read(DVR::GEMS_HAND_CARD_COST)},
      // Battles and tournaments
      {"S_BATTLE_FREQUENCY", std::string("without pack"), Read(DVR::BATTLE_FREQUENCY)},
      {"B_BATTLE_PRIZE", true, Read(DVR::BATTLE_PRIZE)},
      {"B_AI_EXTRA_CARDS", true, Read(DVR::AI_EXTRA_CARDS)},
      {"B_AI_HIDE_CARDS", false, Read(DVR::AI_HIDE_CARDS)},
      {"I_FIRST_BATTLE_LEVEL", 4, Read(DVR::FIRST_BATTLE_LEVEL)},
      {"F_FIRST_BATTLE_REWARD", 1000.0, Read(DVR::FIRST_BATTLE_REWARD)},
      {"B_TOURNAMENT_TUTORIAL", false, Read(DVR::TOURNAMENT_TUTORIAL)},
      {"B_TOURNAMENT_UNLOCK_TUTORIAL", true, Read(DVR::TOURNAMENT_UNLOCK_TUTORIAL)},
      {"B_TOURNAMENT_FAIL_RATE", false, Read(DVR::TOURNAMENT_FAIL_RATE)},
      {"S_TOURNAMENT_FAIL_ROUND", std::string("semi-final"), Read(DVR::TOURNAMENT_FAIL_ROUND)},
      {"I_TOURNAMENT_FAIL_START_LEVEL", 1, Read(DVR::TOURNAMENT_FAIL_START_LEVEL)},
      {"B_TOURNAMENT_PROGRESSION", false, Read(DVR::TOURNAMENT_PROGRESSION)},
      {"I_TOURNAMENT_LVL_2_UNLOCK", 3, Read(DVR::TOURNAMENT_LVL_2_UNLOCK)},
      {"I_TOURNAMENT_LVL_3_UNLOCK", 3, Read(DVR::TOURNAMENT_LVL_3_UNLOCK)},
      {"I_TOURNAMENT_LVL_4_UNLOCK", 3, Read(DVR::TOURNAMENT_LVL_4_UNLOCK)},
      {"I_TOURNAMENT_LVL_5_UNLOCK", 3, Read(DVR::TOURNAMENT_LVL_5_UNLOCK)},
      {"I_TOURNAMENT_FEE_ROUND_1", 20, Read(DVR::TOURNAMENT_FEE_ROUND_1)},
      {"I_TOURNAMENT_FEE_ROUND_2", 35, Read(DVR::TOURNAMENT_FEE_ROUND_2)},
      {"I_TOURNAMENT_FEE_ROUND_3", 60, Read(DVR::TOURNAMENT_FEE_ROUND_3)},
      {"I_TOURNAMENT_FEE_ROUND_4", 100, Read(DVR::TOURNAMENT_FEE_ROUND_4)},
      {"I_TOURNAMENT_FEE_ROUND_5", 150, Read(DVR::TOURNAMENT_FEE_ROUND_5)},
      {"I_TOURNAMENT_REWARD_ROUND_1", 100, Read(DVR::TOURNAMENT_REWARD_ROUND_1)},
      {"I_TOURNAMENT_REWARD_ROUND_2", 150, Read(DVR::TOURNAMENT_REWARD_ROUND_2)},
      {"I_TOURNAMENT_REWARD_ROUND_3", 350, Read(DVR::TOURNAMENT_REWARD_ROUND_3)},
      {"I_TOURNAMENT_REWARD_ROUND_4", 900, Read(DVR::TOURNAMENT_REWARD_ROUND_4)},
      {"I_TOURNAMENT_REWARD_ROUND_5", 1100, Read(DVR::TOURNAMENT_REWARD_ROUND_5)},
      // Meta features
      {"B_DAILY_MISSIONS_AVAILABLE", false, Read(DVR::DAILY_MISSIONS_AVAILABLE)},
      {"I_DAILY_MISSIONS_FIRST_LEVEL", 5, Read(DVR::DAILY_MISSIONS_FIRST_LEVEL)},
      {"I_SHOP_FIRST_LEVEL", 5, Read(DVR::SHOP_FIRST_LEVEL)},
      {"I_RATING_FIRST_LEVEL", 4, Read(DVR::RATING_FIRST_LEVEL)},
      // Declared without effect
      {"S_CARD_START", std::string("plant"), Read(DVR::CARD_START)},
      {"I_INTERSTITIAL_INTERVAL", 50, Read(DVR::INTERSTITIAL_INTERVAL)},
      {"B_BASKETBALL_AVAILABLE", true, Read(DVR::BASKETBALL_AVAILABLE)},
      {"B_DISABLE_COMPLETED_STREAM", false, Read(DVR::DISABLE_COMPLETED_STREAM)},
      {"B_LINEAR_PROGRESSION", true, Read(DVR::LINEAR_PROGRESSION)},
      {"B_INCREMENT_STREAM_PRICE", false, Read(DVR::INCREMENT_STREAM_PRICE)},
      {"B_PLANE_MODE", true, Read(DVR::PLANE_MODE)},
      {"I_EOL_VERSION", 1, Read(DVR::EOL_VERSION)},
      {"I_LINEAR_VERSION", 3, Read(DVR::LINEAR_VERSION)},
      {"B_NO_FTUE", false, Read(DVR::NO_FTUE)},
      {"I_BATTLE_VERSION", 3, Read(DVR::BATTLE_VERSION)},
      {"B_CARD_TOURNAMENT", false, Read(DVR::CARD_TOURNAMENT)},
      {"I_LEVEL_DESIGN_VARIATION", 0, Read(DVR::LEVEL_DESIGN_VARIATION)},
      {"B_CARD_BACKGROUND_SIMPLE", false, Read(DVR::CARD_BACKGROUND_SIMPLE)},
      {"I_CARD_BACKGROUND_SIMPLE_VARIANT", 1, Read(DVR::CARD_BACKGROUND_SIMPLE_VARIANT)},
      {"B_NEW_LOOP_ENABLED", false, Read(DVR::NEW_LOOP_ENABLED)},
      {"F_NEW_LAST_CARD_PROBABILITY", 60.0, Read(DVR::NEW_LAST_CARD_PROBABILITY)},
      {"F_NEW_CARD_PROBABILITY", 50.0, Read(DVR::NEW_CARD_PROBABILITY)},
      {"F_STAR_3_CARD_PROBABILITY", 15.0, Read(DVR::STAR_3_CARD_PROBABILITY)},
      {"F_STAR_2_CARD_PROBABILITY", 30.0, Read(DVR::STAR_2_CARD_PROBABILITY)},
      {"F_NEW_LOOP_GATE_MAX_VALUE", 8.0, Read(DVR::NEW_LOOP_GATE_MAX_VALUE)},
      {"F_NEW_LOOP_GATE_MIN_VALUE", 3.0, Read(DVR::NEW_LOOP_GATE_MIN_VALUE)},
      {"F_NEW_LOOP_MONEY_LEVEL_CAP_VALUE", 1500000.0, Read(DVR::NEW_LOOP_MONEY_LEVEL_CAP_VALUE)},
      {"F_NEW_LOOP_MONEY_LEVEL_EXPONENTIAL_VALUE", 50.0,
       Read(DVR::NEW_LOOP_MONEY_LEVEL_EXPONENTIAL_VALUE)},
      {"F_NEW_LOOP_MONEY_LEVEL_INITIAL_VALUE", 20.0, Read(DVR::NEW_LOOP_MONEY_LEVEL_INITIAL_VALUE)},
      {"F_NEW_LOOP_TIER_2_MONEY", 2000.0, Read(DVR::NEW_LOOP_TIER_2_MONEY)},
      {"F_NEW_LOOP_TIER_3_MONEY", 10000.0, Read(DVR::NEW_LOOP_TIER_3_MONEY)},
      {"F_NEW_LOOP_TIER_4_MONEY", 30000.0, Read(DVR::NEW_LOOP_TIER_4_MONEY)},
      {"F_NEW_LOOP_TIER_4_EXPONENTIAL", 1.6, Read(DVR::NEW_LOOP_TIER_4_EXPONENTIAL)},
      {"I_DUPLICATE_METER_HARD", 10, Read(DVR::DUPLICATE_METER_HARD)},
      {"I_DUPLICATE_METER_MEDIUM", 5, Read(DVR::DUPLICATE_METER_MEDIUM)},
      {"I_DUPLICATE_METER_EASY", 3, Read(DVR::DUPLICATE_METER_EASY)},
      {"F_NEGATIVE_TO_POSITIVE_CHANCE", 0.5, Read(DVR::NEGATIVE_TO_POSITIVE_CHANCE)},
      {"I_NEGATIVE_TO_POSITIVE_PACING_MAX_LEVEL", 0,
       Read(DVR::NEGATIVE_TO_POSITIVE_PACING_MAX_LEVEL)},
      {"I_NEGATIVE_TO_POSITIVE_PACING_MIN_LEVEL", 0,
       Read(DVR::NEGATIVE_TO_POSITIVE_PACING_MIN_LEVEL)},
      {"I_NEGATIVE_TO_POSITIVE_LEVEL_INTRO", 2, Read(DVR::NEGATIVE_TO_POSITIVE_LEVEL_INTRO)},
      {"B_NEGATIVE_TO_POSITIVE_ENABLED", false, Read(DVR::NEGATIVE_TO_POSITIVE_ENABLED)},
      {"I_FORCEINTERNET_LEVEL_INTERVAL", 1, Read(DVR::FORCEINTERNET_LEVEL_INTERVAL)},
      {"I_FORCEINTERNET_CHECK_TIMER", 30, Read(DVR::FORCEINTERNET_CHECK_TIMER)},
      {"S_FORCEINTERNET_CHECK_MODE", std::string("once"), Read(DVR::FORCEINTERNET_CHECK_MODE)},
      {"B_FORCEINTERNET_FORCE_STABLE_CONNECTION", true,
       Read(DVR::FORCEINTERNET_FORCE_STABLE_CONNECTION)},
      {"B_FORCEINTERNET_SHOW_AT_LAUNCH", true, Read(DVR::FORCEINTERNET_SHOW_AT_LAUNCH)},
      {"B_FORCEINTERNET_STOP_GAMEPLAY", false, Read(DVR::FORCEINTERNET_STOP_GAMEPLAY)},
      {"I_FORCEINTERNET_START_AT_LEVEL", 2, Read(DVR::FORCEINTERNET_START_AT_LEVEL)},
      {"B_FORCEINTERNET_ENABLED", false, Read(DVR::FORCEINTERNET_ENABLED)},
      {"S_APP_OPEN_AD_ID_IOS", std::string("9b27e4d06a1fc358"), Read(DVR::APP_OPEN_AD_ID_IOS)},
  };
  return entries;
}

// GoogleTest creates a new fixture object for each test, so the fake, its lookups and its switch
// start afresh.
class RemoteVariablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Ownership of the fake moves into the services here. The call gives back a reference of the
    // fake's own type, which lets the tests reach lookups and deliver; the service interface does
    // not have them.
    service = &engine::Services::InstallRemoteVariables(std::make_unique<RecordingVariables>());
  }
  // Takes the fake out after each test, so that later tests in the same program do not read
  // through it.
  void TearDown() override { engine::Services::Reset(); }
  // Does not own the fake. Use it between SetUp and TearDown only.
  RecordingVariables* service = nullptr;
};

// Goes through the table with delivery off and makes one read per row, comparing the returned
// value, the recorded key and the recorded default with that row.
TEST_F(RemoteVariablesTest, EveryPropertyAsksForItsKeyWithItsDefault) {
  // The count is written out so that a row cannot vanish unnoticed. Adding or removing a row means
  // changing this number too.
  ASSERT_EQ(Catalogue().size(), 169u);
  std::set<std::string> keys;
  for (const Entry& e : Catalogue()) {
    // insert reports false in second when the key is already in the set, which catches a row
    // copied without changing its key. The loop goes on, so one run reports further problems as
    // well.
    EXPECT_TRUE(keys.insert(e.key).second) << "listed twice: " << e.key;
    // Emptied before each read, so that the size check below counts the lookups of this one
    // property.
    service->lookups.clear();
    // Variants are equal only when they hold the same alternative and the same value, so this
    // checks the return type too: an int 5 does not equal a double 5.0.
    EXPECT_EQ(e.read(), e.defaultValue) << e.key;
    // An assertion that stops the test, because the lines below index the first element. It also
    // fails for a property that returns a constant without asking the service, or that asks twice.
    ASSERT_EQ(service->lookups.size(), 1u) << e.key;
    EXPECT_EQ(service->lookups[0].key, e.key);
    // Compares the default the property passed in, apart from the value it returned, so a property
    // that changed the answer on its way back could not hide a wrong default.
    EXPECT_EQ(service->lookups[0].defaultValue, e.defaultValue) << e.key;
    const char prefix = std::string_view(e.key)[0];
    const std::size_t type = e.defaultValue.index();
    EXPECT_EQ(std::string("BIFS").find(prefix), type) << e.key << ": the prefix names the type";
  }
}

// Reads one property of each type with delivery on, then one of them again with delivery off.
TEST_F(RemoteVariablesTest, DeliveredValuesWinAndNothingIsCached) {
  service->deliver = true;
  // The default of 4 plus the fake's 1000.
  EXPECT_EQ(DVR::INT_LEVEL_START(), 1004);
  EXPECT_EQ(DVR::PLAYER_SPEED(), 1.8);
  // The default is true, so a delivered false shows that a remote value can also switch something
  // off.
  EXPECT_EQ(DVR::UI_RE_DESIGN(), false);
  EXPECT_EQ(DVR::COURSE_ECONOMY(), "slow!");
  service->deliver = false;
  // The same property gave 1004 a moment ago. Getting 4 now shows that the second read went back
  // to the service; a value stored on the first read would still be 1004.
  EXPECT_EQ(DVR::INT_LEVEL_START(), 4);
}

// Reads properties whose names are easy to mix up and looks at the keys they asked for. The
// returned values are ignored.
TEST_F(RemoteVariablesTest, SimilarKeysStayApart) {
  DVR::IS_TIMER_BEFORE_LVLTEN();
  // This key has two underscores in a row after TIMER. Tidying it to one would ask for a different
  // key.
  DVR::IS_TIMER__LVLTEN();
  DVR::NEW_EOL_FIGHT();
  DVR::SKIN_GATE_MOVING_SPEED();
  DVR::TOURNAMENT_FEE_ROUND_1();
  std::vector<std::string> keys;
  for (const auto& lookup : service->lookups) keys.push_back(lookup.key);
  // Comparing the whole list checks the order and the number of lookups as well as the spelling,
  // so an extra lookup by one of the five reads would fail here.
  EXPECT_EQ(keys, (std::vector<std::string>{"I_IS_TIMER_BEFORE_LVLTEN", "I_IS_TIMER__LVLTEN",
                                            "B_NEW_EOL_FIGHT", "F_SKIN_GATE_MOVING_SPEED",
                                            "I_TOURNAMENT_FEE_ROUND_1"}));
}

}  // namespace
}  // namespace deckrunner
