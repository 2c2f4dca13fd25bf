#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace deckrunner {

// Announces a tournament stage that the current level unlocks, with the trophy of the tournament
// button moved into it for the moment.
class UnlockStagePopUp : public engine::Component {
 public:
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::Text> text;
  engine::Ref<engine::GameObject> panel;
  // The popup's own trophy place; its image hides while the button's trophy stands in for it.
  engine::Ref<engine::RectTransform> popupTrophy;
  engine::Ref<engine::RectTransform> buttonTrophy;

  void ShowPopUp(const std::string& roundName);
  void ClosePopUp();
  bool IsShown() const;

 private:
  engine::Ref<engine::GameObject> _trophyParent;
  engine::Vec2 _trophyPosition;
  engine::Vec2 _trophySize;
};

}  // namespace deckrunner
