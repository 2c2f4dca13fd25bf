#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace engine {
class Animation;
class Collider;
class GameObject;
class Transform;
}  // namespace engine

namespace deckrunner {

// A card chest on the runway. When the launched enemy rests inside it long enough the chest
// opens and gives a card, which the runner card offers once the enemy has landed. An opened
// chest is marked in the save and stays away from every later runway.
class EolChestController : public engine::Component {
 public:
  bool isTriggered = false;
  // 1 for the first chest of the runway.
  int chestId = 0;
  // Seconds the enemy must stay inside.
  float triggerTimer = 0.4f;
  engine::Ref<engine::Animation> chestAnimation;
  engine::Ref<engine::GameObject> questionMark;
  // What the camera turns to when the enemy reaches the chest.
  engine::Ref<engine::GameObject> _looakAtPoint;
  engine::Event<engine::Transform&> OnEnemyReachesChest;

  // The card the chest gave, once it has opened.
  struct Prize {
    int cardType = 0;
    int cardId = 0;
    int cardLevel = 0;
    bool isNewCard = false;
  };
  std::optional<Prize> prize;

  // Opens the chest and gives its card; a chest opens once.
  void OpenChest();

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  engine::Routine SetUp();
};

}  // namespace deckrunner
