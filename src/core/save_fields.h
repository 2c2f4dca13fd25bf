/*
 * Gives each save record type its element name and an ordered walk over its fields, all resolved
 * at compile time. kRecordName is empty unless specialised, SaveRecord holds for the specialised
 * types, and RecordOf lets VisitFields pick its overload by record type. A visitor that calls
 * VisitFields again on fields that are records themselves walks the whole tree from SaveData down.
 * The strings are the names in the file and are independent of the C++ members, so a member can be
 * renamed freely while a changed string no longer matches the files already written.
 */
#pragma once

#include <concepts>
#include <string_view>
#include <type_traits>

#include "core/save_data.h"

namespace deckrunner {

// The one list of the save records' fields, in file order. Each writer and reader of the records
// (the XML file, the JSON dump) visits a record with a callable taking (element name, field).

template <class R, class T>
concept RecordOf = std::same_as<std::remove_const_t<R>, T>;

// Element name of a record when it is an item of a list.
template <class T>
inline constexpr std::string_view kRecordName = {};
template <>
inline constexpr std::string_view kRecordName<UnlockedCards> = "UnlockedCards";
template <>
inline constexpr std::string_view kRecordName<CardVariables> = "CardVariables";
template <>
inline constexpr std::string_view kRecordName<MissionVariables> = "MissionVariables";
template <>
inline constexpr std::string_view kRecordName<SavedCards> = "SavedCards";
template <>
inline constexpr std::string_view kRecordName<SavedMissions> = "SavedMissions";
template <>
inline constexpr std::string_view kRecordName<PlayerSaveData> = "PlayerSaveData";
template <>
inline constexpr std::string_view kRecordName<AnalyticsSaveData> = "AnalyticsSaveData";
// A name alone makes SaveRecord true, so each specialisation needs its VisitFields overload below.
// With a name but no overload, ToJson fails to compile on that type.
template <>
inline constexpr std::string_view kRecordName<SaveData> = "SaveData";

// This is what tells a record from a list or a plain value: ToJson tests it first. A record type
// without a name would fall through to the branches for lists and values.
template <class T>
concept SaveRecord = !kRecordName<T>.empty();

// R deduces to the const or the non-const record, so one list serves a reader that fills the
// fields and a writer that only looks at them. The visitor is called as an lvalue even when a
// temporary is passed in, so it keeps its state from one field to the next.
template <class V, RecordOf<UnlockedCards> R>
void VisitFields(V&& v, R& r) {
  v("cardType", r.cardType);
  v("cardId", r.cardId);
  v("cardLevel", r.cardLevel);
}

template <class V, RecordOf<CardVariables> R>
void VisitFields(V&& v, R& r) {
  v("cardName", r.cardName);
  v("isFirstCard", r.isFirstCard);
  v("cardLevel", r.cardLevel);
  v("courseLevel", r.courseLevel);
  v("cardId", r.cardId);
  v("resellLevel", r.resellLevel);
  v("resellPrice", r.resellPrice);
  v("valueLevel", r.valueLevel);
  v("valuePrice", r.valuePrice);
  v("cardColor", r.cardColor);
  v("cardsUnlocked", r.cardsUnlocked);
  v("cardAmount", r.cardAmount);
  v("cardPackRejected", r.cardPackRejected);
}

// The lists fall into two halves. CardRecords in the save tool adds up the sizes of the first four
// and OwnedCopies those of the last four, so a new kind of card needs a line in each half here and
// a term in each sum there.
template <class V, RecordOf<SavedCards> R>
void VisitFields(V&& v, R& r) {
  v("savedBasketballCards", r.savedBasketballCards);
  v("savedPokemonCards", r.savedPokemonCards);
  v("savedMonsterCards", r.savedMonsterCards);
  v("savedLinearCards", r.savedLinearCards);
  v("savedUnlockedBasketballCards", r.savedUnlockedBasketballCards);
  v("savedUnlockedPokemonCards", r.savedUnlockedPokemonCards);
  v("savedUnlockedMonsterCards", r.savedUnlockedMonsterCards);
  v("savedUnlockedLinearCards", r.savedUnlockedLinearCards);
}

template <class V, RecordOf<MissionVariables> R>
void VisitFields(V&& v, R& r) {
  v("savedMissionId", r.savedMissionId);
  v("isRepeatable", r.isRepeatable);
  v("isCompleted", r.isCompleted);
  v("isSecret", r.isSecret);
  v("currentlyShown", r.currentlyShown);
  v("isShown", r.isShown);
}

// A new player's day is set from TodayDayOfYear(), 1 to 366, without a year, so the same number
// comes round again a year later.
template <class V, RecordOf<SavedMissions> R>
void VisitFields(V&& v, R& r) {
  v("missionVariables", r.missionVariables);
  v("dailyMissionsId", r.dailyMissionsId);
  v("dailyMissionsProgress", r.dailyMissionsProgress);
  v("dailyMissionsCollected", r.dailyMissionsCollected);
  v("day", r.day);
}

// A member added to the struct but left out here still compiles; it is simply absent from the
// output and is not filled on reading. The spellings mix styles, down to the double underscore in
// is_timer__lvlten, and must stay as they are to match existing files. levelNo, currency,
// keysOwned and gems are the fields that RewriteSaveFile can force.
template <class V, RecordOf<PlayerSaveData> R>
void VisitFields(V&& v, R& r) {
  v("bestEolScore", r.bestEolScore);
  v("savedLanguage", r.savedLanguage);
  v("isSoundOn", r.isSoundOn);
  v("isHapticOn", r.isHapticOn);
  v("basketballLevelNo", r.basketballLevelNo);
  v("pokemonLevelNo", r.pokemonLevelNo);
  v("handSkinNumber", r.handSkinNumber);
  v("handSkinToSpawn", r.handSkinToSpawn);
  v("handSkinLocks", r.handSkinLocks);
  v("cardBackSkinNumber", r.cardBackSkinNumber);
  v("cardBackSkinToSpawn", r.cardBackSkinToSpawn);
  v("cardBackSkinLocks", r.cardBackSkinLocks);
  v("touch_sensitivity", r.touch_sensitivity);
  v("player_speed", r.player_speed);
  v("hand_progressive_speed", r.hand_progressive_speed);
  v("hand_max_speed", r.hand_max_speed);
  v("levelNo", r.levelNo);
  v("totalLevelAttempts", r.totalLevelAttempts);
  v("battlesLevelNo", r.battlesLevelNo);
  v("currency", r.currency);
  v("gems", r.gems);
  v("packsOpened", r.packsOpened);
  v("packPercentage", r.packPercentage);
  v("packThemeNumber", r.packThemeNumber);
  v("pack_level_rate", r.pack_level_rate);
  v("chestRoomsOpened", r.chestRoomsOpened);
  v("keysOwned", r.keysOwned);
  v("levelsWithoutStartRv", r.levelsWithoutStartRv);
  v("spawnableType", r.spawnableType);
  v("linear_progression", r.linear_progression);
  v("linear_version", r.linear_version);
  v("battle_version", r.battle_version);
  v("level_design_variation", r.level_design_variation);
  v("game_values_multiplier", r.game_values_multiplier);
  v("hasViewedRewardTutorial", r.hasViewedRewardTutorial);
  v("hasViewedTournamentTutorial", r.hasViewedTournamentTutorial);
  v("reward_availability", r.reward_availability);
  v("collection_tutorial_availability", r.collection_tutorial_availability);
  v("tournament_tutorial", r.tournament_tutorial);
  v("tournament_unlock_tutorial", r.tournament_unlock_tutorial);
  v("tournament_fail_rate", r.tournament_fail_rate);
  v("tournament_fail_round", r.tournament_fail_round);
  v("tournament_fail_start_level", r.tournament_fail_start_level);
  v("hva_ads", r.hva_ads);
  v("hva_interstitial", r.hva_interstitial);
  v("hva_rewards", r.hva_rewards);
  v("interstitial_level_based", r.interstitial_level_based);
  v("is_timer_before_lvlten", r.is_timer_before_lvlten);
  v("is_timer__lvlten", r.is_timer__lvlten);
  v("interstitial_after_sell_keep", r.interstitial_after_sell_keep);
  v("tournament_is_placement", r.tournament_is_placement);
  v("first_tournament_is", r.first_tournament_is);
  v("timer_tournament_is", r.timer_tournament_is);
  v("replace_sell_with_upgrade", r.replace_sell_with_upgrade);
  v("unlock_card_rv_availability", r.unlock_card_rv_availability);
  v("first_levels_duration_increase", r.first_levels_duration_increase);
  v("card_outcome_no_duplicates", r.card_outcome_no_duplicates);
  v("card_outcome_type", r.card_outcome_type);
  v("eol_3d_fight", r.eol_3d_fight);
  v("eol_fight_multiplier_walls", r.eol_fight_multiplier_walls);
  v("daily_missions_available", r.daily_missions_available);
  v("daily_missions_first_level", r.daily_missions_first_level);
  v("shop_first_level", r.shop_first_level);
  v("eolChestsOpened", r.eolChestsOpened);
}

template <class V, RecordOf<AnalyticsSaveData> R>
void VisitFields(V&& v, R& r) {
  v("savedSessionNo", r.savedSessionNo);
  v("savedOfflineSessionTime", r.savedOfflineSessionTime);
  v("hasRated", r.hasRated);
  v("rating_first_level", r.rating_first_level);
}

// This is the root of the tree, where SaveToJson starts. The last four fields are records of their
// own, so a visitor has to recurse into them to reach the cards, missions and statistics.
template <class V, RecordOf<SaveData> R>
void VisitFields(V&& v, R& r) {
  v("saveName", r.saveName);
  v("startingCardTypeNo", r.startingCardTypeNo);
  v("startingCardTypeID", r.startingCardTypeID);
  v("cardsOwnedAmount", r.cardsOwnedAmount);
  v("battleCount", r.battleCount);
  v("savedCards", r.savedCards);
  v("savedMissions", r.savedMissions);
  v("playerSaveData", r.playerSaveData);
  v("analyticsSaveData", r.analyticsSaveData);
}

}  // namespace deckrunner
