/*
 * Moves player statistics and settings between the save records and GameManager, in both
 * directions. LoadPlayerStats and SavePlayerStats copy some fields by hand, among them those that
 * have setters or go by other names, and leave the rest to SharedSettings and SharedProgress.
 * Those two templates hold one field list for both directions, and the copy function passed in,
 * kToGame or kToSave, decides which side is written.
 */
#include "core/player_stats.h"

#include "core/game_manager.h"

namespace deckrunner {
namespace {

// The fields that PlayerSaveData and GameManager share under the same name, in file order after
// the skins. `Copy` is called as copy(saved field, game field).
template <class Copy>
void SharedSettings(PlayerSaveData& p, GameManager& g, Copy copy) {
  // One line here serves both loading and saving, so a field cannot be loaded and then forgotten
  // on save. A file without player_speed gives the game 1, the initial value in PlayerSaveData.
  copy(p.touch_sensitivity, g.touch_sensitivity);
  copy(p.player_speed, g.player_speed);
  copy(p.hand_progressive_speed, g.hand_progressive_speed);
  copy(p.hand_max_speed, g.hand_max_speed);
  copy(p.levelNo, g.levelNo);
  copy(p.totalLevelAttempts, g.totalLevelAttempts);
  copy(p.battlesLevelNo, g.battlesLevelNo);
}

// Separate from SharedSettings because currency and gems lie between the two groups in the record
// and go through setters, which a plain assignment would bypass.
template <class Copy>
void SharedProgress(PlayerSaveData& p, GameManager& g, Copy copy) {
  copy(p.packsOpened, g.packsOpened);
  copy(p.packPercentage, g.packPercentage);
  copy(p.pack_level_rate, g.pack_level_rate);
  copy(p.chestRoomsOpened, g.chestRoomsOpened);
  copy(p.keysOwned, g.keysOwned);
  copy(p.levelsWithoutStartRv, g.levelsWithoutStartRv);
  copy(p.spawnableType, g.spawnableType);
  copy(p.linear_progression, g.linear_progression);
  copy(p.linear_version, g.linear_version);
  copy(p.battle_version, g.battle_version);
  copy(p.level_design_variation, g.level_design_variation);
  copy(p.game_values_multiplier, g.game_values_multiplier);
  copy(p.reward_availability, g.reward_availability);
  copy(p.collection_tutorial_availability, g.collection_tutorial_availability);
  copy(p.tournament_tutorial, g.tournament_tutorial);
  copy(p.tournament_unlock_tutorial, g.tournament_unlock_tutorial);
  copy(p.tournament_fail_rate, g.tournament_fail_rate);
  copy(p.tournament_fail_round, g.tournament_fail_round);
  copy(p.tournament_fail_start_level, g.tournament_fail_start_level);
  copy(p.hva_ads, g.hva_ads);
  copy(p.hva_interstitial, g.hva_interstitial);
  copy(p.hva_rewards, g.hva_rewards);
  copy(p.interstitial_level_based, g.interstitial_level_based);
  copy(p.is_timer_before_lvlten, g.is_timer_before_lvlten);
  copy(p.is_timer__lvlten, g.is_timer__lvlten);
  copy(p.interstitial_after_sell_keep, g.interstitial_after_sell_keep);
  copy(p.tournament_is_placement, g.tournament_is_placement);
  copy(p.first_tournament_is, g.first_tournament_is);
  copy(p.timer_tournament_is, g.timer_tournament_is);
  copy(p.replace_sell_with_upgrade, g.replace_sell_with_upgrade);
  copy(p.unlock_card_rv_availability, g.unlock_card_rv_availability);
  copy(p.first_levels_duration_increase, g.first_levels_duration_increase);
  copy(p.card_outcome_no_duplicates, g.card_outcome_no_duplicates);
  copy(p.card_outcome_type, g.card_outcome_type);
  copy(p.eol_3d_fight, g.eol_3d_fight);
  copy(p.eol_fight_multiplier_walls, g.eol_fight_multiplier_walls);
  copy(p.daily_missions_available, g.daily_missions_available);
  copy(p.daily_missions_first_level, g.daily_missions_first_level);
  copy(p.shop_first_level, g.shop_first_level);
}

// The const parameter marks the source, so an assignment in the wrong direction does not compile.
constexpr auto kToGame = [](const auto& saved, auto& game) { game = saved; };
constexpr auto kToSave = [](auto& saved, const auto& game) { saved = game; };

}  // namespace

void LoadPlayerStats(SaveData& save, GameManager& game) {
  PlayerSaveData& p = save.playerSaveData;
  AnalyticsSaveData& a = save.analyticsSaveData;

  game.bestEolScore = p.bestEolScore;
  game.sessionNo = a.savedSessionNo;
  game.offlineSessionTime = a.savedOfflineSessionTime;
  game.rating_first_level = a.rating_first_level;
  game.hasRated = a.hasRated;
  game.SetIsSoundOn(p.isSoundOn);
  game.SetIsHapticOn(p.isHapticOn);

  // A new record has an empty list. Filling it from the game first makes the copy below hand the
  // same list back; without this step the game's locks would be wiped. A list that is not empty is
  // taken as saved, whatever its length.
  if (p.handSkinLocks.empty()) p.handSkinLocks = game.handSkinLocks;
  game.handSkinNumber = p.handSkinNumber;
  game.handSkinToSpawn = p.handSkinToSpawn;
  game.handSkinLocks = p.handSkinLocks;
  if (p.cardBackSkinLocks.empty()) p.cardBackSkinLocks = game.cardBackSkinLocks;
  game.cardBackSkinNumber = p.cardBackSkinNumber;
  game.cardBackSkinToSpawn = p.cardBackSkinToSpawn;
  game.cardBackSkinLocks = p.cardBackSkinLocks;

  SharedSettings(p, game, kToGame);
  // Whatever reacts inside these two setters sees the loaded level numbers but still the old packs
  // and keys, which SharedProgress copies afterwards.
  game.SetCurrency(p.currency);
  game.SetGems(p.gems);
  SharedProgress(p, game, kToGame);
}

void SavePlayerStats(GameManager& game, SaveData& save) {
  // Has to come first: savedOfflineSessionTime is copied from the game below, and a later call
  // would leave the newly recorded time out of this save.
  game.OfflineTimePlayed();
  PlayerSaveData& p = save.playerSaveData;
  AnalyticsSaveData& a = save.analyticsSaveData;

  p.bestEolScore = game.bestEolScore;
  a.savedSessionNo = game.sessionNo;
  a.savedOfflineSessionTime = game.offlineSessionTime;
  a.rating_first_level = game.rating_first_level;
  a.hasRated = game.hasRated;
  p.isSoundOn = game.IsSoundOn();
  p.isHapticOn = game.IsHapticOn();

  p.handSkinNumber = game.handSkinNumber;
  p.handSkinToSpawn = game.handSkinToSpawn;
  p.handSkinLocks = game.handSkinLocks;
  p.cardBackSkinNumber = game.cardBackSkinNumber;
  p.cardBackSkinToSpawn = game.cardBackSkinToSpawn;
  p.cardBackSkinLocks = game.cardBackSkinLocks;

  // Fields that none of these copies name, such as savedLanguage and eolChestsOpened, keep what
  // the record already holds.
  SharedSettings(p, game, kToSave);
  p.currency = game.Currency();
  p.gems = game.Gems();
  SharedProgress(p, game, kToSave);
}

}  // namespace deckrunner
