#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/battle_cards.h"
#include "core/playing_state.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/texture.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace deckrunner {

class CardData;

// The game state every other part reads and writes: the playing state, money and gems, the run
// counters, the sound and haptics switches and the copy of every tunable setting. It survives
// scene loads; the first one created stays and later copies destroy themselves. It also owns the
// session start-up, the level restart, the end-of-level interstitial check, the render size and
// frame rate, and two developer aids (keyboard shortcuts and a frame-time overlay).
class GameManager : public engine::Component {
 public:
  static engine::Ref<GameManager> instance;

  // --- playing state -------------------------------------------------------------------------
  PlayingState playingState = PlayingState::Idle;

  bool HasStarted() const { return hasStarted; }
  // true: Playing, Playing panels, the run's upgrade counters reset, one more attempt, save.
  void SetHasStarted(bool value);
  bool IsEol() const { return isEol; }
  // true: level-completed analytics, Eol, and the end-of-level interstitial check unless the
  // interstitial is placed after the sell/keep choice or between levels.
  void SetIsEol(bool value);
  bool IsFighting() const { return isFighting; }
  void SetIsFighting(bool value);
  bool HasWon() const { return hasWon; }
  // true: Winning, Winning panels, save.
  void SetHasWon(bool value);
  bool HasLost() const { return hasLost; }
  // true: Losing and Losing panels; saves either way.
  void SetHasLost(bool value);
  // True once the start-up routine has finished.
  bool IsReady() const { return _isReady; }

  // --- economy -------------------------------------------------------------------------------
  float Currency() const { return currency; }
  void SetCurrency(float value) { currency = value; }
  int Gems() const { return gems; }
  // Stores and raises GemsChanged with the new value.
  void SetGems(int value);
  engine::Event<int> GemsChanged;

  // --- editor switches (set with the scene; the game never changes them) ---------------------
  bool isTesting = false;
  bool hideGems = false;
  bool courseSpawnDisabled = false;
  bool saveDisabled = false;
  bool isVarfoldFetching = false;
  bool isShowingFPS = false;
  bool setScreenResolution = true;
  bool automaticEnvironmentChange = true;
  int targetResolution = 720;
  int targetFps = 60;

  // --- session and statistics ----------------------------------------------------------------
  int sessionNo = 0;
  float sessionTime = 0;
  float offlineSessionTime = 0;
  bool hasRated = false;
  int rating_first_level = 6;
  int ratingLevelDelay = 3;
  float timeSinceLastVideoAd = 0;
  int startValueButtonClickedAmount = 0;
  int resellButtonClickedAmount = 0;
  int rewardSellMultiplier = 0;
  float bestEolScore = -1;
  // Last touch position of a drag, in screen pixels; the touch screens share it.
  engine::Vec2 swipe;
  // Smoothed unscaled frame time shown by the overlay.
  float deltaTime = 0;

  // --- run progress and per-level bookkeeping ------------------------------------------------
  std::shared_ptr<CardData> gameCardData;
  float winningsAmount = 0;
  std::vector<BattleCards> battleCards;
  int handSkinNumber = 0;
  int handSkinToSpawn = 1;
  std::vector<bool> handSkinLocks;
  bool hasCollectedHandSkin = false;
  int cardBackSkinNumber = 0;
  int cardBackSkinToSpawn = 1;
  std::vector<bool> cardBackSkinLocks;
  bool hasCollectedCardBackdSkin = false;
  int levelNo = 1;
  // Runs ever started; 0 means a first launch.
  int totalLevelAttempts = 0;
  int battlesLevelNo = 0;
  float packPercentage = 0;
  int packsOpened = 0;
  int chestRoomsOpened = 0;
  int keysOwned = 0;
  int levelsWithoutStartRv = 1;
  int spawnableType = 0;
  int positiveGatesTriggered = 0;
  int totalPositiveGates = 0;
  int negativeGatesTriggered = 0;
  int totalNegativeGates = 0;
  bool isLevelWithHandSkin = false;
  bool isLevelWithCardBackSkin = false;
  bool isLevelWithColorGate = false;
  bool hasPassedColorGate = false;
  bool isLevelWithUpgradeGate = false;
  bool hasPassedUpgradeGate = false;

