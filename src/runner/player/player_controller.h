#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
class VertexPath;
}  // namespace engine

namespace deckrunner {

class GameManager;

// The runner: a hand that carries the card down the course. The player steers it sideways with
// one finger (every frame); it moves forward by itself in physics steps, along the road's z axis
// on straight courses and along the course's path on curved ones, and never leaves the road's
// width. The first touch of a level starts the run.
//
// Bodies: on straight courses the runner's own body (Rb) moves and is steered, and the hands
// holder rides on it; on curved courses the runner is put on the path and the hands holder's body
// slides sideways in the runner's axes.
class PlayerController : public engine::Component {
 public:
  static engine::Ref<PlayerController> instance;

  bool isTouched = false;
  // The last drag step, scaled by the sensitivity and the frame time.
  engine::Vec2 touchDrag;
  float dstTravelled = 0;
  float speed = 10;
  int eolBattleRows = 1;
  float rotationSpeed = -20;
  float rotationAngle = 25;
  float minWidthMovement = -0.75f;
  float maxWidthMovement = 0.75f;
  engine::Ref<engine::Rigidbody> Rb;
  engine::Ref<engine::GameObject> handsHolder;
  engine::Ref<engine::GameObject> hand;

  // Where the card sits in the hand; the hand itself when not set.
  engine::Ref<engine::GameObject> cardHolder;
  // The object tagged "Card" whose trigger volume meets the course.
  engine::Ref<engine::GameObject> cardTrigger;
  // The main menu's skins button, hidden once the run starts.
  engine::Ref<engine::GameObject> skinsButton;
  // Share of the sideways speed lost per second, so that the card comes to rest when the finger
  // stops; it leaves the forward speed alone.
  float lateralDrag = 10;
  // Drags are measured in pixels of a screen this wide, so that a drag across the same share of
  // any screen steers the same.
  float referenceScreenWidth = 1080;

  void SetActivePath(std::shared_ptr<const engine::VertexPath> path);
  const engine::VertexPath* activePath() const { return _activePath.get(); }
  // Where the card model is parented.
  engine::Transform& CardParent();
  // Plays the hand's clip of that name.
  void HandAnimation(const std::string& animationName);
  // Fires "cardUpgrade" on the hand's animation state machine.
  void HandUpgradeAnimation();
  // Once the remote settings are final, shrinks the card in the hand (its local position and
  // scale) when the game asks for smaller hands. Run whenever the card is put into a hand.
  void SetCardPositionAfterVarfoldInitialized();

  // Whether this level's course is a curved one.
  bool IsCurved() const;
  // The lateral position the limits apply to: the runner's x on straight courses, the hands
  // holder's local x on curved ones.
  float LateralPosition() const;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void Controls();
  void StartRun(GameManager& game);
  void UseBodiesFor(bool curved);
  engine::Rigidbody* SteeredBody() const;
  void Movement();
  void StraightMovement(const GameManager& game, float dt);
  void CurvedMovement(const GameManager& game, float dt);
  void SlowSideways(engine::Rigidbody& body, engine::Vec3 side, float dt) const;
  void Tilt(float x, bool local);
  void ResetHandRotation();
  engine::Routine KeepOnRoad();
  void ClampToRoad();
  engine::Routine ShrinkCardForSmallerHand();

  std::shared_ptr<const engine::VertexPath> _activePath;
  engine::Ref<engine::Rigidbody> _handsHolderRb;
  // Where the hands holder rests in the runner; on curved courses it only slides sideways.
  engine::Vec3 _handsHolderRest;
  int _speedPort = 0;
};

}  // namespace deckrunner
