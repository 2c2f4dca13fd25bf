#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace deckrunner {

// Sits on the album deck. When the game keeps the album out of the level, the deck is hidden
// from the first frame and shown only when the end of the level asks for it; otherwise the deck
// is left alone and stays visible.
class EolAlbumDeactivator : public engine::Component {
 public:
  static engine::Ref<EolAlbumDeactivator> Instance;

  void SetAlbumDeckActive(bool active);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

// A trigger volume on the course that keeps the album deck hidden until the runner card comes
// through it.
class EOLcardDeckActivateDeactivate : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _cardDeck;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace deckrunner
