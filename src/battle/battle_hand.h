#pragma once

#include <vector>

#include "cards/card_enums.h"
#include "core/save_data.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace engine {
class Animation;
class Transform;
}  // namespace engine

namespace deckrunner {

class BattleCard;

// One row of battle cards, the player's or the computer's: deals them, lifts, returns and plays
// them, and merges two equal player cards into the next level.
class BattleHand : public engine::Component {
 public:
  static constexpr const char* kPlayerDealClip = "Player Cards Flow Animation";
  static constexpr const char* kNpcDealClip = "NPC Cards Flow Animation";
  static constexpr const char* kNpcHiddenDealClip = "NPC Hide Cards Flow Animation";

  PlayerType handPlayer = PlayerType::User;
  engine::Ref<engine::Animation> handDeckAnimation;
  std::vector<engine::Ref<BattleCard>> handCards;
  int cardNumber = 0;
  bool hasDuplicated = false;
  int grabbedCardId = 0;
  int otherCardId = 0;
  std::vector<UnlockedCards> availableCards;
  int npcStrongCard = 0;
  engine::Vec3 startLocation;
  // Where a re-dealt card appears before it slides into its place (local to the hand).
  engine::Vec3 deckPosition{-1.15f, 0.075f, -0.2f};

  engine::Routine CardScaleSelect(int cardNumber);
  engine::Routine CardScaleUnSelect(int cardNumber);
  engine::Routine CardPutOnPlatform(int cardNumber, engine::Transform& platformPosition);
  engine::Routine MergeCards();
  // Start the routines above on this hand; a lift in progress is stopped by the other three.
  void Lift(int cardNumber);
  void Return(int cardNumber);
  void Play(int cardNumber, engine::Transform& platformPosition);
  void Merge();
  void MoveCardPosition(int cardNumber, engine::Vec3 offset);
  bool IsHandReady() const;
  bool IsDealing() const;
  // The hand card at a position, or nullptr.
  BattleCard* CardAt(int position) const;
  // Local x of position i in a row of n cards.
  static float SlotX(int position, int count);

  void Start() override;
  void Update() override;

 private:
  engine::Routine SetUp();
  void BuildPile();
  // Neighbours of `lifted` step aside (1) or back (-1).
  void SpreadNeighbours(int lifted, float direction);
  // While a card is grabbed: which flagged card it overlaps.
  void DetectMerge();
  void ClearFlags();
  // Tweens and steps of a lift still running on a card.
  void StopLift(BattleCard& card);

  engine::RoutineHandle _lift;
};

}  // namespace deckrunner
