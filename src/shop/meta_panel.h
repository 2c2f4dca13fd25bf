#pragma once

#include <string>

#include "platform/core/math.h"

namespace engine {
class Button;
class GameObject;
class Slider;
class Text;
class Transform;
class World;
}  // namespace engine

namespace deckrunner::meta_panel {

// The look shared by the missions, shop, skins and start-card screens, in canvas units of the
// 1080x1920 reference.
inline const engine::Color kCard = engine::Color::FromRgb(0x2a1d5e);
inline const engine::Color kRow = engine::Color::FromRgb(0x3b2c7a);
inline const engine::Color kTitle = engine::Color::FromRgb(0xffe27a);
inline const engine::Color kGreen = engine::Color::FromRgb(0x2bb673);
inline const engine::Color kBlue = engine::Color::FromRgb(0x3a8df0);
inline const engine::Color kOrange = engine::Color::FromRgb(0xff9a2e);
inline const engine::Color kGrey = engine::Color::FromRgb(0x6b6f80);
inline const engine::Color kText = engine::Color::FromRgb(0xfffdf4);

// Drawing order of the menu buttons' canvases and of the open screens above them.
inline constexpr int kButtonsOrder = 12;
inline constexpr int kModalOrder = 27;

struct Modal {
  // The dimmed full-screen layer that swallows taps around the card.
  engine::GameObject* root = nullptr;
  // The card in the middle, `size` large; children are placed from its bottom left.
  engine::GameObject* card = nullptr;
  engine::Button* close = nullptr;
};

// A screen over the game: a dim layer, a rounded card with a title and a close button at its
// top right corner.
Modal SpawnModal(engine::World& world, const std::string& name, engine::Transform& parent,
                 engine::Vec2 size, const std::string& title);

// A progress bar that shows and takes no taps; its fill grows with the value.
engine::Slider& ProgressBar(engine::World& world, const std::string& name,
                            engine::Transform& parent, engine::Vec2 centre, engine::Vec2 size,
                            engine::Color fill);

// A plain text element.
engine::Text& Label(engine::World& world, const std::string& name, engine::Transform& parent,
                    engine::Vec2 centre, engine::Vec2 size, const std::string& text, float fontSize,
                    engine::Color color = kText);

// Shows the button's face grey while the button cannot be pressed.
void GreyWhenDisabled(engine::Button& button);

// A root object with a canvas of the given drawing order.
engine::GameObject& SpawnCanvas(engine::World& world, const std::string& name, int sortingOrder);

}  // namespace deckrunner::meta_panel
