/*
 * Takes the skins menu through buying, wearing, unlocking by video, taking off and giving up hand
 * skins. Launch starts a game, spawns the menu from a small catalogue and opens it; the tests then
 * press buttons or call the panel and compare its state with the game and the save. Video rewards
 * arrive through AdRewardReceivers, and the screens after a level are reached through Hooks, which
 * the last test replaces to see where the player is sent.
 */
#include <gtest/gtest.h>

#include "core/core_fixture.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "services/reward_receivers.h"
#include "shop/ui_gem_button.h"
#include "skins/player_skins.h"
#include "skins/skin_button.h"
#include "skins/skin_catalogue.h"
#include "skins/skin_claim_rv.h"
#include "skins/skin_state_panel.h"
#include "skins/skins_menu_template.h"

namespace deckrunner {
namespace {

// Each row begins with the gem price and the level it needs: hand 1 costs 40, and hand 4 opens at
// level 10.
SkinCatalogue Catalogue() {
  SkinCatalogue catalogue;
  catalogue.hands = {{0, 0, false}, {40, 0, true},   {60, 3, true},
                     {90, 6, true}, {120, 10, true}, {200, 15, true}};
  catalogue.cardBacks = catalogue.hands;
  return catalogue;
}

class SkinsTest : public testing::CoreTest {
 protected:
  void TearDown() override {
    // Cleared before the base class tears down, so no handler of this test's menu stays registered
    // for the next test.
    AdRewardReceivers().Clear();
    CoreTest::TearDown();
  }
  // A negative gems value leaves the purse as the game loaded it. The setup callback runs before
  // the menu is spawned, so flags set there are in place when the menu is built.
  PlayerSkins& Launch(int level, int gems, const std::function<void(GameManager&)>& setup = {}) {
    game_ = &StartGame();
    game_->levelNo = level;
    if (gems >= 0) game_->SetGems(gems);
    if (setup) setup(*game_);
    PlayerSkins& skins = SpawnSkinsMenu(world(), CollectablesContent::Active(), Catalogue());
    Step(2);
    skins.OpenSkinsMenu();
    Step(2);
    return skins;
  }
  SkinStatePanel& Hands() { return *PlayerSkins::instance->skinsPanels[0]; }
  SkinButton& Hand(int n) { return *Hands().ButtonOf(n); }
  void Press(SkinButton& button) { button.skinButton->onClick.Invoke(); }

