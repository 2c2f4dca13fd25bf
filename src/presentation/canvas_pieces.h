#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
class World;
}  // namespace engine

namespace deckrunner::canvas_pieces {

// The look shared by the runner scene's screens, in canvas units of the 1080x1920 reference. A
// screen's template brings it in whole with `using namespace canvas_pieces;`, with the engine
// types its pieces are measured and coloured in.
using engine::Color;
using engine::Vec2;
using engine::Vec3;

// The palette of panels and buttons.
inline const Color kTitle = Color::FromRgb(0xffd54a);
inline const Color kPanel = Color::FromRgb(0x2a1a66);
inline const Color kNight = Color::FromRgb(0x120b2e);
// Buttons: going ahead (open, claim, keys), letting go, and carrying on.
inline const Color kConfirm = Color::FromRgb(0x3ccf6e);
inline const Color kDecline = Color::FromRgb(0xe0485a);
inline const Color kCarryOn = Color::FromRgb(0x6a4bd8);
// Money: a coin's face and its inner ring, and the pack bar's fill.
inline const Color kGold = Color::FromRgb(0xffc233);
inline const Color kGoldShade = Color::FromRgb(0xe89a10);

inline const engine::Color kPill = engine::Color::FromRgb(0x120b2e, 0.82f);
inline const engine::Color kPillEdge = engine::Color::FromRgb(0xffffff, 0.16f);
inline const engine::Color kCounterText = engine::Color::FromRgb(0xfffdf4);
inline const engine::Color kOutline = engine::Color::FromRgb(0x1a0f3d);
inline const engine::Color kDim = engine::Color::FromRgb(0x05030f, 0.62f);
inline const engine::Color kButtonText = engine::Color::FromRgb(0xffffff);

engine::Color Darker(engine::Color color);

// White shapes, drawn once per size and shared by every canvas built later: the runner scene, and
// its canvases with it, is built again for every level.
engine::SpritePtr Rounded(engine::Vec2 size, float radius);
engine::SpritePtr Disc(float diameter);

// A bold label with a dark outline that shrinks to fit its box.
engine::Text& OutlinedLabel(engine::GameObject& object, const std::string& text, float size,
                            engine::Color color, float outline = 4);

// A dark rounded pill with a light rim, the frame of a counter or label.
engine::GameObject& Pill(engine::World& world, const std::string& name, engine::Transform& parent,
                         engine::Vec2 centre, engine::Vec2 size);

// A button whose face sits on a darker lip, so that it stands off the panel; `cornerRadius` below
// 0 makes it fully round at the ends.
engine::Button& LippedButton(engine::World& world, const std::string& name,
                             engine::Transform& parent, engine::Vec2 centre, engine::Vec2 size,
                             engine::Color color, const std::string& label, float fontSize,
                             float cornerRadius = -1);

}  // namespace deckrunner::canvas_pieces
