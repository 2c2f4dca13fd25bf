/*
 * Looks up the model for a rarity within one numbered variant and swaps it with the model on show,
 * so the old one is switched off before the new one is switched on.
 */
#include "cards/looks/card_model_changer.h"

namespace deckrunner {

RCardModel* CardModelChanger::TestingVariant::Find(std::string_view rarity) const {
  for (const engine::Ref<RCardModel>* model :
       {&common, &unCommon, &rare, &epic, &legendary, &heirloom})
    if (RCardModel* m = model->get(); m && m->rarity == rarity) return m;
  return nullptr;
}

void CardModelChanger::ChangeModel(const std::string& rarity, int variantNumber) {
  RCardModel* model = nullptr;
  for (const TestingVariant& variant : _variants)
    if (variant.variantNumber == variantNumber) {
      model = variant.Find(rarity);
      break;
    }
  // Leaving before anything is hidden keeps the old model on show when the lookup fails.
  if (!model) return;
  engine::GameObject& next = model->gameObject();
  if (_currentModel.get() == &next) return;
  if (engine::GameObject* current = _currentModel.get()) current->SetActive(false);
  next.SetActive(true);
  _currentModel = engine::Ref<engine::GameObject>(next);
}

}  // namespace deckrunner
