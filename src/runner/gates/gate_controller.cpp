/*
 * Runs the doors of the course from their first look to the moment a card goes through. Start
 * paints a value gate, or begins the routines that show, hide and cycle the upgrade gate. Trigger
 * events go through TryPass, which lets a gate act once, and Pass shuts the neighbouring value
 * gates before it applies the effect and hides the door. The upgrade gate also depends on the
 * runner card's level: at the last level it replaces itself with money. The game, ads and card
 * managers are reached through their instances and may be absent.
 */
#include "runner/gates/gate_controller.h"

#include <cmath>
#include <string>
#include <vector>

#include "cards/card_helpers.h"
#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "runner/card/card_controller.h"
#include "runner/gates/gates_content.h"
#include "services/ads_manager.h"

namespace deckrunner {
namespace {

// Seconds an effect spawned on the card lives; its particles are gone by then.
constexpr float kEffectLifetime = 2.0f;
constexpr const char* kDoorPictureSlot = "_BaseMap";

// No card data counts as no levels, which makes each index fail the range check in
// ShowDoorPicture.
int LevelCount(const CardController& card) {
  return card.cardData ? static_cast<int>(card.cardData->cardLevelData.size()) : 0;
}

bool LinearProgression() {
  const GameManager* game = GameManager::instance.get();
  return game && game->linear_progression;
}

}  // namespace

engine::Ref<GateController> GateController::upgradeGateInstance;

void GateController::Awake() {
  // Needs gateType to be set before the object wakes; a gate turned into an upgrade gate later
  // would not be registered.
  if (gateType == GateType::Upgrade) upgradeGateInstance = engine::Ref<GateController>(*this);
}

void GateController::Start() {
  UpdateTextValues();
  GameManager* game = GameManager::instance.get();
  if (gateType == GateType::Color && game) game->isLevelWithColorGate = true;
  if (gateType != GateType::Upgrade) return;
  if (game) game->isLevelWithUpgradeGate = true;
  // Hidden from the start: the first look at the ads comes 4 seconds later, in
  // EvaluateCanGateShowReward.
  SetOffered(false);
  UpgradeDoorStatus();
  // UpgradeDoorStatus may just have destroyed this gate, and no routine may be started on it then.
  if (gameObject().isDestroyed()) return;
  if (LinearProgression()) _levelCycling = StartRoutine(LinearUpgradeGate());
  StartRoutine(EvaluateCanGateShowReward());
}

void GateController::UpdateTextValues() {
  const GameManager* game = GameManager::instance.get();
  // Scales the money labels but not the factors: with a multiplier of 10, a gateValue of 5 is
  // formatted from 50 on an addition gate and from 5 on a multiplication gate.
  const float multiplier = game ? static_cast<float>(game->game_values_multiplier) : 1.0f;
  const LevelManager* colours = LevelManager::instance.get();
  const engine::Color good =
      colours ? colours->goodGateColor : GatesContent::Active().goodGateColor;
  const engine::Color bad = colours ? colours->badGateColor : GatesContent::Active().badGateColor;
  engine::Color door;
  std::string label;
  switch (gateType) {
    case GateType::Addition:
      door = good;
      label = "+$" + VariablesExtensions::Rounding(gateValue * multiplier);
      break;
    case GateType::Subtraction:
      door = bad;
      label = "-$" + VariablesExtensions::Rounding(gateValue * multiplier);
      break;
    case GateType::Multiplication:
      door = good;
      label = "x" + VariablesExtensions::Rounding(gateValue);
      break;
    case GateType::Division:
      door = bad;
      label = "/" + VariablesExtensions::Rounding(gateValue);
      break;
    default:
      return;
  }
  if (engine::MeshRenderer* renderer = gateDoorMesh.get())
    if (engine::MaterialPtr material = renderer->material()) material->color = door;
  if (engine::TextMesh* text = gateValueText.get()) text->SetText(label);
}

void GateController::OnTriggerEnter(engine::Collider& other) {
  TryPass(other);
}

// A card can touch the trigger's edge while its middle is still outside; asking again during the
// stay catches the moment the middle comes in.
void GateController::OnTriggerStay(engine::Collider& other) {
  TryPass(other);
}

void GateController::TryPass(engine::Collider& other) {
  if (_passed || _rowTaken || !other.gameObject().CompareTag("Card") || !Covers(other)) return;
  Pass(other.gameObject());
}

bool GateController::IsValueGate() const {
  return gateType == GateType::Addition || gateType == GateType::Subtraction ||
         gateType == GateType::Multiplication || gateType == GateType::Division;
}

void GateController::CloseRow() {
  const auto* trigger = GetComponent<engine::BoxCollider>();
  if (!trigger || !IsValueGate()) return;
  // One list for every gate, kept between calls: each gate closes its row once, so a list of its
  // own would always start empty.
  static std::vector<GateController*> others;
  world().FindObjectsOfType(others);
  for (GateController* other : others) {
    if (other == this || other->_passed || !other->IsValueGate()) continue;
    // Measured in this gate's own space, so the test turns with the road. With a trigger 2 wide
    // and 1 deep, a gate 2.5 aside and 0.3 ahead is closed, while one 4 aside or 1 ahead stays
    // open.
    const engine::Vec3 at = transform().InverseTransformPoint(other->transform().position());
    if (std::abs(at.z) < trigger->size.z && std::abs(at.x) < 2 * trigger->size.x)
      other->_rowTaken = true;
  }
  // The list outlives the call, so it must not keep pointers to gates that may be destroyed later.
  others.clear();
}

bool GateController::Covers(const engine::Collider& card) const {
  const auto* trigger = GetComponent<engine::BoxCollider>();
  if (!trigger) return true;
  // For a trigger 2 wide and centred, x from -1 up to but not including 1 is inside. Without a box
  // trigger there is no width to test, and the card is accepted.
  const float x = transform().InverseTransformPoint(card.bounds().center()).x - trigger->center.x;
  // Half open, so that a card exactly between two gates goes through one of them only.
  return x >= -trigger->size.x / 2 && x < trigger->size.x / 2;
}

void GateController::Pass(engine::GameObject& card) {
  // Set before anything else, so that another trigger event cannot apply the gate a second time.
  _passed = true;
  CloseRow();
  GameManager* game = GameManager::instance.get();
  CardController* runner = CardController::instance.get();
  // Multiplication and division are turned into a difference, as CardValueChanging is given an
  // amount; without a runner card the base is 0.
  const float value = runner ? runner->cardValue : 0.0f;
  float amount = 0;
  bool good = true;
  switch (gateType) {
    case GateType::Addition:
      amount = gateValue;
      break;
    case GateType::Subtraction:
      amount = -gateValue;
      good = false;
      break;
    case GateType::Multiplication:
      // A value of 10 through a gate of 3 adds 20.
      amount = value * gateValue - value;
      break;
    case GateType::Division:
      // A value of 10 through a gate of 4 takes 7.5 away and leaves 2.5.
      amount = -(value - value / gateValue);
      good = false;
      break;
    case GateType::Color:
      if (game) game->hasPassedColorGate = true;
      // Colours are handed to the card counted from 1, so the gate colour numbered 0 arrives as 1.
      if (runner) runner->CardColorChanging(static_cast<int>(gateColor) + 1, true);
      gameObject().SetActive(false);
      return;
    case GateType::Upgrade: {
      if (game) game->hasPassedUpgradeGate = true;
      AdsManager* ads = AdsManager::instance.get();
      if (LinearProgression()) {
        // The cycling stops before the level is read, so the ads manager gets the level whose
        // picture was last on show; it must have it before the video is requested.
        StopLevelCycling();
        if (ads) ads->upgradeGateLinearLevel = randomLinearLevel;
      }
      if (ads) ads->UpgradeGateRewardVideo();
      gameObject().SetActive(false);
      return;
    }
  }
  if (game) (good ? game->positiveGatesTriggered : game->negativeGatesTriggered) += 1;
  if (runner) runner->CardValueChanging(amount, true);
  SpawnEffect(good ? goodParticlesEffect : badParticlesEffect, card);
  gameObject().SetActive(false);
}

void GateController::SpawnEffect(const ObjectTemplate& effect, engine::GameObject& card) {
  if (!effect) return;
  // Parented to the card, so the effect travels with it and does not vanish with the gate.
  engine::GameObject& spawned = effect(world(), &card.transform());
  world().Destroy(spawned, kEffectLifetime);
}

void GateController::UpgradeDoorStatus() {
  if (_passed || gameObject().isDestroyed()) return;
  CardController* runner = CardController::instance.get();
  if (!runner || !runner->cardData) return;
  // With 4 levels, index 3 is the last and has nothing to offer; an empty list also ends up here.
  if (runner->cardLevel >= LevelCount(*runner) - 1) {
    StopLevelCycling();
    if (moneyCollectable) {
      // Created without a parent, so it does not depend on the gate destroyed just below.
      engine::GameObject& money = moneyCollectable(world(), nullptr);
      money.transform().SetPosition(transform().position());
      money.transform().SetRotation(engine::Quat::Identity());
    }
    world().Destroy(gameObject());
    return;
  }
  if (!LinearProgression()) ShowDoorPicture(runner->cardLevel + 1);
}

engine::Routine GateController::EvaluateCanGateShowReward() {
  while (true) {
    co_await engine::WaitSeconds{4.0f};
    const AdsManager* ads = AdsManager::instance.get();
    SetOffered(ads && ads->CanShowRewardedVideo());
  }
}

engine::Routine GateController::LinearUpgradeGate() {
  while (true) {
    // The card is looked up again in each round, so a level gained meanwhile moves the range of
    // the next draw.
    if (const CardController* runner = CardController::instance.get(); runner && runner->cardData) {
      randomLinearLevel = engine::Random::Range(runner->cardLevel, LevelCount(*runner) - 1);
      ShowDoorPicture(randomLinearLevel);
    }
    co_await engine::WaitSeconds{0.5f};
  }
}

void GateController::StopLevelCycling() {
  // Also reached when no cycling was started, as at the last level outside linear progression; the
  // handle is then still the default one.
  _levelCycling.Stop();
}

void GateController::ShowDoorPicture(int cardLevel) {
  const CardController* runner = CardController::instance.get();
  engine::MeshRenderer* renderer = gateDoorMesh.get();
  // An index outside the card line leaves the door as it is, and so does a level without a picture
  // further down.
  if (!runner || !renderer || cardLevel < 0 || cardLevel >= LevelCount(*runner)) return;
  const engine::TexturePtr& picture =
      runner->cardData->cardLevelData[static_cast<std::size_t>(cardLevel)].cardTexture;
  if (engine::MaterialPtr material = renderer->material(); material && picture)
    material->SetTexture(kDoorPictureSlot, picture);
}

engine::TexturePtr GateController::DoorPicture() const {
  const engine::MeshRenderer* renderer = gateDoorMesh.get();
  engine::MaterialPtr material = renderer ? renderer->material() : nullptr;
  return material ? material->GetTexture(kDoorPictureSlot) : nullptr;
}

void GateController::SetOffered(bool offered) {
  // Only scale and colliders change; the object stays active, unlike a gate that has been passed.
  transform().SetLocalScale(offered ? engine::Vec3::One() : engine::Vec3::Zero());
  // A gate shrunk to nothing must not be entered either.
  for (engine::Collider* collider : gameObject().GetComponents<engine::Collider>())
    collider->SetEnabled(offered);
}

}  // namespace deckrunner
