#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "runner/gates/mover_settings.h"

namespace deckrunner {

// Sweeps its object from side to side and spins a target. All movers with the same speed sweep in
// phase, since the sweep follows the time since the scene was loaded. The first frame picks at
// random which side the sweep starts to.
class ObjectAnimation : public engine::Component {
 public:
  bool isMoving = false;
  bool isRotating = false;
  // The object that spins; the mover's own object when empty.
  engine::Ref<engine::GameObject> target;
  float movingSpeed = 0;
  // Half the sideways travel, in local units.
  float movingLength = 0;
  float roatatingSpeed = 50;  // degrees per second
  // Spin axis in the target's own axes.
  engine::Vec3 rotatingDirection{0, 1, 0};

  void Apply(const MoverSettings& settings);

  void Start() override;
  void Update() override;

 protected:
  // Local x on the triangle wave of the sweep, when isMoving.
  void Movement();
  // Turns the target about its own axis by this frame's share, when isRotating.
  void Spin();
};

// The upgrade gate's mover. Only one gate in a stretch of appearances moves: the preference
// counters pick which one (the appearance whose count equals a number drawn from the remote range),
// and it moves only while new-card gate movement is switched on.
class VarfoldNewCardGateMovement : public ObjectAnimation {
 public:
  void Start() override;
  void Update() override;
  bool willGateMoving() const { return _willGateMoving; }

 private:
  bool _willGateMoving = false;
};

// The skin collectable's mover: chosen the same way with its own counters and settings; it spins
// always and only its sweep depends on being chosen and on skin gate movement being on.
class VarfoldSkinGateMovement : public ObjectAnimation {
 public:
  void Start() override;
  void Update() override;
  bool willGateMoving() const { return _willGateMoving; }

 private:
  bool _willGateMoving = false;
};

}  // namespace deckrunner