  // Tournament tab (1 to 5) to the level that unlocks it; filled once the remote settings are
  // final.
  const std::map<int, int>& TornamentTabLevelToUnlockDict() const {
    return _tornamentTabLevelToUnlockDict;
  }
  bool TournamentTabDictInited() const { return _tournamentTabDictInited; }

  bool IsSoundOn() const { return isSoundOn; }
  // Also shows the sound button's on or off face.
  void SetIsSoundOn(bool value);
  bool IsHapticOn() const { return isHapticOn; }
  // Also shows the haptics button's face and switches haptics on or off for the whole game.
  void SetIsHapticOn(bool value);

  // Button faces: image 0 shows on, image 1 off.
  engine::Ref<engine::Image> soundImage;
  std::vector<engine::SpritePtr> soundImages;
  engine::Ref<engine::Image> hapticImage;
  std::vector<engine::SpritePtr> hapticImages;

  // --- tunable settings ----------------------------------------------------------------------
  // Each one is also listed in VisitTunableSettings (game_manager_settings.h).
  std::string card_start = "zelk";
  bool basketball_available = true;
  bool linear_progression = false;
  int linear_version = 1;
  int eol_version = 1;
  float touch_sensitivity = 100;
  float player_speed = 1;
  float hand_progressive_speed = 0.015f;
  float hand_max_speed = 1.3f;
  bool hva_ads = false;
  bool hva_interstitial = false;
  bool hva_rewards = false;
  bool interstitial_level_based = false;
  int is_timer_before_lvlten = 50;
  int is_timer__lvlten = 50;
  float interstitial_interval = 60;
  int int_level_start = 2;
  bool interstitial_after_sell_keep = false;
  bool interstitial_between_levels = false;
  int tournament_is_placement = 1;
  bool first_tournament_is = false;
  bool timer_tournament_is = false;
  bool upgrade_rv_availability = true;
  bool upgrade_rv_uncapped = false;
  int upgrade_rv_max_level = 6;
  bool replace_sell_with_upgrade = false;
  std::string course_economy = "slow";
  bool spikes_obstacles = false;
  bool jump_obstacles = false;
  bool duplicates_enabled = true;
  int game_values_multiplier = 1;
  bool double_packs = false;
  bool pack_multiple_new_cards = false;
  int pack_amount_new_cards = 3;
  int cards_in_card_pack = 3;
  int pack_level_rate = 34;
  int battle_version = 1;
  std::string battle_frequency = "always";
  bool battle_prize = false;
  bool battle_interstitial = false;
  bool ai_extra_cards = true;
  bool ai_hide_cards = false;
  int first_battle_level = 3;
  float first_battle_reward = 0;
  bool tournament_tutorial = true;
  bool tournament_unlock_tutorial = true;
  bool tournament_fail_rate = false;
  std::string tournament_fail_round = "semi-final";
  int tournament_fail_start_level = 1;
  bool boost_tutorial = false;
  bool sell_card_multiplier = true;
  bool reward_availability = true;
  bool collection_tutorial_availability = true;
  bool start_rv_card = false;
  int start_rv_card_level = 0;
  int start_rv_card_frequency = 0;
  bool end_rv_upgrade = false;
  int end_rv_upgrade_level = 0;
  bool keep_card_color = false;
  int camera_angle = 0;
  float camera_zoom = 65;
  bool stream_unlock_money = false;
  bool curve_courses = false;
  bool chestroom_autowin = false;
  bool skin_panel_after_rv = true;
  bool ftue_levels = false;
  bool unlock_card_rv_availability = true;
  bool first_levels_duration_increase = false;
  bool card_outcome_no_duplicates = false;
  std::string card_outcome_type = "linear";
  bool eol_3d_fight = true;
  bool eol_fight_multiplier_walls = true;
  bool daily_missions_available = false;
  int daily_missions_first_level = 5;
  int shop_first_level = 5;
  bool album_removed_from_level = false;
  bool skin_gate_movement_enabled = false;
  bool new_card_gate_movement_enabled = false;
  double skin_gate_movement_speed = 0.25;
  double new_card_gate_movement_speed = 0.25;
  int min_lvl_for_newcard_gate_move = 1;
  int max_lvl_for_newcard_gate_move = 3;
  int min_lvl_for_skin_gate_move = 1;
  int max_lvl_for_skin_gate_move = 3;
  bool bigger_ui_values_upgrades = true;
  float bigger_ui_values_scale_factor = 1.25f;
  bool pack_card_opening_slide_enabled = true;
  bool camera_further_away = false;
  bool hand_smaller = false;
  float hand_smaller_size = 0.7f;
  bool eol_final_jump_clearer_tiers_enabled = false;
  bool card_page_coming_soon_enabled = false;
  bool special_creatures_removed = false;
  bool obstacle_variation_roll_enabled = false;
  bool obstacle_variation_fire_enabled = false;
  float obstacle_variation_roll_btn_scale = 0;
  bool gems_hand_card_enabled = false;
  int gems_hand_card_cost = 100;
  bool color_whole_card_when_transforming = false;
  bool colored_card_frame_when_transforming = false;
  bool tournament_progression = false;
  int tournament_lvl_1_unlock = 0;
  int tournament_lvl_2_unlock = 0;
  int tournament_lvl_3_unlock = 0;
  int tournament_lvl_4_unlock = 0;
  int tournament_lvl_5_unlock = 0;
  int tournament_fee_lvl_1 = 20;
  int tournament_fee_lvl_2 = 35;
  int tournament_fee_lvl_3 = 60;
  int tournament_fee_lvl_4 = 100;
  int tournament_fee_lvl_5 = 150;
  int tournament_reward_lvl_1 = 100;
  int tournament_reward_lvl_2 = 150;
  int tournament_reward_lvl_3 = 350;
  int tournament_reward_lvl_4 = 900;
  int tournament_reward_lvl_5 = 1100;
  bool ftue_fixed_levels = false;
  bool unlock_of_cards_rv_progressive = false;
  bool ui_re_design = false;
  bool card_background_simple = false;
  int card_background_simple_variant = 1;
  float chestroom_bestprize_chance_no_rv = 0;
  float chestroom_bestprize_chance_with_1_rv = 0;
  bool afk_timer_enabled = false;
  int afk_timer = 0;
  int afk_is_timer = 0;
  std::string afk_timer_game_states = "menu,gameplay,tournament";
  // Received from the remote settings and saved, but nothing in the game reads them.
  bool plane_mode = false;
  bool no_ftue = false;
  int level_design_variation = 0;

