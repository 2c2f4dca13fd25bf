#pragma once

#include <vector>

#include "cards/card_data.h"
#include "cards/object_template.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace engine {
class Canvas;
class GameObject;
class MeshRenderer;
class ParticleSystem;
class Rigidbody;
class Toggle;
}  // namespace engine

namespace deckrunner {

// The trophy view of the menu. Under the classic progression a poster wall: the theme poster of
// a card type and one poster per character, lit once its first six levels are owned. Under the
// linear progression a stack of display cabinets, one per six evolution levels of the runner's
// character, each showing the 3D cards owned in its block, scrolled by finger with momentum and
// stopping at both ends. One per runner scene, reached through `instance`; it fills the game
// hook `setUpRewardsDeck`.
class RewardsDeck : public engine::Component {
 public:
  static engine::Ref<RewardsDeck> instance;

  bool isTouched = false;
  engine::Vec2 touchDrag;
  CardDataPtr pickedCardData;
  engine::Ref<engine::GameObject> rewardPanel;
  engine::Ref<engine::GameObject> rewardButton;
  engine::Ref<engine::GameObject> rewardTutorial;
  engine::Ref<engine::Canvas> rewardCanvas;
  engine::Ref<engine::GameObject> rewardPoster;
  // The line under the wall that says how a poster is lit.
  engine::Ref<engine::GameObject> posterHint;
  std::vector<engine::Ref<engine::Toggle>> categoryTabs;
  engine::Ref<engine::ParticleSystem> rewardParticleSystem;
  // Container of the cabinets, moved by scrolling.
  engine::Ref<engine::GameObject> rewardCabinet;
  ObjectTemplate cabinetTemplate;
  std::vector<engine::Ref<engine::GameObject>> cabinets;
  int cabinetsAmount = 0;
  // The camera that looks at the wall and the cabinets while the deck is open.
  engine::Ref<engine::GameObject> deckCamera;

  // At the start of a level: the button, the view of this progression and the first-visit hint.
  engine::Routine SetVariables();
  void OpenRewardButton();
  void CloseRewardButton();
  // The poster wall of a card type.
  void ShowPosters(int cardType);

  bool IsOpen() const;
  // The card type the poster wall shows.
  int PosterType() const { return _posterType; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OpenCabinets();
  void Scroll();
  void ClampContainer();
  void SetDeckView(bool open);

  int _posterType = 0;
  // Where the scrolling finger was last; the runner's steering keeps its own in the game state.
  engine::Vec2 _swipe;
  bool _fogWasOn = false;
  std::vector<engine::Ref<engine::Canvas>> _coveredCanvases;
};

}  // namespace deckrunner
