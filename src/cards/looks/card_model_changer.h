#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cards/looks/r_card_model.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace deckrunner {

// Shows the card model that matches a level's rarity in a simplified look; the card owner then
// takes its object, renderer and animator from CurrentModel().
class CardModelChanger : public engine::Component {
 public:
  struct TestingVariant {
    int variantNumber = 0;
    engine::Ref<RCardModel> common;
    engine::Ref<RCardModel> unCommon;
    engine::Ref<RCardModel> rare;
    engine::Ref<RCardModel> epic;
    engine::Ref<RCardModel> legendary;
    engine::Ref<RCardModel> heirloom;

    // The first of the six models whose rarity is `rarity`, or nullptr.
    RCardModel* Find(std::string_view rarity) const;
  };

  engine::GameObject* CurrentModel() const { return _currentModel.get(); }

  // Hides the current model and shows the one for `rarity` in variant `variantNumber`. Nothing
  // changes when that model is already current, or when the variant or rarity has no model.
  void ChangeModel(const std::string& rarity, int variantNumber);

  engine::Ref<engine::GameObject> _currentModel;
  std::vector<TestingVariant> _variants;
};

}  // namespace deckrunner
