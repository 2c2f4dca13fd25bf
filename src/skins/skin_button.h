#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cards/card_enums.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/texture.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace deckrunner {

class SkinStatePanel;

// One skin of the skins menu: its picture and name, its lock, and the background that tells the
// selected, owned and level-locked skins apart.
class SkinButton : public engine::Component {
 public:
  enum class ButtonState : std::int32_t {
    Equipped = 0,
    UnEquipped = 1,
    RvLocked = 2,
    LevelLocked = 3
  };

  engine::Ref<SkinStatePanel> skinStatePanel;
  SkinType skinType = SkinType::Hand;
  int skinNumber = 0;
  int skinGemsPrice = 0;
  int skinLevelRequired = 0;
  bool canUnlockWithRV = true;
  std::string skinName;
  std::vector<engine::SpritePtr> skinImages;
  // Backgrounds: 0 selected, 1 normal, 2 level-locked.
  std::vector<engine::Color> buttonStateImages;
  ButtonState buttonState = ButtonState::RvLocked;
  bool hasStarted = false;
  engine::Ref<engine::Button> skinButton;
  engine::Ref<engine::Text> skinNameText;
  engine::Ref<engine::Image> skinImage;
  engine::Ref<engine::GameObject> lockImage;
  engine::Ref<engine::Image> background;

  // The state from the equipped skin, the level and the locks; sets the lock's visibility.
  ButtonState ComputeState();
  // Shows the panel's action for this skin; a press also selects it and shows its preview.
  void ChooseSkinButton(bool isButton);
  // Wears the skin if it is owned, then shows its action.
  void ChooseSkin();
  void SetBackground(int index);
  bool Owned() const;

  void Awake() override;
  void Start() override;
};

std::string_view ButtonStateName(SkinButton::ButtonState state);

}  // namespace deckrunner
