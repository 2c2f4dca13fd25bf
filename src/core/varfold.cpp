/*
 * Decides once at start-up whether the game plays with remote settings or its own, and copies the
 * remote ones into GameManager. Awake publishes the instance, the hook and the dump part; Start
 * runs StartUpDecision, which waits for the save, then applies the values at once, waits for them,
 * or goes without. Each of these paths ends in Finish, which sets hasInitialized and raises
 * Initialized. SceneLoader watches that flag before it picks a scene, so settings have to be in
 * place before Finish runs.
 */
#include "core/varfold.h"

#include <string>
#include <string_view>

#include "core/dump_value.h"
#include "core/game_hooks.h"
#include "core/game_manager.h"
#include "core/remote_variables.h"
#include "core/save_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/script/state_dump.h"
#include "platform/services/services.h"

namespace deckrunner {

engine::Ref<Varfold> Varfold::instance;

namespace {

// Unlike std::isspace, this does not depend on the locale and accepts negative char values.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The states list is compared with lower-case words; letters outside ASCII never match one of
// them, so only ASCII letters need folding.
std::string LowerTrimmed(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  // White space inside the text stays: " Run, END " becomes "run, end".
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

// A later Varfold takes over both the instance and the dump part, which is why OnDestroy compares
// the instance before it unregisters.
void Varfold::Awake() {
  instance = *this;
  // Keeps the object, and the routine that runs on it, when SceneLoader's scene replaces the
  // current one.
  world().DontDestroyOnLoad(gameObject());
  // The hook stays installed after OnDestroy, so it goes through the static instance instead of
  // capturing this, and answers false when there is none.
  Hooks().varfoldInitialized = [] { return instance && instance->hasInitialized; };
  engine::StateDump::Register(
      kDumpName, [] { return instance ? instance->DumpPart() : nlohmann::json::object(); });
  // The connecting panel stays up until Finish, so it also covers the wait for the save, whether
  // or not the player then has to wait for the service.
  Show(noConnectionPanel, false);
  Show(connectingPanel, true);
}

void Varfold::Start() {
  StartRoutine(StartUpDecision());
}

void Varfold::OnDestroy() {
  // The service's event would otherwise keep a listener for a component that is gone.
  StopListening();
  // Without the comparison, destroying an older Varfold would remove the part that a newer one
  // registered.
  if (instance.get() == this) engine::StateDump::Unregister(kDumpName);
}

const char* Varfold::VariantName(Variant variant) {
  switch (variant) {
    case Variant::Pending:
      return "pending";
    case Variant::Remote:
      return "remote";
    case Variant::Own:
      return "own";
  }
  return "pending";
}

// "remoteReady" is asked of the service at dump time, while "variant" and "values" tell what was
// applied. remoteReady true with variant "own" therefore means that the values came too late or
// were not wanted, or that no GameManager was there to take them.
nlohmann::json Varfold::DumpPart() const {
  return {{"hasInitialized", hasInitialized},
          {"remoteReady", engine::Services::RemoteVariables().IsInitialized()},
          {"variant", VariantName(_variant)},
          {"values", _appliedValues},
          {"connectingPanel", connectingPanel && connectingPanel->activeInHierarchy()},
          {"noConnectionPanel", noConnectionPanel && noConnectionPanel->activeInHierarchy()}};
}

// Three cases lead to Finish. With fetching off, the game keeps its own values. A player with,
// say, 3 level attempts gets the remote values if they are there now and never waits for them. A
// player with 0 attempts waits for the network and then for the service, with no time limit in
// this routine.
engine::Routine Varfold::StartUpDecision() {
  // The choice below depends on totalLevelAttempts, so nothing is decided before the save is
  // loaded.
  co_await engine::WaitUntil{
      [] { return SaveManager::instance && SaveManager::instance->hasLoaded; }};

  // Used only before the next wait. InitGameManager looks the instance up again, because the
  // object may have changed by the time the service answers.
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
      // Also runs when the network was there from the start; both calls then repeat what Awake
      // set.
      Show(noConnectionPanel, false);
      Show(connectingPanel, true);
      if (remote.IsInitialized()) {
        // The service announces itself only once; it did so before we listened.
        InitGameManager();
      } else {
        // The listener holds a Ref and checks it when the event fires, so it does nothing once the
        // component is gone. The id is kept for StopListening.
        _serviceListener = remote.initialized.Add([self = engine::Ref<Varfold>(*this)] {
          if (self) self->InitGameManagerHelpMethod();
        });
        // The listener applies the values; this wait only holds back Finish, which would remove
        // the listener and let the game go on without them.
        co_await engine::WaitUntil{
            [] { return engine::Services::RemoteVariables().IsInitialized(); }};
      }
    }
  }
  Finish();
}

// The order matters to those who listen to Initialized: by the time it is raised, the variant is
// final, hasInitialized is true and both panels are hidden.
void Varfold::Finish() {
  StopListening();
  // Still pending means that InitGameManager was not called or found no GameManager, so the game
  // plays with its own values.
  if (_variant == Variant::Pending) _variant = Variant::Own;
  hasInitialized = true;
  Show(connectingPanel, false);
  Show(noConnectionPanel, false);
  Initialized.Invoke();
}

// Does nothing when there is no listener, so Finish and OnDestroy can both call it: id 0 stands
// for none and is set again after the removal.
void Varfold::StopListening() {
  if (_serviceListener == 0) return;
  engine::Services::RemoteVariables().initialized.Remove(_serviceListener);
  _serviceListener = 0;
}

void Varfold::InitGameManagerHelpMethod() {
  InitGameManager();
}

// Overwrites the settings in GameManager with the remote values, one apply call for each. It runs
// at most once in a start-up, either directly from StartUpDecision or through the service's event.
// Most calls are independent of each other; tournament_lvl_1_unlock is the exception, as it copies
// a field set just before it.
void Varfold::InitGameManager() {
  GameManager* found = GameManager::instance.get();
  // Returning before the variant is set leaves it pending, and Finish then turns it into "own".
  if (!found) return;
  GameManager& g = *found;
  // Makes the loss of precision explicit: 0.1 becomes about 0.100000001.
  auto narrow = [](double value) { return static_cast<float>(value); };
  _variant = Variant::Remote;
  // Holds only what was applied. A setting turned down below, such as a multiplier of 0, gets no
  // entry, so a dump shows that the game kept its own value.
  _appliedValues = nlohmann::json::object();
  // The name is that of the GameManager field, which can differ from the remote one: NEW_EOL_FIGHT
  // fills eol_3d_fight.
  auto apply = [this](const char* name, auto& field, auto value) {
    field = value;
    // Records the field and not the incoming value, so the dump shows what the game holds after
    // any conversion to the field's type.
    _appliedValues[name] = DumpValue(field);
  };

  // Advertising and interstitials
  apply("int_level_start", g.int_level_start, DVR::INT_LEVEL_START());
  apply("interstitial_level_based", g.interstitial_level_based, DVR::INTERSTITIAL_LEVEL_BASED());
  apply("is_timer_before_lvlten", g.is_timer_before_lvlten, DVR::IS_TIMER_BEFORE_LVLTEN());
  apply("is_timer__lvlten", g.is_timer__lvlten, DVR::IS_TIMER__LVLTEN());
  apply("interstitial_after_sell_keep", g.interstitial_after_sell_keep,
        DVR::INTERSTITIAL_AFTER_SELL_KEEP());
  apply("interstitial_between_levels", g.interstitial_between_levels,
        DVR::INTERSTITIAL_BETWEEN_LEVELS());
  apply("battle_interstitial", g.battle_interstitial, DVR::BATTLE_INTERSTITIAL());
  apply("tournament_is_placement", g.tournament_is_placement, DVR::TOURNAMENT_IS_PLACEMENT());
  apply("first_tournament_is", g.first_tournament_is, DVR::FIRST_TOURNAMENT_IS());
  apply("timer_tournament_is", g.timer_tournament_is, DVR::TIMER_TOURNAMENT_IS());
  apply("hva_ads", g.hva_ads, DVR::HVA_ADS());
  apply("hva_interstitial", g.hva_interstitial, DVR::HVA_INTERSTITIAL());
  apply("hva_rewards", g.hva_rewards, DVR::HVA_REWARDS());
  apply("afk_timer_enabled", g.afk_timer_enabled, DVR::AFK_TIMER_ENABLED());
  apply("afk_timer", g.afk_timer, DVR::AFK_TIMER());
  apply("afk_is_timer", g.afk_is_timer, DVR::AFK_IS_TIMER());
  // Trimmed and folded once here, so the text that is later compared with lower-case words, and
  // the text in the dump, are already in that form.
  apply("afk_timer_game_states", g.afk_timer_game_states,
        LowerTrimmed(DVR::AFK_TIMER_GAME_STATES()));

  // Rewarded-video offers
  apply("upgrade_rv_availability", g.upgrade_rv_availability, DVR::UPGRADE_RV_AVAILABILITY());
  apply("upgrade_rv_uncapped", g.upgrade_rv_uncapped, DVR::UPGRADE_RV_UNCAPPED());
  apply("upgrade_rv_max_level", g.upgrade_rv_max_level, DVR::UPGRADE_RV_MAX_LEVEL());
  apply("start_rv_card", g.start_rv_card, DVR::START_RV_CARD());
  apply("start_rv_card_level", g.start_rv_card_level, DVR::START_RV_CARD_LEVEL());
  apply("start_rv_card_frequency", g.start_rv_card_frequency, DVR::START_RV_CARD_FREQUENCY());
  apply("end_rv_upgrade", g.end_rv_upgrade, DVR::END_RV_UPGRADE());
  apply("end_rv_upgrade_level", g.end_rv_upgrade_level, DVR::END_RV_UPGRADE_LEVEL());
  apply("sell_card_multiplier", g.sell_card_multiplier, DVR::SELL_CARD_MULTIPLIER());
  apply("replace_sell_with_upgrade", g.replace_sell_with_upgrade, DVR::REPLACE_SELL_WITH_UPGRADE());
  apply("unlock_card_rv_availability", g.unlock_card_rv_availability,
        DVR::UNLOCK_CARD_RV_AVAILABILITY());
  apply("unlock_of_cards_rv_progressive", g.unlock_of_cards_rv_progressive,
        DVR::UNLOCK_OF_CARDS_RV_PROGRESSIVE());
  apply("skin_panel_after_rv", g.skin_panel_after_rv, DVR::SKIN_PANEL_AFTER_RV());
  apply("chestroom_autowin", g.chestroom_autowin, DVR::CHESTROOM_AUTOWIN());
  apply("chestroom_bestprize_chance_no_rv", g.chestroom_bestprize_chance_no_rv,
        narrow(DVR::CHESTROOM_BESTPRIZE_CHANCE_NO_RV()));
  apply("chestroom_bestprize_chance_with_1_rv", g.chestroom_bestprize_chance_with_1_rv,
        narrow(DVR::CHESTROOM_BESTPRIZE_CHANCE_WITH_1_RV()));

  // Runner controls, course and camera
  apply("player_speed", g.player_speed, narrow(DVR::PLAYER_SPEED()));
  apply("touch_sensitivity", g.touch_sensitivity, narrow(DVR::TOUCH_SENSITIVITY()));
  apply("hand_progressive_speed", g.hand_progressive_speed, narrow(DVR::HAND_PROGRESSIVE_SPEED()));
  apply("hand_max_speed", g.hand_max_speed, narrow(DVR::HAND_MAX_SPEED()));
  apply("hand_smaller", g.hand_smaller, DVR::HAND_SMALLER());
  apply("hand_smaller_size", g.hand_smaller_size, narrow(DVR::HAND_SMALLER_SIZE()));
  apply("course_economy", g.course_economy, DVR::COURSE_ECONOMY());
  apply("curve_courses", g.curve_courses, DVR::CURVE_COURSES());
  apply("ftue_levels", g.ftue_levels, DVR::FTUE_LEVELS());
  apply("ftue_fixed_levels", g.ftue_fixed_levels, DVR::FTUE_FIXED_LEVELS());
  apply("first_levels_duration_increase", g.first_levels_duration_increase,
        DVR::FIRST_LEVELS_DURATION_INCREASE());
  apply("spikes_obstacles", g.spikes_obstacles, DVR::SPIKES_OBSTACLES());
  apply("jump_obstacles", g.jump_obstacles, DVR::JUMP_OBSTACLES());
  apply("obstacle_variation_fire_enabled", g.obstacle_variation_fire_enabled,
        DVR::OBSTACLE_VARIATION_FIRE_ENABLED());
  apply("obstacle_variation_roll_enabled", g.obstacle_variation_roll_enabled,
        DVR::OBSTACLE_VARIATION_ROLL_ENABLED());
  apply("obstacle_variation_roll_btn_scale", g.obstacle_variation_roll_btn_scale,
        narrow(DVR::OBSTACLE_VARIATION_ROLL_BTN_SCALE()));
  apply("skin_gate_movement_enabled", g.skin_gate_movement_enabled,
        DVR::SKIN_GATE_MOVEMENT_ENABLED());
  apply("new_card_gate_movement_enabled", g.new_card_gate_movement_enabled,
        DVR::NEW_CARD_GATE_MOVEMENT_ENABLED());
  // The two gate speeds keep their 64 bits.
  apply("skin_gate_movement_speed", g.skin_gate_movement_speed, DVR::SKIN_GATE_MOVING_SPEED());
  // The remote name says MOVING where the field says movement. The value is passed without narrow,
  // like the speed before it.
  apply("new_card_gate_movement_speed", g.new_card_gate_movement_speed,
        DVR::NEW_CARD_GATE_MOVING_SPEED());
  apply("min_lvl_for_newcard_gate_move", g.min_lvl_for_newcard_gate_move,
        DVR::MIN_LVL_FOR_NEWCARD_GATE_MOVE());
  apply("max_lvl_for_newcard_gate_move", g.max_lvl_for_newcard_gate_move,
        DVR::MAX_LVL_FOR_NEWCARD_GATE_MOVE());
  apply("min_lvl_for_skin_gate_move", g.min_lvl_for_skin_gate_move,
        DVR::MIN_LVL_FOR_SKIN_GATE_MOVE());
  apply("max_lvl_for_skin_gate_move", g.max_lvl_for_skin_gate_move,
        DVR::MAX_LVL_FOR_SKIN_GATE_MOVE());
  apply("camera_angle", g.camera_angle, DVR::CAMERA_ANGLE());
  apply("camera_zoom", g.camera_zoom, narrow(DVR::CAMERA_ZOOM()));
  apply("camera_further_away", g.camera_further_away, DVR::CAMERA_FURTHER_AWAY());

  // Card value, evolution and display
  // A multiplier below 1 would make every price and prize nothing, or a debt.
  if (const int multiplier = DVR::GAME_VALUES_MULTIPLIER(); multiplier >= 1)
    apply("game_values_multiplier", g.game_values_multiplier, multiplier);
  else
    engine::Log::Warning("remote variable I_GAME_VALUES_MULTIPLIER is " +
                         std::to_string(multiplier) + ", below 1: the game keeps " +
                         std::to_string(g.game_values_multiplier));
  apply("card_outcome_type", g.card_outcome_type, DVR::CARD_OUTCOME_TYPE());
  apply("card_outcome_no_duplicates", g.card_outcome_no_duplicates,
        DVR::CARD_OUTCOME_NO_DUPLICATES());
  apply("keep_card_color", g.keep_card_color, DVR::KEEP_CARD_COLOR());
  apply("color_whole_card_when_transforming", g.color_whole_card_when_transforming,
        DVR::COLOR_WHOLE_CARD_WHEN_TRANSFORMING());
  apply("colored_card_frame_when_transforming", g.colored_card_frame_when_transforming,
        DVR::COLORED_CARD_FRAME_WHEN_TRANSFORMING());
  apply("boost_tutorial", g.boost_tutorial, DVR::BOOST_TUTORIAL());
  apply("bigger_ui_values_upgrades", g.bigger_ui_values_upgrades, DVR::BIGGER_UI_VALUES_UPGRADES());
  apply("bigger_ui_values_scale_factor", g.bigger_ui_values_scale_factor,
        narrow(DVR::BIGGER_UI_VALUES_SCALE_FACTOR()));
  // SceneLoader chooses between its two scene names by this field when its wait for the start-up
  // decision ends. A value applied after that does not change the scene already being loaded.
  apply("ui_re_design", g.ui_re_design, DVR::UI_RE_DESIGN());

  // End of level
  apply("eol_3d_fight", g.eol_3d_fight, DVR::NEW_EOL_FIGHT());
  apply("eol_fight_multiplier_walls", g.eol_fight_multiplier_walls,
        DVR::EOL_FIGHT_MULTIPLIER_WALLS());
  apply("eol_final_jump_clearer_tiers_enabled", g.eol_final_jump_clearer_tiers_enabled,
        DVR::EOL_FINAL_JUMP_CLEARER_TIERS_ENABLED());
  apply("album_removed_from_level", g.album_removed_from_level, DVR::ALBUM_REMOVED_FROM_LEVEL());

  // Cards, packs and album
  apply("duplicates_enabled", g.duplicates_enabled, DVR::DUPLICATES_ENABLED());
  apply("double_packs", g.double_packs, DVR::DOUBLE_PACKS());
  apply("pack_multiple_new_cards", g.pack_multiple_new_cards, DVR::PACK_MULTIPLE_NEW_CARDS());
  apply("pack_amount_new_cards", g.pack_amount_new_cards, DVR::PACK_AMOUNT_NEW_CARDS());
  apply("cards_in_card_pack", g.cards_in_card_pack, DVR::CARDS_IN_CARD_PACK());
  apply("pack_level_rate", g.pack_level_rate, DVR::PACK_LEVEL_RATE());
  apply("pack_card_opening_slide_enabled", g.pack_card_opening_slide_enabled,
        DVR::PACK_CARD_OPENING_SLIDE_ENABLED());
  apply("stream_unlock_money", g.stream_unlock_money, DVR::STREAM_UNLOCK_MONEY());
  apply("card_page_coming_soon_enabled", g.card_page_coming_soon_enabled,
        DVR::CARD_PAGE_COMING_SOON_ENABLED());
  apply("special_creatures_removed", g.special_creatures_removed, DVR::SPECIAL_CREATURES_REMOVED());
  apply("reward_availability", g.reward_availability, DVR::REWARD_AVAILABILITY());
  apply("collection_tutorial_availability", g.collection_tutorial_availability,
        DVR::COLLECTION_TUTORIAL_AVAILABILITY());
  apply("gems_hand_card_enabled", g.gems_hand_card_enabled, DVR::GEMS_HAND_CARD_ENABLED());
  apply("gems_hand_card_cost", g.gems_hand_card_cost, DVR::GEMS_HAND_CARD_COST());

  // Battles and tournaments
  apply("battle_frequency", g.battle_frequency, DVR::BATTLE_FREQUENCY());
  apply("battle_prize", g.battle_prize, DVR::BATTLE_PRIZE());
  apply("ai_extra_cards", g.ai_extra_cards, DVR::AI_EXTRA_CARDS());
  apply("ai_hide_cards", g.ai_hide_cards, DVR::AI_HIDE_CARDS());
  // There is no key of its own for the first tournament tab: it opens with the first battle.
  apply("first_battle_level", g.first_battle_level, DVR::FIRST_BATTLE_LEVEL());
  // Reads the field that the call before has just set, so the two must stay in this order: a
  // remote first battle level of 5 makes both 5.
  apply("tournament_lvl_1_unlock", g.tournament_lvl_1_unlock, g.first_battle_level);
  apply("first_battle_reward", g.first_battle_reward, narrow(DVR::FIRST_BATTLE_REWARD()));
  apply("tournament_tutorial", g.tournament_tutorial, DVR::TOURNAMENT_TUTORIAL());
  apply("tournament_unlock_tutorial", g.tournament_unlock_tutorial,
        DVR::TOURNAMENT_UNLOCK_TUTORIAL());
  apply("tournament_fail_rate", g.tournament_fail_rate, DVR::TOURNAMENT_FAIL_RATE());
  apply("tournament_fail_round", g.tournament_fail_round, DVR::TOURNAMENT_FAIL_ROUND());
  apply("tournament_fail_start_level", g.tournament_fail_start_level,
        DVR::TOURNAMENT_FAIL_START_LEVEL());
  apply("tournament_progression", g.tournament_progression, DVR::TOURNAMENT_PROGRESSION());
  apply("tournament_lvl_2_unlock", g.tournament_lvl_2_unlock, DVR::TOURNAMENT_LVL_2_UNLOCK());
  apply("tournament_lvl_3_unlock", g.tournament_lvl_3_unlock, DVR::TOURNAMENT_LVL_3_UNLOCK());
  apply("tournament_lvl_4_unlock", g.tournament_lvl_4_unlock, DVR::TOURNAMENT_LVL_4_UNLOCK());
  apply("tournament_lvl_5_unlock", g.tournament_lvl_5_unlock, DVR::TOURNAMENT_LVL_5_UNLOCK());
  // The remote names of fees and rewards count rounds where the fields count levels; the numbers
  // correspond one to one, so round 1 fills lvl_1.
  apply("tournament_fee_lvl_1", g.tournament_fee_lvl_1, DVR::TOURNAMENT_FEE_ROUND_1());
  apply("tournament_fee_lvl_2", g.tournament_fee_lvl_2, DVR::TOURNAMENT_FEE_ROUND_2());
  apply("tournament_fee_lvl_3", g.tournament_fee_lvl_3, DVR::TOURNAMENT_FEE_ROUND_3());
  apply("tournament_fee_lvl_4", g.tournament_fee_lvl_4, DVR::TOURNAMENT_FEE_ROUND_4());
  apply("tournament_fee_lvl_5", g.tournament_fee_lvl_5, DVR::TOURNAMENT_FEE_ROUND_5());
  apply("tournament_reward_lvl_1", g.tournament_reward_lvl_1, DVR::TOURNAMENT_REWARD_ROUND_1());
  apply("tournament_reward_lvl_2", g.tournament_reward_lvl_2, DVR::TOURNAMENT_REWARD_ROUND_2());
  apply("tournament_reward_lvl_3", g.tournament_reward_lvl_3, DVR::TOURNAMENT_REWARD_ROUND_3());
  apply("tournament_reward_lvl_4", g.tournament_reward_lvl_4, DVR::TOURNAMENT_REWARD_ROUND_4());
  apply("tournament_reward_lvl_5", g.tournament_reward_lvl_5, DVR::TOURNAMENT_REWARD_ROUND_5());

  // Meta features
  apply("daily_missions_available", g.daily_missions_available, DVR::DAILY_MISSIONS_AVAILABLE());
  apply("daily_missions_first_level", g.daily_missions_first_level,
        DVR::DAILY_MISSIONS_FIRST_LEVEL());
  apply("shop_first_level", g.shop_first_level, DVR::SHOP_FIRST_LEVEL());
  apply("rating_first_level", g.rating_first_level, DVR::RATING_FIRST_LEVEL());

  // Received and kept, though nothing plays with them.
  apply("plane_mode", g.plane_mode, DVR::PLANE_MODE());
  apply("no_ftue", g.no_ftue, DVR::NO_FTUE());
  apply("level_design_variation", g.level_design_variation, DVR::LEVEL_DESIGN_VARIATION());
}

}  // namespace deckrunner