  GameManager* game_ = nullptr;
};

TEST_F(SkinsTest, ASkinBoughtWithGemsIsOwnedWornSavedAndShownOnTheNextRun) {
  PlayerSkins& skins = Launch(5, 100);
  Press(Hand(1));
  EXPECT_EQ(Hand(1).buttonState, SkinButton::ButtonState::RvLocked);
  EXPECT_TRUE(Hands().buyPanel->activeSelf());
  EXPECT_EQ(Hands().gemsBuyButton->Cost(), 40);
  Hands().gemsBuyButton->button->onClick.Invoke();
  EXPECT_EQ(game_->Gems(), 60);
  EXPECT_TRUE(skins.Locks(SkinType::Hand)[1]);
  EXPECT_EQ(game_->handSkinNumber, 1);
  // With hands 0 and 1 owned, the next hand to spawn is 2, the first one still locked.
  EXPECT_EQ(game_->handSkinToSpawn, 2);
  EXPECT_EQ(Hand(1).buttonState, SkinButton::ButtonState::Equipped);
  EXPECT_EQ(Hand(0).buttonState, SkinButton::ButtonState::UnEquipped);
  const SaveData saved = SavedOnDisk();
  EXPECT_EQ(saved.playerSaveData.handSkinNumber, 1);
  // Stops the test if the saved list is too short, because the next line reads index 1.
  ASSERT_GT(saved.playerSaveData.handSkinLocks.size(), 1u);
  EXPECT_TRUE(saved.playerSaveData.handSkinLocks[1]);

  Relaunch();
  // Passes no gems and sets no skin, so the worn hand can only come from the save.
  Launch(5, -1);
  EXPECT_EQ(game_->handSkinNumber, 1);
  EXPECT_EQ(PlayerSkins::instance->Describe()["hand"]["worn"], 1);
  EXPECT_EQ(Hand(1).buttonState, SkinButton::ButtonState::Equipped);
}

TEST_F(SkinsTest, LevelLockedSkinsShowTheLevelAndTooFewGemsBuyNothing) {
  Launch(5, 50);
  Press(Hand(4));
  EXPECT_EQ(Hand(4).buttonState, SkinButton::ButtonState::LevelLocked);
  EXPECT_TRUE(Hands().reachLevelText->activeSelf());
  EXPECT_FALSE(Hands().buyPanel->activeSelf());
  EXPECT_EQ(Hands().reachLevelLabel->text, "- 10");
  // Hand 2 needs level 3, which level 5 meets, so here the price of 60 against 50 gems is what
  // blocks it.
  Press(Hand(2));
  EXPECT_EQ(Hands().gemsBuyButton->Cost(), 60);
  EXPECT_FALSE(Hands().gemsBuyButton->Interactable());
  // Called past the disabled button, to show that the unlock checks the purse too.
  Hands().UnlockSkinGemButton();
  EXPECT_EQ(game_->Gems(), 50);
  EXPECT_FALSE(PlayerSkins::instance->Locks(SkinType::Hand)[2]);
}

TEST_F(SkinsTest, VideoUnlocksUnequipAndTheGemOnlyLastHand) {
  // Level 20 is above the highest level in the catalogue, 15, so no hand is locked by level here.
  Launch(20, 0, [](GameManager& g) { g.gems_hand_card_enabled = true; });
  EXPECT_FALSE(Hand(5).canUnlockWithRV) << "the last hand is sold for gems only";
  Press(Hand(5));
  EXPECT_FALSE(Hands().rvUnlockButton->activeSelf());
  // Granting through the registry takes the place of a watched video. The grant carries the skin
  // number, so no hand has to be selected first.
  RewardGrant grant;
  grant.type = RewardVideoType::UnlockHandSkin;
  grant.handSkinNumber = 3;
  ASSERT_TRUE(AdRewardReceivers().Grant(grant));
  EXPECT_TRUE(PlayerSkins::instance->Locks(SkinType::Hand)[3]);
  EXPECT_EQ(game_->handSkinNumber, 3);
  // Hand 3 is made the selected one by hand. Taking it off falls back to hand 0, and hand 3 stays
  // owned, as UnEquipped shows.
  Hands().skinNumber = 3;
  Hands().UnEquipSkinButton();
  EXPECT_EQ(game_->handSkinNumber, 0);
  EXPECT_EQ(Hand(0).buttonState, SkinButton::ButtonState::Equipped);
  EXPECT_EQ(Hand(3).buttonState, SkinButton::ButtonState::UnEquipped);
  // The catalogue has six hands, numbered 0 to 5, so 99 must not reach the worn number.
  grant.handSkinNumber = 99;
  AdRewardReceivers().Grant(grant);
  EXPECT_EQ(game_->handSkinNumber, 0) << "an unknown skin is refused";
}

TEST_F(SkinsTest, LettingACollectedSkinGoAtTheLevelEndLeadsToTheChestRoomOrThePacks) {
  // More than two keys lead to the chest room and fewer lead to the card packs, so 3 and 1 take
  // the two branches.
  for (int keys : {3, 1}) {
    Fresh();
    bool chest = false, packs = false;
    Launch(5, 0, [&](GameManager& g) {
      g.skin_panel_after_rv = false;
      g.keysOwned = keys;
    });
    // The assignment is also the return value, so each hook notes its call and reports success at
    // once.
    Hooks().openChestRoom = [&] { return chest = true; };
    Hooks().activateCardPackManager = [&] { return packs = true; };
    Hooks().changeHandSkin(true, 2);
    Step();
    EXPECT_TRUE(game_->hasCollectedHandSkin);
    game_->SetIsEol(true);
    ASSERT_TRUE(Hooks().openSkinPanel(0));
    // Gives the claim panel time to open before it is checked.
    Step(80);
    ASSERT_TRUE(PlayerSkins::instance->skinClaimPanel->activeSelf());
    EXPECT_FALSE(PlayerSkins::instance->SkinMenuVisible());
    PlayerSkins::instance->skinClaim->LoseSkinButton();
    EXPECT_EQ(chest, keys > 2);
    EXPECT_EQ(packs, keys <= 2);
    EXPECT_FALSE(game_->hasCollectedHandSkin);
    EXPECT_FALSE(PlayerSkins::instance->Locks(SkinType::Hand)[2]) << "the skin was let go";
  }
}

}  // namespace
}  // namespace deckrunner
