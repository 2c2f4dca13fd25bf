/*
 * Ties a gem price to a button and to the purse held by GameManager. A click runs Buy, which takes
 * the gems, calls the refreshGemText hook and raises Bought, in that order, so listeners find the
 * price already paid. SetCost, enabling and the purse's GemsChanged event lead to Refresh, which
 * redraws the price and sets whether the button can be pressed.
 */
#include "shop/ui_gem_button.h"

#include <string>

#include "core/game_hooks.h"
#include "core/game_manager.h"
#include "core/interface_pieces.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "presentation/canvas_pieces.h"
#include "shop/gem_icon.h"
#include "shop/meta_panel.h"

namespace deckrunner {

void UIGemButton::SetCost(int value) {
  cost = value;
  Refresh();
}

bool UIGemButton::Interactable() const {
  const GameManager* manager = GameManager::instance.get();
  return button && manager && manager->Gems() >= cost && cost >= 0;
}

void UIGemButton::Buy() {
  GameManager* manager = GameManager::instance.get();
  // A negative cost is refused because subtracting it would add gems. With 250 gems and a cost of
  // 100 the purse ends at 150; a cost of 0 still goes through.
  if (!manager || cost < 0 || manager->Gems() < cost) return;
  manager->SetGems(manager->Gems() - cost);
  if (const auto& refresh = Hooks().refreshGemText) refresh();
  Bought.Invoke();
}

void UIGemButton::Refresh() {
  if (amountText) amountText->SetText(std::to_string(cost));
  if (button) button->interactable = Interactable();
}

void UIGemButton::Awake() {
  if (button) {
    button->onClick.Add([self = engine::Ref<UIGemButton>(*this)] {
      if (self) self->Buy();
    });
  }
}

void UIGemButton::OnEnable() {
  if (GameManager* manager = GameManager::instance.get()) {
    // Remembers which manager the listener id belongs to, so OnDisable removes it from that one
    // even if GameManager::instance has changed since.
    listenedManager_ = *manager;
    listenerId_ = manager->GemsChanged.Add([self = engine::Ref<UIGemButton>(*this)](int) {
      if (self) self->Refresh();
    });
  }
  // Catches up with purse changes that happened while the button was disabled.
  Refresh();
}

void UIGemButton::OnDisable() {
  if (GameManager* manager = listenedManager_.get()) manager->GemsChanged.Remove(listenerId_);
  listenedManager_.reset();
}

engine::GameObject& SpawnUIGemButton(engine::World& world, engine::Transform* parent) {
  engine::World::SpawnScope scope(world);
  const engine::Vec2 size{300, 120};
  if (!parent) parent = &world.CreateObject("Gem Button Holder").transform();
  // The fallback centre is {150, 60}, used when the parent has no RectTransform. A parent
  // rectangle of 400x200 gives {200, 100} instead.
  engine::Vec2 centre = size / 2;
  if (auto* rect = parent->gameObject().GetComponent<engine::RectTransform>())
    centre = rect->size() / 2;
  engine::Button& button = canvas_pieces::LippedButton(world, "Gem Button", *parent, centre, size,
                                                       engine::Color::FromRgb(0x2bb673), "", 52);
  meta_panel::GreyWhenDisabled(button);
  engine::GameObject& object = button.gameObject();
  GemIcon(world, object.transform(), {62, 65}, 58);
  engine::GameObject& price =
      PlaceElement(world, "Gem Button Price", object.transform(), {180, 65}, {190, 90});
  engine::Text& text = canvas_pieces::OutlinedLabel(price, "100", 52, canvas_pieces::kButtonText);
  // Inside the spawn scope the references are set before Awake binds the click.
  auto& gem = object.AddComponent<UIGemButton>();
  gem.button = button;
  gem.amountText = text;
  return object;
}

}  // namespace deckrunner
