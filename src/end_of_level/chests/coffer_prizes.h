#pragma once

namespace deckrunner {

// What one coffer of the chest room pays.
struct CofferPrize {
  // The room's best prize, the new card; otherwise money.
  bool isCard = false;
  // Money prizes are the level number times this.
  float moneyFactor = 0;
  // The room closes on its own shortly after this prize.
  bool closesRoom = false;

  bool operator==(const CofferPrize&) const = default;
};

// The settings and the room's state that decide a coffer's prize.
struct CofferDraw {
  // The coffer's number in this room, from 1.
  int openedCount = 1;
  // A random whole number from 1 to 100.
  int roll = 1;
  // The coin flip between the two money prizes of a tier: true for the higher one.
  bool higherMoney = false;
  // The player's first chest room ever, with the sure win of the best prize switched on.
  bool firstAutowinRoom = false;
  bool isNewCardAvailable = false;
  // Percent chances of the best prize on the third coffer, and on the sixth on top of that.
  float chanceNoRv = 0;
  float chanceWithOneRv = 25;
};

// The prizes rise with each set of three keys: small money on the first coffers, then the best
// prize with a chance that grows from the third to the sixth to the ninth coffer.
CofferPrize CofferPrizeFor(const CofferDraw& draw);

}  // namespace deckrunner
