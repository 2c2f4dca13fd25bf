#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
class World;
}  // namespace engine

namespace deckrunner {

class GameManager;

// A button that sells one thing for gems. It shows its price, can be pressed only while the purse
// holds at least that many gems, follows every change of the purse while enabled, takes the gems
// when pressed and then raises Bought; the owning screen grants the item.
class UIGemButton : public engine::Component {
 public:
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Text> amountText;

  int Cost() const { return cost; }
  // Shows the new price at once and decides again whether the button can be pressed.
  void SetCost(int value);
  engine::Event<> Bought;

  // Whether a press would buy now: enough gems and a live button.
  bool Interactable() const;
  // Takes the price from the purse and raises Bought. Does nothing when the purse holds too few
  // gems, so a caller that bypasses the button can never drive the purse below zero.
  void Buy();
  void Refresh();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int cost = 100;
  engine::Ref<GameManager> listenedManager_;
  int listenerId_ = 0;
};

// A gem button of 300x120 canvas units, centred in its parent's rectangle: a gem, the price, and
// the button behind them.
engine::GameObject& SpawnUIGemButton(engine::World& world, engine::Transform* parent);

}  // namespace deckrunner
