/*
 * Checks which panels and buttons the runner card shows before the run and at its end, for
 * combinations of level, settings and owned cards. A test loads a scene with its settings, adjusts
 * the card or the save, lets a frame pass and then reads the state of the interface objects. The
 * order matters at the end of a level: ownership and colour have to be set before `ReachEnd`,
 * whose step brings up the choice panels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/card_helpers.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "runner/completion/completion_fixture.h"

namespace deckrunner {
namespace {

constexpr const char* kEol = "Main Canvas/Eol Panel";

class CompletionPanelsTest : public testing::CompletionTest {
 protected:
  // Returns a reference, so that `Collected` changes the game's own record and not a copy. It
  // needs a loaded scene, since it starts from the card's data.
  CardVariables& CardRecord() { return VariablesExtensions::GetCardType(*Card().cardData); }
  // Marks level 0 of the card as owned in colour `colour`.
  void Collected(int colour) {
    CardVariables& record = CardRecord();
    // Both lists are replaced as a whole, so no other level stays owned from before.
    record.cardsUnlocked.assign(4, false);
    record.cardColor.assign(4, 0);
    record.cardsUnlocked[0] = true;
    record.cardColor[0] = colour;
  }
  // The shown choice panels, in the order keep, sell, video sell, upgrade, with a "*" after one
  // standing in the middle.
  std::string Choices() {
    std::string shown;
    const std::vector<std::pair<const char*, engine::Ref<engine::GameObject>>> panels = {
        {"keep", Card().keepPanel},
        {"sell", Card().sellPanel},
        {"video", Card().sellRvPanel},
        {"upgrade", Card().upgradePanel}};
    for (const auto& [name, panel] : panels) {
      // Asks for visibility in the hierarchy: the panels sit under the end-of-level panel, so none
      // is listed while that one is hidden.
      if (!panel->activeInHierarchy()) continue;
      if (!shown.empty()) shown += " ";
      shown += name;
      if (panel->GetComponent<engine::RectTransform>()->anchoredPosition.x == 0) shown += "*";
    }
    return shown;
  }
  void AddCopies(int copies) {
    auto& owned = save().savedCards.savedUnlockedBasketballCards;
    for (int i = 0; i < copies; ++i) owned.push_back({0, 0, 0});
  }
};

TEST_F(CompletionPanelsTest, EveryLevelOffersItsChoices) {
  struct Case {
    const char* name;
    int level;
    bool duplicates, collected, upgradeInstead, videoSale;
    const char* choices;
  };
  // At levels 2 and 3 a single choice stands in the middle; in the later rows keep stands beside a
  // second one. When an upgrade replaces the sale, it does so even if the video sale is switched
  // on, as in the second row.
  const Case cases[] = {
      {"first levels keep every card", 2, true, true, false, true, "keep*"},
      {"an owned card is upgraded instead", 3, false, true, true, true, "upgrade*"},
      {"an owned card is sold", 2, false, true, false, false, "sell*"},
      {"an owned card is sold for a video", 2, false, true, false, true, "video*"},
      {"a new card is kept", 2, false, false, false, true, "keep*"},
      {"later the upgrade stands beside keep", 4, true, false, true, true, "keep upgrade"},
      {"later the sale stands beside keep", 6, true, false, false, false, "keep sell"},
      {"later the video sale stands beside keep", 9, true, true, false, true, "keep video"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Open(c.level, [&c](GameManager& g) {
      g.duplicates_enabled = c.duplicates;
      g.replace_sell_with_upgrade = c.upgradeInstead;
      g.sell_card_multiplier = c.videoSale;
    });
    if (c.collected) Collected(0);
    EXPECT_FALSE(Shown(kEol));
    ReachEnd(200, 1.3f);
    EXPECT_TRUE(Shown(kEol));
    EXPECT_EQ(Choices(), c.choices);
    // The winnings take the card's bare value: the resell factor of 1.3 would make it 260.
    EXPECT_FLOAT_EQ(game().winningsAmount, 200);
  }
}

TEST_F(CompletionPanelsTest, TheVideoSaleInTheMiddleStandsAtTheSalesHeight) {
  Open(2, [](GameManager& g) { g.duplicates_enabled = false; });
  Collected(0);
  ReachEnd(200);
  const auto* sell = Card().sellPanel->GetComponent<engine::RectTransform>();
  const auto* video = Card().sellRvPanel->GetComponent<engine::RectTransform>();
  // Only the horizontal place becomes zero; the height is that of the plain sale panel, so the two
  // stay aligned.
  EXPECT_EQ(video->anchoredPosition, engine::Vec2(0, sell->anchoredPosition.y));
}

TEST_F(CompletionPanelsTest, KeepButtonShowsWhetherTheOwnedCardGainsAColour) {
  struct Case {
    bool duplicates;
    int savedColour, cardColour;
    const char* text;
    bool tappable;
    int face;
  };
  // Without duplicates the saved colour is compared with the card's. Saved 2 against 1, or 1
  // against 1, gains nothing and locks the button; saved 0 against 2 is an upgrade. With
  // duplicates the card can be kept even though the saved colour is higher. The last number is the
  // index into the button's faces.
  for (const Case& c : {Case{false, 2, 1, "OWNED", false, 2}, Case{false, 1, 1, "OWNED", false, 2},
                        Case{false, 0, 2, "UPGRADE", true, 1}, Case{true, 2, 1, "KEEP", true, 0}}) {
    SCOPED_TRACE(c.text);
    Fresh();
    Open(5, [&c](GameManager& g) { g.duplicates_enabled = c.duplicates; });
    Collected(c.savedColour);
    Card().cardColor = c.cardColour;
    ReachEnd(200);
    EXPECT_EQ(Card().keepButtonText->text, c.text);
    EXPECT_EQ(Card().keepButton->interactable, c.tappable);
    EXPECT_EQ(Card().keepButtonImage->sprite, Card().keepButtonStates[c.face]);
    // A refused tap is an expected result here, so the outcome is compared as a bool and not
    // asserted. It comes last because a successful tap completes the level.
    EXPECT_EQ(static_cast<bool>(Tap("Main Canvas/Eol Panel/Keep Panel/Keep Button")), c.tappable);
  }
}

TEST_F(CompletionPanelsTest, BattleMenuButtonShowsBeforeTheRunWhenABattleIsPossible) {
  struct Case {
    const char* name;
    int level, copies, version;
    const char* frequency;
    bool shown;
  };
  // The first row meets each condition at its lowest: level 4 and five copies. The failing rows
  // change one value of it each, for example level 3 or four copies.
  const Case cases[] = {
      {"all met", 4, 5, 1, "home screen", true},
      {"second version", 8, 6, 2, "home screen", true},
      {"too early", 3, 5, 1, "home screen", false},
      {"too few cards", 4, 4, 1, "home screen", false},
      {"tournament version", 4, 5, 3, "home screen", false},
      {"offered after levels", 4, 5, 1, "always", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Open(c.level, [&c](GameManager& g) {
      g.battle_version = c.version;
      g.battle_frequency = c.frequency;
    });
    AddCopies(c.copies);
    // The copies are added after the scene has started, so a frame has to pass before the button
    // can follow them.
    Step();
    EXPECT_EQ(Shown("Main Canvas/Battle Menu Button"), c.shown);
  }
  game().SetHasStarted(true);
  Step();
  EXPECT_FALSE(Shown("Main Canvas/Battle Menu Button"));
}

TEST_F(CompletionPanelsTest, BattlePromptShowsTheYesButtonOfThePrizeSetting) {
  for (bool prize : {false, true}) {
    SCOPED_TRACE(prize);
    Fresh();
    Open(5, [prize](GameManager& g) { g.battle_prize = prize; });
    // The prompt itself has not been shown yet, so each button's own flag is read; visibility in
    // the hierarchy would be false for both.
    EXPECT_EQ(Card().battlePromptYes->activeSelf(), !prize);
    EXPECT_EQ(Card().battlePromptYesPrize->activeSelf(), prize);
  }
}

TEST_F(CompletionPanelsTest, UpgradePanelAsksForTheUpgradeVideo) {
  Open(5, [](GameManager& g) { g.replace_sell_with_upgrade = true; });
  Card().cardLevel = 1;
  ReachEnd(150);
  int placed = 0;
  // Set after the end zone is reached, so that the count holds only the placement caused by the
  // upgrade.
  Hooks().placeEolCard = [&placed] { ++placed; };
  ASSERT_TRUE(Tap("Main Canvas/Eol Panel/Upgrade Panel/Upgrade Button"));
  // The ad manager grants at once here: the card rises to the next level's price.
  EXPECT_FLOAT_EQ(Card().cardValue, 200);
  EXPECT_EQ(placed, 1);
  // Unlike keeping or selling, an upgrade does not complete the level: the card stays in the end
  // zone and the level number does not move.
  EXPECT_TRUE(Card().isEol);
  EXPECT_EQ(game().levelNo, 5);
}

}  // namespace
}  // namespace deckrunner
