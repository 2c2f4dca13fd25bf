#pragma once

#include <string>
#include <vector>

namespace deckrunner {

// The records of the save file "cardSave.save". Every public field is one element of the file,
// named like the field and written in declaration order, so the order of the fields below is
// part of the file format. Initial values are what a new record holds and what an element that
// is missing from a file keeps.

// One collected copy of a card level.
struct UnlockedCards {
  int cardType = 0;
  int cardId = 0;
  int cardLevel = 0;
};

// The player's state of one card character; its index in its type's list equals its cardId.
struct CardVariables {
  std::string cardName;
  bool isFirstCard = false;
  int cardLevel = 0;
  int courseLevel = 0;
  int cardId = 0;
  float resellLevel = 0;
  float resellPrice = 0;
  float valueLevel = 0;
  float valuePrice = 0;
  // One entry per evolution level.
  std::vector<int> cardColor;
  std::vector<bool> cardsUnlocked;
  std::vector<int> cardAmount;
  bool cardPackRejected = false;
};

struct SavedCards {
  std::vector<CardVariables> savedBasketballCards;
  std::vector<CardVariables> savedPokemonCards;
  std::vector<CardVariables> savedMonsterCards;
  std::vector<CardVariables> savedLinearCards;
  std::vector<UnlockedCards> savedUnlockedBasketballCards;
  std::vector<UnlockedCards> savedUnlockedPokemonCards;
  std::vector<UnlockedCards> savedUnlockedMonsterCards;
  std::vector<UnlockedCards> savedUnlockedLinearCards;
};

struct MissionVariables {
  int savedMissionId = 0;
  bool isRepeatable = false;
  bool isCompleted = false;
  bool isSecret = false;
  bool currentlyShown = false;
  bool isShown = false;
};

struct SavedMissions {
  std::vector<MissionVariables> missionVariables;
  std::vector<int> dailyMissionsId;
  std::vector<int> dailyMissionsProgress;
  std::vector<bool> dailyMissionsCollected;
  // Day of the year (1 to 366) on which the missions were dealt.
  int day = 0;
};

// Player statistics and the saved copies of some settings; mirrors GameManager fields.
struct PlayerSaveData {
  float bestEolScore = -1;
  int savedLanguage = 0;
  bool isSoundOn = false;
  bool isHapticOn = false;
  int basketballLevelNo = 1;
  int pokemonLevelNo = 1;
  int handSkinNumber = 0;
  int handSkinToSpawn = 1;
  std::vector<bool> handSkinLocks;
  int cardBackSkinNumber = 0;
  int cardBackSkinToSpawn = 1;
  std::vector<bool> cardBackSkinLocks;
  float touch_sensitivity = 100;
  float player_speed = 1;
  float hand_progressive_speed = 0.015f;
  float hand_max_speed = 1.3f;
  int levelNo = 1;
  int totalLevelAttempts = 0;
  int battlesLevelNo = 0;
  float currency = 0;
  int gems = 0;
  int packsOpened = 0;
  float packPercentage = 0;
  int packThemeNumber = 0;
  int pack_level_rate = 34;
  int chestRoomsOpened = 0;
  int keysOwned = 0;
  int levelsWithoutStartRv = 1;
  int spawnableType = 0;
  bool linear_progression = false;
  int linear_version = 3;
  int battle_version = 3;
  int level_design_variation = 0;
  int game_values_multiplier = 1;
  bool hasViewedRewardTutorial = false;
  bool hasViewedTournamentTutorial = false;
  bool reward_availability = true;
  bool collection_tutorial_availability = true;
  bool tournament_tutorial = true;
  bool tournament_unlock_tutorial = true;
  bool tournament_fail_rate = false;
  std::string tournament_fail_round = "semi-final";
  int tournament_fail_start_level = 1;
  bool hva_ads = false;
  bool hva_interstitial = false;
  bool hva_rewards = false;
  bool interstitial_level_based = false;
  int is_timer_before_lvlten = 50;
  int is_timer__lvlten = 50;
  bool interstitial_after_sell_keep = false;
  int tournament_is_placement = 1;
  bool first_tournament_is = false;
  bool timer_tournament_is = false;
  bool replace_sell_with_upgrade = false;
  bool unlock_card_rv_availability = true;
  bool first_levels_duration_increase = false;
  bool card_outcome_no_duplicates = false;
  std::string card_outcome_type = "linear";
  bool eol_3d_fight = true;
  bool eol_fight_multiplier_walls = true;
  bool daily_missions_available = false;
  int daily_missions_first_level = 5;
  int shop_first_level = 5;
  std::vector<bool> eolChestsOpened;
};

struct AnalyticsSaveData {
  int savedSessionNo = 0;
  float savedOfflineSessionTime = 0;
  bool hasRated = false;
  int rating_first_level = 6;
};

// The root of the save file.
struct SaveData {
  std::string saveName = "cardSave";
  int startingCardTypeNo = 0;
  int startingCardTypeID = 0;
  int cardsOwnedAmount = 0;
  // Battles entered; 0 means none yet.
  int battleCount = 0;
  SavedCards savedCards;
  SavedMissions savedMissions;
  PlayerSaveData playerSaveData;
  AnalyticsSaveData analyticsSaveData;
};

}  // namespace deckrunner
