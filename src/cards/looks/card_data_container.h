#pragma once

#include <functional>
#include <vector>

#include "cards/card_data.h"
#include "cards/looks/card_materials_container.h"
#include "platform/core/component.h"

namespace deckrunner {

struct CardLookKit;

// Makes a private copy of a card's data whose level materials are re-arranged for the simplified
// look chosen by card_background_simple_variant (1, 2 or 3). The copy is made once; the card
// owner then uses cardDataWithNewMaterials as its card data.
class CardDataContainer : public engine::Component {
 public:
  using TestingVariant = CardMaterialsVariant;

  struct MaterialsChangedMethodContainer {
    int variantNumber = 0;
    std::function<void()> materialsChangedMethod;
  };

  CardDataContainer() = default;
  // Takes its material sets and power lists from the painted card art.
  explicit CardDataContainer(const CardLookKit& kit);

  void ReassingAppropriateMaterials(const CardData& cardData);

  std::vector<TestingVariant> _variants;
  MaterialList _specialMaterialsForLevelNumbersV3;
  MaterialList _specialMaterialsForLevelNumbersV4;
  MaterialList _levelMaterialsForBeastVariant1;
  CardDataPtr cardDataWithNewMaterials;

 private:
  void ChangeMaterialsVariant1();
  void ChangeMaterialsVariant2And3();
  const TestingVariant* CurrentVariant() const;

  std::vector<MaterialsChangedMethodContainer> _methodsContainers;
  bool _alreadyRegenerated = false;
  int _variantNumber = 1;
};

}  // namespace deckrunner
