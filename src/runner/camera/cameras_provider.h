#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace deckrunner {

// Switchboard of the runner scene's cameras: the main view, the album view, the battle card
// picker's view and the hand-skins preview. Any of them may be missing; switching a missing
// camera does nothing.
class CamerasProvider : public engine::Component {
 public:
  static engine::Ref<CamerasProvider> Instance;

  engine::Ref<engine::GameObject> _mainCamera;
  engine::Ref<engine::GameObject> _deckCollectionCamera;
  engine::Ref<engine::GameObject> _battlePickCardCamera;
  engine::Ref<engine::GameObject> _handSkinsCamera;

  void SetActiveMainCamera(bool value);
  void SetActiveDeckCollectionCamera(bool value);
  void SetActiveBattlePickCardCamera(bool value);
  void SetActiveHandSkinsCamera(bool value);

  // A second switchboard in the scene removes itself and leaves the first in charge.
  void Awake() override;
  // The hand-skins preview stays off until the skins menu asks for it.
  void Start() override;
};

}  // namespace deckrunner
