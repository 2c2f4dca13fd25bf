#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace deckrunner {

// One card of a pack as it is shown: the card's picture, its price, the duplicate label (hidden
// on a card that really is new) and its name and rarity. Its object carries the card's clips
// ("Card Sell Animation", "Card Keep Animation") and the animator that turns it over on
// "cardUpgrade".
class PackedCard : public engine::Component {
 public:
  engine::Ref<engine::Image> picture;
  engine::Ref<engine::Text> priceText;
  engine::Ref<engine::Text> duplicateText;
  engine::Ref<engine::Text> levelText;
};

}  // namespace deckrunner