  // --- operations ----------------------------------------------------------------------------
  // Flips the sound switch; the value reaches the file with the next save.
  void SoundButton();
  // Flips the haptics switch and saves.
  void HapticButton();
  void PauseFunction();
  void ResumeFunction();
  // Ends the current level or battle and loads the runner scene again; may instead lead into the
  // first battle. Does nothing outside the runner and battle scenes.
  void RestartFunction();
  // Clears the run and reloads the active scene by its name.
  void RestartLevelLanguage();
  // Records the seconds since start-up while the device has no network.
  void OfflineTimePlayed();
  // Lowers the render size to `width` pixels wide when the screen is wider, keeping its shape;
  // always applies targetFps.
  void SetScreenResolution(int width);
  // The end-of-level interstitial decision.
  void ShowEolInterstitial();

  // The runner scene of the current layout.
  std::string_view RunnerSceneName() const;
  // The states named in an inactivity-timer list such as "menu,gameplay,tournament", without
  // repeats; unknown words mean Idle.
  static std::vector<PlayingState> ParseAfkTimerGameStates(std::string_view text);

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  static bool VarfoldInitialized();
  engine::Routine FillTournamentSettings();
  engine::Routine StartUp();
  void DeveloperShortcuts();
  void UpdateFrameTimeOverlay();
  void ClearRunFlags();
  void Save();
  void ShowPanels(PlayingState state) const;
  float InterstitialIntervalForLevel() const;

  bool hasStarted = false;
  bool isEol = false;
  bool isFighting = false;
  bool hasWon = false;
  bool hasLost = false;
  bool _isReady = false;
  float currency = 0;
  int gems = 0;
  bool isSoundOn = true;
  bool isHapticOn = true;
  std::map<int, int> _tornamentTabLevelToUnlockDict;
  bool _tournamentTabDictInited = false;
  engine::Ref<engine::Text> _frameTimeText;
};

}  // namespace deckrunner
