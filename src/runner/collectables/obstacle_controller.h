#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/material.h"

namespace engine {
class Animation;
class BoxCollider;
class Collider;
class ParticleSystem;
}  // namespace engine

namespace deckrunner {

// Costs the runner card a fifth of its value each time a body tagged "Card" enters its trigger.
class ObstacleController : public engine::Component {
 public:
  // What kind of obstacle this is, for the course description: "static", "spike", "jump",
  // "dynamic", "fire doors", "ground fire" or "button".
  std::string kind;

  void OnTriggerEnter(engine::Collider& other) override;
};

// Two fire doors that burn in turn for the life of the object: the left one for
// doorSwitchInterval seconds, a quarter of that with neither, then the right one, and so on. The
// damage comes from the ObstacleController on the door trigger, which moves to the burning door.
class FireDoors : public engine::Component {
 public:
  engine::Ref<engine::Animation> leftDoorAnimation;
  engine::Ref<engine::Animation> rightDoorAnimation;
  engine::Ref<engine::ParticleSystem> leftDoorParticles;
  engine::Ref<engine::ParticleSystem> rightDoorParticles;
  float doorSwitchInterval = 1;
  engine::Ref<engine::BoxCollider> doorCollider;

  void Start() override;

 private:
  engine::Routine Cycle();
};

// With obstacle_variation_fire_enabled, the fire doors become fire from the ground: the doors go
// away and only their flames burn, in the same turns.
class FireGroundDoorsVariant : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _leftDoorLeftPart;
  engine::Ref<engine::GameObject> _leftDoorRightPart;
  engine::Ref<engine::GameObject> _rightDoorLeftPart;
  engine::Ref<engine::GameObject> _rightDoorRightPart;
  engine::Ref<engine::ParticleSystem> _leftParticles;
  engine::Ref<engine::ParticleSystem> _rightParticles;
  float _doorSwitchInterval = 1;
  engine::Ref<engine::BoxCollider> _collider;

  void Awake() override;

 private:
  engine::Routine Cycle();
};

// A button on the road: the first card on it presses it (the button takes its pressed look and
// moves to its new place) and moves the linked object to its new place, then calls every
// callback registered in _onTirigerEnter.
class ObjectButton : public engine::Component {
 public:
  engine::MaterialPtr buttonClickedMaterial;
  engine::Ref<engine::GameObject> buttonTriggered;
  engine::Vec3 buttonNewLocation;
  float buttonMovingTime = 1;
  engine::Ref<engine::GameObject> objectTriggered;
  engine::Vec3 objectNewLocation;
  float ObjectMovingTime = 1;
  bool triggered = false;
  std::vector<std::function<void()>> _onTirigerEnter;

  void OnTriggerEnter(engine::Collider& other) override;
};

// With obstacle_variation_roll_enabled, the button obstacle becomes the roll variant: a bigger
// button without its text, nearer the shredder and wired to it by a line that goes when the
// button is pressed.
class ShredderVariant : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _btn;
  engine::Ref<engine::GameObject> _btnText;
  engine::Ref<engine::GameObject> _connectionLine;

  void Start() override;
};

}  // namespace deckrunner
