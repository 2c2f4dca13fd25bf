#include "core/varfold.h"

#include <string>
#include <string_view>

#include "core/game_hooks.h"
#include "core/game_manager.h"
#include "core/remote_variables.h"
#include "core/save_manager.h"
#include "platform/core/world.h"
#include "platform/services/services.h"

namespace deckrunner {

engine::Ref<Varfold> Varfold::instance;

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The states list is compared with lower-case words; letters outside ASCII never match one of
// them, so only ASCII letters need folding.
std::string LowerTrimmed(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool NetworkReachable() {
  return engine::Services::Network().Reachability() != engine::NetworkReachability::NotReachable;
}

void Show(const engine::Ref<engine::GameObject>& panel, bool visible) {
  if (panel) panel->SetActive(visible);
}

}  // namespace

void Varfold::Awake() {
  instance = *this;
  world().DontDestroyOnLoad(gameObject());
  Hooks().varfoldInitialized = [] { return instance && instance->hasInitialized; };
  Show(noConnectionPanel, false);
  Show(connectingPanel, true);
}

void Varfold::Start() {
  StartRoutine(StartUpDecision());
}

void Varfold::OnDestroy() {
  StopListening();
}

engine::Routine Varfold::StartUpDecision() {
  co_await engine::WaitUntil{
      [] { return SaveManager::instance && SaveManager::instance->hasLoaded; }};

  GameManager* game = GameManager::instance.get();
  if (game && game->isVarfoldFetching) {
    engine::RemoteVariableService& remote = engine::Services::RemoteVariables();
    if (game->totalLevelAttempts != 0) {
      // A player who has run before never waits: what is not there now is not applied.
      if (remote.IsInitialized()) InitGameManager();
    } else {
      if (!NetworkReachable()) {
        Show(noConnectionPanel, true);
        co_await engine::WaitUntil{&NetworkReachable};
      }
      Show(noConnectionPanel, false);
      Show(connectingPanel, true);
      if (remote.IsInitialized()) {
        // The service announces itself only once; it did so before we listened.
        InitGameManager();
      } else {
        _serviceListener = remote.initialized.Add([self = engine::Ref<Varfold>(*this)] {
          if (self) self->InitGameManagerHelpMethod();
        });
        co_await engine::WaitUntil{
            [] { return engine::Services::RemoteVariables().IsInitialized(); }};
      }
    }
  }
  Finish();
}

void Varfold::Finish() {
  StopListening();
  hasInitialized = true;
  Show(connectingPanel, false);
  Show(noConnectionPanel, false);
  Initialized.Invoke();
}

void Varfold::StopListening() {
  if (_serviceListener == 0) return;
  engine::Services::RemoteVariables().initialized.Remove(_serviceListener);
  _serviceListener = 0;
}

void Varfold::InitGameManagerHelpMethod() {
  InitGameManager();
}

void Varfold::InitGameManager() {
  GameManager* found = GameManager::instance.get();
  if (!found) return;
  GameManager& g = *found;
  auto narrow = [](double value) { return static_cast<float>(value); };

  // Advertising and interstitials
  g.int_level_start = DVR::INT_LEVEL_START();
  g.interstitial_level_based = DVR::INTERSTITIAL_LEVEL_BASED();
  g.is_timer_before_lvlten = DVR::IS_TIMER_BEFORE_LVLTEN();
  g.is_timer__lvlten = DVR::IS_TIMER__LVLTEN();
  g.interstitial_after_sell_keep = DVR::INTERSTITIAL_AFTER_SELL_KEEP();
  g.interstitial_between_levels = DVR::INTERSTITIAL_BETWEEN_LEVELS();
  g.battle_interstitial = DVR::BATTLE_INTERSTITIAL();
  g.tournament_is_placement = DVR::TOURNAMENT_IS_PLACEMENT();
  g.first_tournament_is = DVR::FIRST_TOURNAMENT_IS();
  g.timer_tournament_is = DVR::TIMER_TOURNAMENT_IS();
  g.hva_ads = DVR::HVA_ADS();
  g.hva_interstitial = DVR::HVA_INTERSTITIAL();
  g.hva_rewards = DVR::HVA_REWARDS();
  g.afk_timer_enabled = DVR::AFK_TIMER_ENABLED();
  g.afk_timer = DVR::AFK_TIMER();
  g.afk_is_timer = DVR::AFK_IS_TIMER();
  g.afk_timer_game_states = LowerTrimmed(DVR::AFK_TIMER_GAME_STATES());

  // Rewarded-video offers
  g.upgrade_rv_availability = DVR::UPGRADE_RV_AVAILABILITY();
  g.upgrade_rv_uncapped = DVR::UPGRADE_RV_UNCAPPED();
  g.upgrade_rv_max_level = DVR::UPGRADE_RV_MAX_LEVEL();
  g.start_rv_card = DVR::START_RV_CARD();
  g.start_rv_card_level = DVR::START_RV_CARD_LEVEL();
  g.start_rv_card_frequency = DVR::START_RV_CARD_FREQUENCY();
  g.end_rv_upgrade = DVR::END_RV_UPGRADE();
  g.end_rv_upgrade_level = DVR::END_RV_UPGRADE_LEVEL();
  g.sell_card_multiplier = DVR::SELL_CARD_MULTIPLIER();
  g.replace_sell_with_upgrade = DVR::REPLACE_SELL_WITH_UPGRADE();
  g.unlock_card_rv_availability = DVR::UNLOCK_CARD_RV_AVAILABILITY();
  g.unlock_of_cards_rv_progressive = DVR::UNLOCK_OF_CARDS_RV_PROGRESSIVE();
  g.skin_panel_after_rv = DVR::SKIN_PANEL_AFTER_RV();
  g.chestroom_autowin = DVR::CHESTROOM_AUTOWIN();
  g.chestroom_bestprize_chance_no_rv = narrow(DVR::CHESTROOM_BESTPRIZE_CHANCE_NO_RV());
  g.chestroom_bestprize_chance_with_1_rv = narrow(DVR::CHESTROOM_BESTPRIZE_CHANCE_WITH_1_RV());

  // Runner controls, course and camera
  g.player_speed = narrow(DVR::PLAYER_SPEED());
  g.touch_sensitivity = narrow(DVR::TOUCH_SENSITIVITY());
  g.hand_progressive_speed = narrow(DVR::HAND_PROGRESSIVE_SPEED());
  g.hand_max_speed = narrow(DVR::HAND_MAX_SPEED());
  g.hand_smaller = DVR::HAND_SMALLER();
  g.hand_smaller_size = narrow(DVR::HAND_SMALLER_SIZE());
  g.course_economy = DVR::COURSE_ECONOMY();
  g.curve_courses = DVR::CURVE_COURSES();
  g.ftue_levels = DVR::FTUE_LEVELS();
  g.ftue_fixed_levels = DVR::FTUE_FIXED_LEVELS();
  g.first_levels_duration_increase = DVR::FIRST_LEVELS_DURATION_INCREASE();
  g.spikes_obstacles = DVR::SPIKES_OBSTACLES();
  g.jump_obstacles = DVR::JUMP_OBSTACLES();
  g.obstacle_variation_fire_enabled = DVR::OBSTACLE_VARIATION_FIRE_ENABLED();
  g.obstacle_variation_roll_enabled = DVR::OBSTACLE_VARIATION_ROLL_ENABLED();
  g.obstacle_variation_roll_btn_scale = narrow(DVR::OBSTACLE_VARIATION_ROLL_BTN_SCALE());
  g.skin_gate_movement_enabled = DVR::SKIN_GATE_MOVEMENT_ENABLED();
  g.new_card_gate_movement_enabled = DVR::NEW_CARD_GATE_MOVEMENT_ENABLED();
  // The two gate speeds keep their 64 bits.
  g.skin_gate_movement_speed = DVR::SKIN_GATE_MOVING_SPEED();
  g.new_card_gate_movement_speed = DVR::NEW_CARD_GATE_MOVING_SPEED();
  g.min_lvl_for_newcard_gate_move = DVR::MIN_LVL_FOR_NEWCARD_GATE_MOVE();
  g.max_lvl_for_newcard_gate_move = DVR::MAX_LVL_FOR_NEWCARD_GATE_MOVE();
  g.min_lvl_for_skin_gate_move = DVR::MIN_LVL_FOR_SKIN_GATE_MOVE();
  g.max_lvl_for_skin_gate_move = DVR::MAX_LVL_FOR_SKIN_GATE_MOVE();
  g.camera_angle = DVR::CAMERA_ANGLE();
  g.camera_zoom = narrow(DVR::CAMERA_ZOOM());
  g.camera_further_away = DVR::CAMERA_FURTHER_AWAY();

  // Card value, evolution and display
  g.game_values_multiplier = DVR::GAME_VALUES_MULTIPLIER();
  g.card_outcome_type = DVR::CARD_OUTCOME_TYPE();
  g.card_outcome_no_duplicates = DVR::CARD_OUTCOME_NO_DUPLICATES();
  g.keep_card_color = DVR::KEEP_CARD_COLOR();
  g.color_whole_card_when_transforming = DVR::COLOR_WHOLE_CARD_WHEN_TRANSFORMING();
  g.colored_card_frame_when_transforming = DVR::COLORED_CARD_FRAME_WHEN_TRANSFORMING();
  g.boost_tutorial = DVR::BOOST_TUTORIAL();
  g.bigger_ui_values_upgrades = DVR::BIGGER_UI_VALUES_UPGRADES();
  g.bigger_ui_values_scale_factor = narrow(DVR::BIGGER_UI_VALUES_SCALE_FACTOR());
  g.ui_re_design = DVR::UI_RE_DESIGN();

  // End of level
  g.eol_3d_fight = DVR::NEW_EOL_FIGHT();
  g.eol_fight_multiplier_walls = DVR::EOL_FIGHT_MULTIPLIER_WALLS();
  g.eol_final_jump_clearer_tiers_enabled = DVR::EOL_FINAL_JUMP_CLEARER_TIERS_ENABLED();
  g.album_removed_from_level = DVR::ALBUM_REMOVED_FROM_LEVEL();

  // Cards, packs and album
  g.duplicates_enabled = DVR::DUPLICATES_ENABLED();
  g.double_packs = DVR::DOUBLE_PACKS();
  g.pack_multiple_new_cards = DVR::PACK_MULTIPLE_NEW_CARDS();
  g.pack_amount_new_cards = DVR::PACK_AMOUNT_NEW_CARDS();
  g.cards_in_card_pack = DVR::CARDS_IN_CARD_PACK();
  g.pack_level_rate = DVR::PACK_LEVEL_RATE();
  g.pack_card_opening_slide_enabled = DVR::PACK_CARD_OPENING_SLIDE_ENABLED();
  g.stream_unlock_money = DVR::STREAM_UNLOCK_MONEY();
  g.card_page_coming_soon_enabled = DVR::CARD_PAGE_COMING_SOON_ENABLED();
  g.special_creatures_removed = DVR::SPECIAL_CREATURES_REMOVED();
  g.reward_availability = DVR::REWARD_AVAILABILITY();
  g.collection_tutorial_availability = DVR::COLLECTION_TUTORIAL_AVAILABILITY();
  g.gems_hand_card_enabled = DVR::GEMS_HAND_CARD_ENABLED();
  g.gems_hand_card_cost = DVR::GEMS_HAND_CARD_COST();

  // Battles and tournaments
  g.battle_frequency = DVR::BATTLE_FREQUENCY();
  g.battle_prize = DVR::BATTLE_PRIZE();
  g.ai_extra_cards = DVR::AI_EXTRA_CARDS();
  g.ai_hide_cards = DVR::AI_HIDE_CARDS();
  // There is no key of its own for the first tournament tab: it opens with the first battle.
  g.first_battle_level = DVR::FIRST_BATTLE_LEVEL();
  g.tournament_lvl_1_unlock = g.first_battle_level;
  g.first_battle_reward = narrow(DVR::FIRST_BATTLE_REWARD());
  g.tournament_tutorial = DVR::TOURNAMENT_TUTORIAL();
  g.tournament_unlock_tutorial = DVR::TOURNAMENT_UNLOCK_TUTORIAL();
  g.tournament_fail_rate = DVR::TOURNAMENT_FAIL_RATE();
  g.tournament_fail_round = DVR::TOURNAMENT_FAIL_ROUND();
  g.tournament_fail_start_level = DVR::TOURNAMENT_FAIL_START_LEVEL();
  g.tournament_progression = DVR::TOURNAMENT_PROGRESSION();
  g.tournament_lvl_2_unlock = DVR::TOURNAMENT_LVL_2_UNLOCK();
  g.tournament_lvl_3_unlock = DVR::TOURNAMENT_LVL_3_UNLOCK();
  g.tournament_lvl_4_unlock = DVR::TOURNAMENT_LVL_4_UNLOCK();
  g.tournament_lvl_5_unlock = DVR::TOURNAMENT_LVL_5_UNLOCK();
  g.tournament_fee_lvl_1 = DVR::TOURNAMENT_FEE_ROUND_1();
  g.tournament_fee_lvl_2 = DVR::TOURNAMENT_FEE_ROUND_2();
  g.tournament_fee_lvl_3 = DVR::TOURNAMENT_FEE_ROUND_3();
  g.tournament_fee_lvl_4 = DVR::TOURNAMENT_FEE_ROUND_4();
  g.tournament_fee_lvl_5 = DVR::TOURNAMENT_FEE_ROUND_5();
  g.tournament_reward_lvl_1 = DVR::TOURNAMENT_REWARD_ROUND_1();
  g.tournament_reward_lvl_2 = DVR::TOURNAMENT_REWARD_ROUND_2();
  g.tournament_reward_lvl_3 = DVR::TOURNAMENT_REWARD_ROUND_3();
  g.tournament_reward_lvl_4 = DVR::TOURNAMENT_REWARD_ROUND_4();
  g.tournament_reward_lvl_5 = DVR::TOURNAMENT_REWARD_ROUND_5();

  // Meta features
  g.daily_missions_available = DVR::DAILY_MISSIONS_AVAILABLE();
  g.daily_missions_first_level = DVR::DAILY_MISSIONS_FIRST_LEVEL();
  g.shop_first_level = DVR::SHOP_FIRST_LEVEL();
  g.rating_first_level = DVR::RATING_FIRST_LEVEL();

  // Received and kept, though nothing plays with them.
  g.plane_mode = DVR::PLANE_MODE();
  g.no_ftue = DVR::NO_FTUE();
  g.level_design_variation = DVR::LEVEL_DESIGN_VARIATION();
}

}  // namespace deckrunner
