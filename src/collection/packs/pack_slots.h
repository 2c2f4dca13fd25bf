#pragma once

#include <functional>
#include <optional>

#include "cards/card_enums.h"

namespace deckrunner {

// What decides how a pack deals its cards.
struct PackDealRules {
  // Cards in the pack; a pack has at least two (a duplicate first, a new card last).
  int cardCount = 3;
  // An end-of-level pack, as opposed to a special pack from the shop.
  bool isPackEol = true;
  PackCardType packCardType = PackCardType::Any;
  // End-of-level packs: the card before the last may be new too, for the player's first
  // `amountNewCards` packs.
  bool multipleNewCards = false;
  int packsOpened = 0;
  int amountNewCards = 2;
  // End-of-level packs: with two packs a level, the last card's claim is free.
  bool doublePacks = false;
};

// One card of a pack: a duplicate of an owned card, or a new card drawn with a filter and
// claimed free or for a video.
struct PackSlot {
  bool isNew = false;
  PackCardType filter = PackCardType::Any;
  bool freeClaim = true;

  bool operator==(const PackSlot&) const = default;
};

// A whole number in [minInclusive, maxExclusive).
using RangeDraw = std::function<int(int minInclusive, int maxExclusive)>;

// Card `cardNumber` (from 0) of a pack, or nothing beyond the pack. Card 0 is a duplicate and
// the last card new with the pack's filter. The card before the last is new in an end-of-level
// pack while the player's first packs have several new cards, and one time in five in a special
// pack; the cards between are new one time in three in a special pack (below Legendary) and
// duplicates otherwise. The chances are drawn with `draw`.
std::optional<PackSlot> PlanPackSlot(int cardNumber, const PackDealRules& rules,
                                     const RangeDraw& draw);

}  // namespace deckrunner
