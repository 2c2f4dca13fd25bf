#pragma once

#include <vector>

#include "cards/card_data.h"
#include "cards/card_enums.h"
#include "cards/object_template.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/render/texture.h"

namespace engine {
class Animator;
class GameObject;
class MeshRenderer;
class TextMesh;
}  // namespace engine

namespace deckrunner {

class BattleHand;

// One card of a battle hand: its identity and power, its lock, its merge frame and its looks
// (the card model's materials, the level board, the upgrade and burn fades).
class BattleCard : public engine::Component {
 public:
  static constexpr const char* kFetchTag = "Child To Fetch";
  static constexpr const char* kLockedTag = "Locked Card";

  PlayerType cardPlayer = PlayerType::User;
  CardDataPtr cardData;
  // The card model and, below the card, its level board, lock and merge frame.
  engine::Ref<engine::GameObject> card;
  engine::Ref<engine::GameObject> levelBoard;
  engine::Ref<engine::GameObject> cardLock;
  engine::Ref<engine::GameObject> cardFrame;
  engine::Ref<engine::MeshRenderer> cardSkinnedMesh;
  engine::Ref<engine::Animator> cardAnimator;
  // The power, in large print over the card, so that a round reads at a glance.
  engine::Ref<engine::TextMesh> powerText;
  MaterialList cardMaterials;
  MaterialList levelBoardMaterials;
  int cardColor = 0;
  // Glow texture of colour code c at index c - 1.
  std::vector<engine::TexturePtr> cardColorBackgrounds;
  bool isLocked = false;
  int cardHandId = 0;
  int cardType = 0;
  int cardId = 0;
  int cardLevel = 0;
  int cardPower = 0;
  bool isGrabbed = false;
  bool isTriggered = false;
  bool isDuplicated = false;
  engine::Ref<BattleCard> otherCard;
  ObjectTemplate mergeParticles;

  // Deals this card by its owner's rule: the player's from the draw pile, the computer's drawn
  // against the player's card at the same position once the player's hand is ready.
  void SetHandCards();
  void UnlockCard();
  // Raises the card one level after a merge.
  void SetMergedCard();
  void ResetMergedCard();
  engine::Routine CardKilled();
  engine::Routine UpgradeCard();
  // Shows the card's face or, for a hidden computer card, its back.
  void ShowFace(bool faceUp);

  BattleHand* hand() const;

  void Awake() override;
  void Update() override;

 private:
  void DealPlayerCard();
  engine::Routine DealNpcCard();
  // Materials, glow and level board of the current level.
  void ApplyLevelLook();
  void SetFade(float amount, engine::Color burn);
  void ShowLockState();
  const CardLevelData* Level() const;

  engine::Ref<BattleHand> _battleHand;
};

}  // namespace deckrunner
