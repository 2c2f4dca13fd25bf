/*
 * Supplies a filled-in save record and a text form for comparing two records. SampleSave builds
 * the record field by field from a default one, so fields it does not name keep their initial
 * values, and tests rely on some of its numbers, such as level 12 and 40 gems.
 */
#pragma once

#include <string>

#include "core/save_data.h"
#include "core/save_json.h"

namespace deckrunner::testing {

// A player some way into the game: two card types with records, owned copies, missions, skins and
// a few settings away from their initial values.
inline SaveData SampleSave() {
  SaveData save;
  save.startingCardTypeNo = 3;
  save.startingCardTypeID = 1;
  save.cardsOwnedAmount = 4;
  save.battleCount = 2;

  CardVariables zelk;
  zelk.cardName = "zelk";
  zelk.isFirstCard = true;
  zelk.cardLevel = 2;
  zelk.courseLevel = 5;
  zelk.cardId = 0;
  zelk.resellLevel = 1.3f;
  zelk.resellPrice = 25;
  zelk.valueLevel = 10.5f;
  zelk.valuePrice = 62.5f;
  // The three lists run in parallel, one element per card, so they must keep the same length.
  zelk.cardColor = {0, 2, 1};
  zelk.cardsUnlocked = {true, true, false};
  zelk.cardAmount = {1, 3, 0};
  CardVariables mira;
  // The ampersand and angle brackets have to be escaped in XML, so this name tests the writer and
  // the reader.
  mira.cardName = "mira & co <2>";
  mira.cardId = 1;
  mira.resellLevel = 1;
  mira.resellPrice = 25;
  mira.valueLevel = 10;
  mira.valuePrice = 25;
  mira.cardColor = {0, 0};
  mira.cardsUnlocked = {false, false};
  mira.cardAmount = {0, 0};
  mira.cardPackRejected = true;
  save.savedCards.savedLinearCards = {zelk, mira};
  CardVariables ember;
  ember.cardName = "ember";
  ember.cardColor = {3};
  ember.cardsUnlocked = {true};
  ember.cardAmount = {2};
  save.savedCards.savedMonsterCards = {ember};
  // The repeated triple is deliberate data: a store that dropped duplicates would change the list.
  save.savedCards.savedUnlockedLinearCards = {{3, 0, 0}, {3, 0, 1}, {3, 0, 1}};
  save.savedCards.savedUnlockedMonsterCards = {{2, 0, 0}};

  // Filled by position, so reordering the struct's fields would silently change what these values
  // mean.
  save.savedMissions.missionVariables = {{4, true, false, false, true, true},
                                         {9, false, true, true, false, true}};
  // The ids are those of the two missions above, in the same order.
  save.savedMissions.dailyMissionsId = {4, 9};
  save.savedMissions.dailyMissionsProgress = {2, 10};
  save.savedMissions.dailyMissionsCollected = {false, true};
  save.savedMissions.day = 123;

  PlayerSaveData& p = save.playerSaveData;
  p.bestEolScore = 7.25f;
  p.savedLanguage = 2;
  p.isSoundOn = true;
  p.isHapticOn = false;
  p.handSkinNumber = 1;
  p.handSkinToSpawn = 2;
  p.handSkinLocks = {false, false, true, true};
  p.cardBackSkinLocks = {false, true};
  p.hand_progressive_speed = 0.02f;
  p.levelNo = 12;
  p.totalLevelAttempts = 15;
  p.battlesLevelNo = 2;
  p.currency = 1234.5f;
  p.gems = 40;
  p.packsOpened = 3;
  // 0.68 has no exact binary form, unlike 7.25, so the written text needs enough digits to restore
  // it.
  p.packPercentage = 0.68f;
  p.chestRoomsOpened = 1;
  p.keysOwned = 2;
  p.levelsWithoutStartRv = 4;
  p.spawnableType = 1;
  p.linear_progression = true;
  p.hasViewedRewardTutorial = true;
  p.tournament_fail_round = "final";
  p.card_outcome_type = "mix";
  p.eolChestsOpened = {true, false, false};

  save.analyticsSaveData = {7, 12.5f, true, 9};
  return save;
}

// Records compared field by field through their JSON form, which names the first difference.
inline std::string Dump(const SaveData& save) {
  return SaveToJson(save).dump(1);
}

}  // namespace deckrunner::testing
