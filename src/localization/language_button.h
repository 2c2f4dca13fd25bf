#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class Text;
class Transform;
class World;
}  // namespace engine

namespace deckrunner {

// The language choice of the menu: shows the player's language by its own name and, when
// tapped, changes to the next language of the table (after the last, the first again).
class LanguageButton : public engine::Component {
 public:
  engine::Ref<engine::Text> nameText;

  void NextLanguage();
  void Update() override;
};

// "LANGUAGE" and the button at `centre` of `parent`.
LanguageButton& SpawnLanguageButton(engine::World& world, engine::Transform& parent,
                                    engine::Vec2 centre);

}  // namespace deckrunner
