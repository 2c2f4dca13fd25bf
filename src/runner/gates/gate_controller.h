#pragma once

#include "cards/object_template.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/texture.h"
#include "runner/gates/gate_types.h"
#include "runner/gates/level_manager.h"

namespace engine {
class Collider;
class MeshRenderer;
class TextMesh;
}  // namespace engine

namespace deckrunner {

// A door on the course. Value gates add to, take from, multiply or divide the runner card's
// value; a colour gate gives the card its colour; the upgrade gate, shown only while a rewarded
// video can play, offers the card's next level for a video. A gate acts on the first body tagged
// "Card" whose middle passes through it and is then hidden.
class GateController : public engine::Component {
 public:
  // The most recently created upgrade gate, while it exists.
  static engine::Ref<GateController> upgradeGateInstance;

  GateType gateType = GateType::Addition;
  GateColor gateColor = GateColor::Silver;
  engine::Ref<engine::MeshRenderer> gateDoorMesh;
  float gateValue = 0;
  engine::Ref<engine::TextMesh> gateValueText;
  // What the upgrade gate turns into when the card cannot evolve any further.
  ObjectTemplate moneyCollectable;
  // The card level the upgrade gate shows in linear progression.
  int randomLinearLevel = 0;
  ObjectTemplate goodParticlesEffect;
  ObjectTemplate badParticlesEffect;

  // The door colour and label of a value gate from its type and value; colour and upgrade gates
  // keep their authored look.
  void UpdateTextValues();
  // Refreshes the upgrade gate after the card's level changed: at the last level it becomes a
  // money collectable; otherwise, outside linear progression, the door shows the next level.
  void UpgradeDoorStatus();
  // Every 4 seconds: shown while a rewarded video can be played, else shrunk away.
  engine::Routine EvaluateCanGateShowReward();
  // Every half second: draws the card level on offer and shows its picture.
  engine::Routine LinearUpgradeGate();

  // True once a card passed it.
  bool passed() const { return _passed; }
  // The picture the door shows ("_BaseMap" of the door material).
  engine::TexturePtr DoorPicture() const;

  void Awake() override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  // Whether the middle of `card` is within the gate's width: of two gates side by side, the card
  // goes through the one its middle goes through.
  bool Covers(const engine::Collider& card) const;
  void TryPass(engine::Collider& other);
  bool IsValueGate() const;
  // The other value gates of this gate's row (beside it, level with it along the way) stay shut to
  // the card that passed this one: on a bend the row stands at a slant, and the card's middle may
  // cross from one door into the next while inside both.
  void CloseRow();
  void Pass(engine::GameObject& card);
  void ShowDoorPicture(int cardLevel);
  // The upgrade gate's scale and whether its trigger can be entered.
  void SetOffered(bool offered);
  void SpawnEffect(const ObjectTemplate& effect, engine::GameObject& card);
  void StopLevelCycling();

  bool _passed = false;
  bool _rowTaken = false;
  engine::RoutineHandle _levelCycling;
};

}  // namespace deckrunner
