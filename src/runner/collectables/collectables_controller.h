#pragma once

#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace engine {
class Collider;
class ParticleSystem;
}  // namespace engine

namespace deckrunner {

enum class CollectableType { Money = 0, Key, HandSkin, CardBackSkin, Gem };

// Something on the course for the runner card to pick up: money, a chest-room key, a gem, or a
// hand or card-back skin worn for the rest of the run. It acts once, on the first body tagged
// "Card" that enters its trigger.
class CollectablesController : public engine::Component {
 public:
  CollectableType collectableType = CollectableType::Money;
  bool isTriggered = false;
  // Base amount; the first frame scales it by the level (or by 1.1 in linear progression).
  float moneyAmount = 0;
  engine::Ref<engine::GameObject> moneyModel;
  engine::Ref<engine::ParticleSystem> moneyCollectedParticles;
  engine::Ref<engine::GameObject> keyAnimation;
  engine::Ref<engine::ParticleSystem> keyCollectedParticles;
  bool isHandSkinAvailable = false;
  int HandSkinNumber = 0;
  // Its children are the hand-skin models, by skin number.
  engine::Ref<engine::GameObject> HandSkinHolder;
  std::vector<engine::Ref<engine::GameObject>> HandSkins;
  bool isCardBackSkinAvailable = false;
  int cardBackSkinNumber = 0;
  engine::Ref<engine::GameObject> cardBackSkinHolder;
  std::vector<engine::Ref<engine::GameObject>> cardBackSkins;
  engine::Ref<engine::GameObject> gemModel;
  engine::Ref<engine::ParticleSystem> gemCollectedParticles;

  // The skin a course offers out of `count` skins: `toSpawn` while it is one of them, else the
  // first one not owned; none when every one is owned. A skin beyond the locks is not owned.
  static std::optional<int> OfferedSkin(int count, int toSpawn, const std::vector<bool>& locks);

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void SetUpHandSkin();
  void SetUpCardBackSkin();
  void Take();
  void TakeMoney();
  void TakeKey();
  void TakeHandSkin();
  void TakeCardBackSkin();
  void TakeGem();
  // Number of hand skins a course may offer: with the gem-priced hand on sale, not the last one.
  int OfferableHandSkins() const;
};

}  // namespace deckrunner
