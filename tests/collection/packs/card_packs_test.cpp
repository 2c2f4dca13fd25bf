/*
 * Plays through the card pack flow in a running game world, one frame at a time. Build launches
 * the game with a known collection and spawns the pack screens; FillBar then runs the end-of-level
 * progress bar, and a completed bar leads to a pack whose cards are answered one after another.
 * Cases act through button clicks, handler calls, hooks, keys and ad rewards. They then compare
 * the panels with the save in memory, the save on disk and the playing state. Build has to come
 * first, as the other helpers use the manager it spawns.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cards/card_helpers.h"
#include "cards/cards_fixture.h"
#include "collection/packs/card_pack_controller.h"
#include "collection/packs/card_pack_manager.h"
#include "collection/packs/card_pack_template.h"
#include "collection/packs/packs_dump.h"
#include "core/game_hooks.h"
#include "platform/core/game_object.h"
#include "platform/core/launch_settings.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"
#include "services/reward_receivers.h"

namespace deckrunner::testing {
namespace {

class CardPacksTest : public CardsTest {
 protected:
  // The configure callback runs after levelNo is set, so a case can replace the level, as the
  // battle offers do with 6. Progression, runner card and collection are written after Launch, so
  // values a case gives them in the callback do not last.
  void Build(const std::function<void(GameManager&)>& configure = {}) {
    game_ = &Launch([&](GameManager& g) {
      g.levelNo = 2;
      if (configure) configure(g);
    });
    // The classic progression, whatever the first launch chose.
    game().linear_progression = false;
    // The runner plays Beast card 0; the player owns only its level 2, so every duplicate is that.
    game().gameCardData = cards().CardAt(1, 0);
    // The flags, the copy counts and the unlocked list have to describe the same single card. Here
    // that is type 1, card 0, level 2, with one copy. The assign calls clear the vectors but keep
    // their sizes, so at(2) still checks that the level exists.
    CardVariables& beast = save().savedCards.savedPokemonCards.at(0);
    beast.cardsUnlocked.assign(beast.cardsUnlocked.size(), false);
    beast.cardsUnlocked.at(2) = true;
    beast.cardAmount.assign(beast.cardAmount.size(), 0);
    beast.cardAmount.at(2) = 1;
    save().savedCards.savedUnlockedPokemonCards = {{1, 0, 2}};
    manager_ = &SpawnCardPacks(world());
    Step();
  }
  void TearDown() override {
    AdRewardReceivers().Clear();
    CardsTest::TearDown();
  }

  engine::Input& input() { return world().Module<engine::Input>(); }
  // Drags 400 units to the right at a constant height. Each input gets its own frame, so the
  // press, the movement and the release are handled as separate events.
  void Swipe() {
    input().PointerDown(0, {100, 900});
    Step();
    input().PointerMove(0, {500, 900});
    Step();
    input().PointerUp(0, {500, 900});
    Step();
  }
  // Runs the fill routine to its end.
  void FillBar() {
    // A failed ASSERT in a void helper leaves the helper only, and the test itself carries on. The
    // first check keeps an unset hook from being called.
    ASSERT_TRUE(Hooks().activateCardPackManager);
    ASSERT_TRUE(Hooks().activateCardPackManager());
    // The limit of 600 frames keeps a fill that never ends from hanging the test. The 60 frames
    // after it give the panels that follow the fill time to settle.
    for (int i = 0; i < 600 && manager().IsFilling(); ++i) Step();
    Step(60);
  }
  // Invokes the click handler directly, without a pointer position. The check for
  // activeInHierarchy therefore matters: without it a button under a hidden panel would still
  // respond.
  void Press(const engine::Ref<engine::GameObject>& button) {
    ASSERT_TRUE(button && button->activeInHierarchy()) << "the button is not on screen";
    button->GetComponent<engine::Button>()->onClick.Invoke();
    Step();
  }
  // The path is relative to the root and lists child names separated by slashes, so renaming or
  // moving an object in the template breaks the lookup.
  void PressNamed(const engine::GameObject& root, const std::string& path) {
    engine::Transform* found = root.transform().Find(path);
    ASSERT_TRUE(found) << path;
    Press(engine::Ref<engine::GameObject>(found->gameObject()));
  }
  // Runs the pack up to its first card, swiping when the hint asks for it.
  void RevealFirstCard(CardPackController& pack) {
    // Stops at whichever comes first, the swipe hint or the card, because the hint depends on a
    // setting. If the card is already showing, both loops end at once and no swipe is sent.
    for (int i = 0; i < 300 && !pack.IsWaitingForSwipe() && !pack.IsCardShown(); ++i) Step();
    if (pack.IsWaitingForSwipe()) Swipe();
    for (int i = 0; i < 300 && !pack.IsCardShown(); ++i) Step();
    ASSERT_TRUE(pack.IsCardShown());
  }
  CardPackController& OpenEndOfLevelPack() {
    // The percentage is held in the game and in the save, so both are set. On a first pack the bar
    // gains 34, and 68 + 34 = 102 is held at 100, which completes it with a single fill.
    game().packPercentage = 68;
    save().playerSaveData.packPercentage = 68;
    FillBar();
    // EXPECT is used because the ASSERT macros return without a value, which does not compile in a
    // function that returns a reference.
    EXPECT_TRUE(manager().completedPanel->activeSelf());
    PressNamed(manager().gameObject(),
               "Pack Completed Panel/Pack Completed Panel Card/Open Pack Button");
    CardPackController& pack = *CardPackController::instance;
    RevealFirstCard(pack);
    return pack;
  }

  GameManager& game() { return *game_; }
  CardPackManager& manager() { return *manager_; }
  // Both pointers stay null until Build runs, and game() and manager() dereference them unchecked.
  // The objects belong to the world, so the pointers are of no use after teardown.
  GameManager* game_ = nullptr;
  CardPackManager* manager_ = nullptr;
};

TEST_F(CardPacksTest, FirstLevelFillsTheBarToAThirdAndTheThirdLevelCompletesIt) {
  Build();
  FillBar();
  EXPECT_FLOAT_EQ(manager().packProgressSlider->value(), 34);
  // The background darkens in steps of a tenth, the last below 0.8.
  EXPECT_NEAR(manager().backgroundImage->color.a, 0.7f, 1e-4f);
  EXPECT_EQ(manager().packProgressText->text, "34%");
  EXPECT_FALSE(manager().completedPanel->activeSelf());
  EXPECT_FLOAT_EQ(SavedOnDisk().playerSaveData.packPercentage, 34);
  // Level 2 is below the battle levels: the level ends as won.
  EXPECT_EQ(game().playingState, PlayingState::Winning);

  // The first fill left the state at Winning, so it is put back to the end of the level. The two
  // fills that follow take the bar from 34 to 68, then to 102, held at 100.
  game().playingState = PlayingState::Eol;
  FillBar();
  FillBar();
  EXPECT_FLOAT_EQ(manager().packProgressSlider->value(), 100);
  EXPECT_TRUE(manager().completedPanel->activeSelf());
  // The slider still shows 100 while the saved value is already 0, so the next level starts with
  // an empty bar even if the game is closed here.
  EXPECT_FLOAT_EQ(SavedOnDisk().playerSaveData.packPercentage, 0);
  EXPECT_EQ(DescribePacks()["bar"]["completedPanel"], true);
}

TEST_F(CardPacksTest, PackDealsDuplicatesThatSellAndKeepThenTheNewCardIsClaimed) {
  // One pack already opened keeps the first-pack rules out of the way: the deal is duplicate,
  // duplicate, new, and duplicates can be sold. The multiplier of 3 turns the price of 200 into
  // the label's $600.
  Build([](GameManager& g) {
    g.packsOpened = 1;
    g.game_values_multiplier = 3;
  });
  CardPackController& pack = OpenEndOfLevelPack();
  ASSERT_EQ(pack.CardCount(), 3);
  EXPECT_FALSE(pack.IsCardNew(0));
  EXPECT_EQ(pack.packedCardsLevel.at(0), 2);
  // The label shows the price times the display multiplier; the sale pays the price itself.
  const auto* look = pack.packedCards.at(0)->GetComponent<PackedCard>();
  EXPECT_EQ(look->priceText->text, "$600");
  const float money = game().Currency();
  pack.SellButtonFunction();
  Step();
  EXPECT_FLOAT_EQ(game().Currency() - money, 200);
  pack.SellButtonFunction();  // a second tap answers the next card, not the first again
  Step();
  EXPECT_FLOAT_EQ(game().Currency() - money, 400);
  EXPECT_EQ(pack.packedCardNumber, 2);
  ASSERT_TRUE(pack.IsCardNew(2));
  ASSERT_TRUE(pack.IsCardDrawnNew(2));
  EXPECT_TRUE(pack.newButtonsPanel->activeSelf());
  EXPECT_FALSE(pack.duplicateButtonsPanel->activeSelf());
  // A duplicate button cannot act on the new card.
  pack.KeepButtonFunction();
  EXPECT_FLOAT_EQ(game().Currency() - money, 400);

  // The first level not owned, in scan order: level 0 of Basketball card 0.
  EXPECT_EQ(pack.packedCardsType.at(2), 0);
  EXPECT_EQ(pack.packedCardsId.at(2), 0);
  EXPECT_EQ(pack.packedCardsLevel.at(2), 0);
  // Read after both sales, so the increase of 2 checked below comes from the claim alone.
  const int owned = save().cardsOwnedAmount;
  pack.ClaimNewCharacter();
  Step();
  EXPECT_TRUE(save().savedCards.savedBasketballCards.at(0).cardsUnlocked.at(0));
  EXPECT_EQ(save().cardsOwnedAmount, owned + 2);
  EXPECT_EQ(game().packsOpened, 2);
  EXPECT_EQ(game().playingState, PlayingState::Winning);
  EXPECT_FALSE(pack.gameObject().activeSelf());
}

TEST_F(CardPacksTest, KeepingADuplicateAddsACopyAndCountsTwice) {
  Build([](GameManager& g) { g.packsOpened = 1; });
  CardPackController& pack = OpenEndOfLevelPack();
  const int owned = save().cardsOwnedAmount;
  // Only the first card is answered. The copy count goes from the 1 set in Build to 2, and the
  // unlocked list gains a second entry for the same level instead of merging them.
  pack.KeepButtonFunction();
  Step();
  EXPECT_EQ(save().savedCards.savedPokemonCards.at(0).cardAmount.at(2), 2);
  EXPECT_EQ(save().savedCards.savedUnlockedPokemonCards.size(), 2u);
  EXPECT_EQ(save().cardsOwnedAmount, owned + 2);
}

TEST_F(CardPacksTest, FirstPackOffersKeepOnlyAndItsNewCardCannotBeLost) {
  Build([](GameManager& g) {
    g.pack_multiple_new_cards = true;
    g.pack_amount_new_cards = 2;
  });
  CardPackController& pack = OpenEndOfLevelPack();
  EXPECT_FALSE(pack.sellButton->activeSelf());
  EXPECT_TRUE(pack.keepButton->activeSelf());
  EXPECT_FLOAT_EQ(pack.keepButton->transform().localPosition().x, 0);
  // Duplicate, new, new on the player's first pack.
  pack.KeepButtonFunction();
  Step();
  EXPECT_TRUE(pack.IsCardNew(1));
  pack.LoseItButtonFunction();
  Step();
  // Rejecting the first pack's card still gives it, with level 2 of the runner's character.
  EXPECT_TRUE(save().savedCards.savedBasketballCards.at(0).cardsUnlocked.at(0));
  // One copy from Build, one from keeping the duplicate and one given with the rejected card make
  // 3.
  EXPECT_EQ(save().savedCards.savedPokemonCards.at(0).cardAmount.at(2), 3);
  EXPECT_EQ(pack.packedCardNumber, 2);
  EXPECT_TRUE(pack.IsCardNew(2));
  // The first claim is free even on the video button.
  EXPECT_TRUE(pack.claimButtonRv->activeSelf());
  EXPECT_EQ(pack.claimButtonRvText->text, "CLAIM");
  // No ad reward is granted before this call, so the pack can finish only if the claim goes
  // through without a video.
  pack.ClaimButtonFunction();
  Step();
  EXPECT_EQ(game().packsOpened, 1);
  EXPECT_TRUE(pack.IsFinished());
}

TEST_F(CardPacksTest, RejectingTheLastCardMarksItAndEndsThePack) {
  Build([](GameManager& g) { g.packsOpened = 3; });
  CardPackController& pack = OpenEndOfLevelPack();
  // The two sales come without a frame between them, so the pack has to move on to the next card
  // within the call itself.
  pack.SellButtonFunction();
  pack.SellButtonFunction();
  Step();
  pack.LoseItButtonFunction();
  Step();
  // A rejected card is marked and stays locked, yet the pack still counts as opened (3 becomes 4)
  // and the level still ends as won.
  EXPECT_TRUE(save().savedCards.savedBasketballCards.at(0).cardPackRejected);
  EXPECT_FALSE(save().savedCards.savedBasketballCards.at(0).cardsUnlocked.at(0));
  EXPECT_EQ(game().packsOpened, 4);
  EXPECT_EQ(game().playingState, PlayingState::Winning);
}

TEST_F(CardPacksTest, DoublePacksOfferTheSecondPackOnceForAVideo) {
  Build([](GameManager& g) {
    g.packsOpened = 1;
    g.double_packs = true;
  });
  CardPackController& free = OpenEndOfLevelPack();
  EXPECT_EQ(&free, manager().cardPackFree.get());
  free.SellButtonFunction();
  free.SellButtonFunction();
  Step();
  EXPECT_TRUE(free.claimButtonFree->activeSelf());
  free.ClaimNewCharacter();
  // Ninety frames are a second and a half, enough for the finished pack to close and the offer of
  // the second one to appear.
  Step(90);
  EXPECT_FALSE(free.gameObject().activeSelf());
  EXPECT_TRUE(manager().secondPackPanel->activeSelf());
  ASSERT_TRUE(AdRewardReceivers().Grant({RewardVideoType::OpenSecondPack}));
  Step();
  EXPECT_TRUE(manager().cardPackRv->gameObject().activeSelf());
  EXPECT_FALSE(manager().secondPackPanel->activeSelf());
  // A late second reward opens nothing more.
  manager().cardPackRv->gameObject().SetActive(false);
  AdRewardReceivers().Grant({RewardVideoType::OpenSecondPack});
  EXPECT_FALSE(manager().cardPackRv->gameObject().activeSelf());
}

TEST_F(CardPacksTest, SpecialPackDealsItsSizeAndClosesItself) {
  Build([](GameManager& g) { g.packsOpened = 2; });
  ASSERT_TRUE(Hooks().openSpecialPack);
  // The first argument is a PackCardType passed as an int. A value of 7 is refused with false, and
  // the valid call after it still opens a pack.
  EXPECT_FALSE(Hooks().openSpecialPack(7, 5, 1000));
  ASSERT_TRUE(Hooks().openSpecialPack(static_cast<int>(PackCardType::Any), 5, 1000));
  Step();
  // Held as a Ref and not as a plain reference, because the pack destroys itself when finished.
  // The Ref then tests false, which the end of this case relies on.
  engine::Ref<CardPackController> pack = CardPackController::instance;
  ASSERT_TRUE(pack);
  EXPECT_FALSE(pack->isPackEol);
  RevealFirstCard(*pack);
  EXPECT_EQ(pack->CardCount(), 5);
  // Answers cards 0 to 3. The middle cards of a special pack are new or duplicate by chance, so
  // each is asked which it is before the matching handler is called. The last card is new in
  // either case and is claimed separately below.
  for (int card = 0; card < 4 && pack; ++card) {
    if (pack->IsCardNew(pack->packedCardNumber))
      pack->ClaimNewCharacter();
    else
      pack->SellButtonFunction();
    Step();
  }
  ASSERT_TRUE(pack);
  EXPECT_EQ(pack->packedCardNumber, 4);
  EXPECT_TRUE(pack->claimButtonFree->activeSelf());
  pack->ClaimNewCharacter();
  Step(90);
  EXPECT_FALSE(pack);
  EXPECT_EQ(game().packsOpened, 3);
  // A special pack adds to the opened count but does not end the level, unlike the pack earned
  // from the bar.
  EXPECT_NE(game().playingState, PlayingState::Winning);
}

// What the pack asked of the tutorial overlay.
struct HintCall {
  int phase;
  bool show;
  float fadeTime;
  float delay;
  std::string caption;
};

TEST_F(CardPacksTest, SwipeHintIsTheOverlaysSwipeRightShownUntilTheSwipeAndGoneWithThePack) {
  std::vector<HintCall> hints;
  Build([](GameManager& g) {
    g.packsOpened = 1;
    g.pack_card_opening_slide_enabled = true;
  });
  Hooks().toggleGestureTutorial = [&hints](int phase, bool show, float fadeTime, float delay,
                                           const std::string& caption) {
    hints.push_back({phase, show, fadeTime, delay, caption});
  };
  // The steps of OpenEndOfLevelPack are repeated here because that helper swipes by itself, while
  // this case has to stop at the hint and inspect it.
  game().packPercentage = 68;
  save().playerSaveData.packPercentage = 68;
  FillBar();
  PressNamed(manager().gameObject(),
             "Pack Completed Panel/Pack Completed Panel Card/Open Pack Button");
  CardPackController& pack = *CardPackController::instance;
  for (int i = 0; i < 300 && !pack.IsWaitingForSwipe(); ++i) Step();
  ASSERT_TRUE(pack.IsWaitingForSwipe());
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0].phase, 1);
  EXPECT_TRUE(hints[0].show);
  EXPECT_FLOAT_EQ(hints[0].fadeTime, 0.5f);
  EXPECT_FLOAT_EQ(hints[0].delay, 0);
  // The overlay's own caption names the upward swipe.
  EXPECT_EQ(hints[0].caption, "SWIPE RIGHT TO OPEN");
  Swipe();
  ASSERT_EQ(hints.size(), 2u);
  EXPECT_FALSE(hints[1].show);
  EXPECT_EQ(hints[1].phase, 1);
  RevealFirstCard(pack);

  // A pack put away while it waits for the swipe takes its hint along; one destroyed with its
  // scene leaves the overlay alone, as it goes too.
  for (const bool destroyed : {false, true}) {
    hints.clear();
    ASSERT_TRUE(Hooks().openSpecialPack(static_cast<int>(PackCardType::Any), 3, 1000));
    engine::Ref<CardPackController> special = CardPackController::instance;
    // The Ref is tested on every pass, so a pack that disappears early ends the loop and fails the
    // assertion below instead of being dereferenced.
    for (int i = 0; i < 300 && special && !special->IsWaitingForSwipe(); ++i) Step();
    ASSERT_TRUE(special && special->IsWaitingForSwipe());
    if (destroyed)
      world().Destroy(special->gameObject());
    else
      special->gameObject().SetActive(false);
    Step();
    // Shown, then hidden; or only shown when the pack went with its scene.
    ASSERT_EQ(hints.size(), destroyed ? 1u : 2u);
    // A pack put away leaves two calls, the last with show false. A destroyed one leaves a single
    // call with show true. The last show value therefore equals the loop variable in both cases.
    EXPECT_EQ(hints.back().show, destroyed);
  }
  // The hook refers to hints, a local of this test. It is emptied before the test returns, because
  // the world is taken down later and could otherwise call into a vector that no longer exists.
  Hooks().toggleGestureTutorial = nullptr;
}

TEST_F(CardPacksTest, SecondPackOfferDeclinedByItsNextLevelButtonEndsTheLevelAsWon) {
  Build([](GameManager& g) {
    g.packsOpened = 1;
    g.double_packs = true;
  });
  // With nothing offered the button does nothing.
  manager().NextLevelButton();
  EXPECT_NE(game().playingState, PlayingState::Winning);
  CardPackController& free = OpenEndOfLevelPack();
  free.SellButtonFunction();
  free.SellButtonFunction();
  Step();
  free.ClaimNewCharacter();
  Step(90);
  ASSERT_TRUE(manager().secondPackPanel->activeSelf());
  PressNamed(manager().gameObject(), "Second Pack Panel/Second Pack Next Level Button");
  EXPECT_EQ(game().playingState, PlayingState::Winning);
  EXPECT_FALSE(manager().secondPackPanel->activeSelf());
  EXPECT_FALSE(manager().background->activeSelf());
  EXPECT_FALSE(manager().packProgressPanel->activeSelf());
  // The offer is gone: its video opens nothing any more.
  AdRewardReceivers().Grant({RewardVideoType::OpenSecondPack});
  Step();
  EXPECT_FALSE(manager().cardPackRv->gameObject().activeSelf());
}

// The battle offered after a pack: battle_version, battles started, first-battle button shown.
struct BattleOffer {
  int version;
  int battles;
  bool firstBattle;
};

// Takes its parameter through WithParamInterface because CardPacksTest already derives from
// testing::Test, and TestWithParam would bring in that base a second time.
class PackBattleOfferTest : public CardPacksTest,
                            public ::testing::WithParamInterface<BattleOffer> {};

TEST_P(PackBattleOfferTest, FirstBattleButtonGoesStraightToTheBattleBeforeAnyBattle) {
  const BattleOffer offer = GetParam();
  int loadingScreens = 0;
  Build([&offer](GameManager& g) {
    g.packsOpened = 1;
    g.battle_version = offer.version;
    g.battle_frequency = "always";
    g.basketball_available = false;
    // Replaces the level 2 set by Build, which is too low for battles.
    g.levelNo = 6;
  });
  Hooks().showBattleLoadingScreen = [&loadingScreens] { ++loadingScreens; };
  save().cardsOwnedAmount = 10;
  save().battleCount = offer.battles;
  CardPackController& pack = OpenEndOfLevelPack();
  pack.SellButtonFunction();
  pack.SellButtonFunction();
  Step();
  pack.ClaimNewCharacter();
  Step();
  ASSERT_TRUE(pack.battlePromptPanel->activeSelf());
  // Exactly one of the two buttons is expected. Version 1 with no battles shows the first-battle
  // button; version 1 with 2 battles, or version 2 with none, shows the yes button.
  EXPECT_EQ(pack.battlePromptFirstBattle->activeSelf(), offer.firstBattle);
  EXPECT_EQ(pack.battlePromptYes->activeSelf(), !offer.firstBattle);
  if (!offer.firstBattle) return;
  PressNamed(pack.gameObject(),
             "Pack Battle Prompt Panel/Battle Prompt Card/Pack First Battle Button");
  EXPECT_EQ(loadingScreens, 1);
  // Read from disk, so the count has to be saved as part of the button press and not at some later
  // point.
  EXPECT_EQ(SavedOnDisk().battleCount, 1);
  EXPECT_FALSE(pack.gameObject().activeSelf());
}

// The picker guides a first battle of its own, so only a battle without it gets the button.
INSTANTIATE_TEST_SUITE_P(Offers, PackBattleOfferTest,
                         ::testing::Values(BattleOffer{1, 0, true}, BattleOffer{1, 2, false},
                                           BattleOffer{2, 0, false}));

TEST_F(CardPacksTest, DeveloperKeyPOpensTheLevelsPackOnce) {
  Build([](GameManager& g) { g.packsOpened = 1; });
  engine::Input& keys = input();
  // The key is held for one frame and released in the next, so each press in this case counts as a
  // new one.
  keys.KeyDown(engine::Key::P);
  Step();
  keys.KeyUp(engine::Key::P);
  Step();
  // Without developer mode the key is a key like any other.
  EXPECT_FALSE(manager().cardPackRv->gameObject().activeSelf());

  world().Module<engine::LaunchSettings>().developerMode = true;
  keys.KeyDown(engine::Key::P);
  Step();
  keys.KeyUp(engine::Key::P);
  Step();
  // No bar is filled here: the key opens the pack held in cardPackRv directly.
  CardPackController& pack = *manager().cardPackRv;
  ASSERT_TRUE(pack.gameObject().activeSelf());
  RevealFirstCard(pack);
  pack.SellButtonFunction();
  pack.SellButtonFunction();
  Step();
  pack.ClaimNewCharacter();
  Step();
  ASSERT_FALSE(pack.gameObject().activeSelf());
  // The pack is used: the key does not show it again.
  keys.KeyDown(engine::Key::P);
  Step();
  keys.KeyUp(engine::Key::P);
  Step();
  EXPECT_FALSE(pack.gameObject().activeSelf());
}

}  // namespace
}  // namespace deckrunner::testing
