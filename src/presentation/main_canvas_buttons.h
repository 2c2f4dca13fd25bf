#pragma once

#include "platform/core/ref.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace deckrunner {

class MainCanvas;
class SettingsPanel;

// The main canvas's restart and settings buttons in both layouts: round in the redesigned one,
// square in the old one. Each is built around the centre of its parent's rectangle; the canvas
// (and the layout swap) puts it in place.
engine::GameObject& RestartButton(engine::World& world, engine::Transform* parent,
                                  engine::Ref<MainCanvas> canvas);
engine::GameObject& OldRestartButton(engine::World& world, engine::Transform* parent,
                                     engine::Ref<MainCanvas> canvas);
engine::GameObject& SettingsButton(engine::World& world, engine::Transform* parent,
                                   engine::Ref<SettingsPanel> panel);
engine::GameObject& OldSettingsButton(engine::World& world, engine::Transform* parent,
                                      engine::Ref<SettingsPanel> panel);

}  // namespace deckrunner
