#pragma once

#include <vector>

#include "platform/core/ref.h"
#include "platform/render/texture.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
class World;
}  // namespace engine

namespace deckrunner {

// One button of the pre-run upgrade panel and the level label above it.
struct ShopButtonParts {
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> backImage;
  // The pulse played while the button offers a free upgrade.
  engine::Ref<engine::Animation> attentionAnimation;
  engine::Ref<engine::Image> currencyIcon;
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Text> priceText;
  engine::Ref<engine::RectTransform> levelPanel;
  engine::Ref<engine::RectTransform> buttonPanel;
  engine::Ref<engine::RectTransform> icon;
};

// The pre-run upgrade panel ("Shop Panel"), hidden until the runner card shows it: the
// start-value and the resell buttons, the hint that points at the start-value button, and the
// button looks (backgrounds: affordable, free offer, too dear; icons: money, video).
struct ShopPanelParts {
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::GameObject> tutorial;
  ShopButtonParts value;
  ShopButtonParts resell;
  std::vector<engine::SpritePtr> backgrounds;
  std::vector<engine::SpritePtr> icons;
};

// Builds the panel on a canvas (the runner scene's main canvas), in the layout of the redesigned
// runner scene or of the old one, with the matching enlarged-layout component on the panel.
ShopPanelParts SpawnShopPanel(engine::World& world, engine::Transform& canvas,
                              bool redesignedLayout);

}  // namespace deckrunner
