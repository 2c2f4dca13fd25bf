#include "runner/player/runner_rig_template.h"

#include "core/hands_holder.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "runner/player/hand_model.h"
#include "runner/player/player_controller.h"

namespace deckrunner {
namespace {

using engine::Vec3;

const engine::Color kSkin = engine::Color::FromRgb(0xf3c6a0);
const engine::Color kSleeve = engine::Color::FromRgb(0x3a4bd8);

// Height of the hand above the road and the card's trigger volume around the held card. The
// volume is deep along the road so that, with the gates' own depth, no physics step can jump it.
constexpr float kHandHeight = 0.4f;
const Vec3 kCardTriggerCenter{0, 0.95f, 0};
const Vec3 kCardTriggerSize{0.6f, 0.8f, 0.3f};

// Steering: the body's mass against the drag force and its sideways friction. With the default
// sensitivity a drag across a third of the screen takes the card from the middle to an edge.
constexpr float kRunnerMass = 2.0f;
constexpr float kLateralDrag = 10.0f;
// Forward speed factor of the run; the end of the level raises it on the battle road.
constexpr float kRunSpeed = 2.5f;

engine::Rigidbody& Body(engine::GameObject& object, bool kinematic) {
  auto& body = object.AddComponent<engine::Rigidbody>();
  body.mass = kRunnerMass;
  body.useGravity = false;
  body.isKinematic = kinematic;
  body.constraints =
      engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotation;
  return body;
}

}  // namespace

engine::GameObject& SpawnRunnerRig(engine::World& world, engine::Transform* parent) {
  engine::World::SpawnScope scope(world);
  engine::GameObject& root = world.CreateObject(kRunnerName, parent);
  engine::Rigidbody& rb = Body(root, false);

  engine::GameObject& holder = world.CreateObject(kHandsHolderName, &root.transform());
  Body(holder, true);

  HandModelParts hand = SpawnHandModel(world, &holder.transform(), kSkin, kSleeve);
  hand.hand->transform().SetLocalPosition({0, kHandHeight, 0});
  holder.AddComponent<HandsHolder>().hands = {engine::Ref<engine::GameObject>(*hand.hand)};

  engine::GameObject& trigger = world.CreateObject(kCardTriggerName, &holder.transform());
  trigger.tag = kCardTag;
  auto& volume = trigger.AddComponent<engine::BoxCollider>();
  volume.isTrigger = true;
  volume.center = kCardTriggerCenter;
  volume.size = kCardTriggerSize;

  auto& player = root.AddComponent<PlayerController>();
  player.Rb = rb;
  player.handsHolder = holder;
  player.hand = *hand.hand;
  player.cardHolder = *hand.cardHolder;
  player.cardTrigger = trigger;
  player.speed = kRunSpeed;
  player.lateralDrag = kLateralDrag;
  return root;
}

}  // namespace deckrunner
