/*
 * Decides one slot of a pack from its position and the pack's rules, settling the fixed positions
 * first and drawing chance only for special packs, so `draw` is never called for an end-of-level
 * pack.
 */
#include "collection/packs/pack_slots.h"

#include <algorithm>

namespace deckrunner {

std::optional<PackSlot> PlanPackSlot(int cardNumber, const PackDealRules& rules,
                                     const RangeDraw& draw) {
  // At least two, so the first and last positions differ; with exactly 2, position 0 has returned
  // before the count - 2 test.
  const int count = std::max(rules.cardCount, 2);
  if (cardNumber < 0 || cardNumber >= count) return std::nullopt;
  const PackSlot duplicate{};
  if (cardNumber == 0) return duplicate;
  if (cardNumber == count - 1)
    return PackSlot{true, rules.packCardType, rules.isPackEol ? rules.doublePacks : true};
  if (cardNumber == count - 2) {
    const bool isNew = rules.isPackEol
                           ? rules.multipleNewCards && rules.packsOpened < rules.amountNewCards
                           : draw(0, 5) == 0;
    return isNew ? PackSlot{true, rules.packCardType, true} : duplicate;
  }
  if (!rules.isPackEol && draw(0, 3) == 0)
    return PackSlot{true, PackCardType::LessThanLegendary, true};
  return duplicate;
}

}  // namespace deckrunner
