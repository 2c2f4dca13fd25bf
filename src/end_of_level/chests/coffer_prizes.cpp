/*
 * Decides what a coffer pays from its number in the room, the roll and the settings, with no state
 * of its own.
 */
#include "end_of_level/chests/coffer_prizes.h"

namespace deckrunner {
namespace {

CofferPrize Money(float factor) {
  return {false, factor, false};
}

CofferPrize Card() {
  return {true, 0, false};
}

}  // namespace

CofferPrize CofferPrizeFor(const CofferDraw& draw) {
  const int n = draw.openedCount;
  const float roll = static_cast<float>(draw.roll);
  const bool card = draw.isNewCardAvailable;
  const float noRv = draw.chanceNoRv;
  // The chances are bands of the roll: with 10 and 25, the third coffer wins on 1 to 10, the sixth
  // on 11 to 35 and the ninth on 36 to 100.
  const float withOneRv = draw.chanceNoRv + draw.chanceWithOneRv;
  const CofferPrize small = Money(draw.higherMoney ? 150.0f : 100.0f);
  if (n <= 2) return small;
  if (n == 3) {
    if (draw.firstAutowinRoom) return card ? Card() : CofferPrize{false, 1000, true};
    return card && roll <= noRv ? Card() : small;
  }
  if (n <= 6) {
    if (n == 6 && card && roll > noRv && roll <= withOneRv) return Card();
    return Money(draw.higherMoney ? 400.0f : 300.0f);
  }
  if (n <= 8) return Money(500);
  return card && roll > withOneRv ? Card() : Money(1000);
}

}  // namespace deckrunner
