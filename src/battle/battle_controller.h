#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "cards/object_template.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "services/reward_receivers.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class MeshRenderer;
class TextMesh;
class Transform;
}  // namespace engine

namespace deckrunner {

class BattleHand;

// Runs one card battle in the battle scene: the player drags a card onto the platform, the
// computer answers with the first card of its hand, the higher power wins the round (a tie goes
// to the player). When the rounds are used up a tournament round goes to the tournament; any
// other battle pays by the rounds won, or is lost.
class BattleController : public engine::Component {
 public:
  static engine::Ref<BattleController> instance;

  int battleTime = 0;
  bool isInputEnabled = false;
  bool isTouched = false;
  bool isCardOnPlatform = false;
  bool isCardMerging = false;
  engine::Vec2 touchDrag;
  int handCardId = 0;
  std::uint32_t battleCardsLayers = 0xffffffffu;
  int startingCardsCount = 3;
  int cardsToPlayCount = 0;
  int cardsToUnlock = 0;
  bool hasBattleStarted = false;
  engine::Ref<BattleHand> playerHand;
  engine::Ref<BattleHand> npcHand;
  bool isPlayerCardsReady = false;
  bool isNpcCardsReady = false;
  int playerCardPower = 0;
  int npcCardPower = 0;
  int playerHitCounter = 0;
  int npcHitCounter = 0;
  engine::Ref<engine::TextMesh> playerHitCounterText;
  engine::Ref<engine::TextMesh> npcHitCounterText;
  engine::Ref<engine::Animation> playerHitCounterAnimation;
  engine::Ref<engine::Animation> npcHitCounterAnimation;
  float winningAmount = 0;
  engine::Ref<engine::GameObject> playerPlatform;
  engine::Ref<engine::GameObject> npcPlatform;
  engine::Ref<engine::GameObject> playerPlatformPosition;
  engine::Ref<engine::GameObject> npcPlatformPosition;
  engine::Ref<engine::Animation> tutorialHandPanel;
  engine::Ref<engine::GameObject> tutorialTextPanel;
  engine::Ref<engine::GameObject> winningCurrencyPanel;
  engine::Ref<engine::GameObject> claimButton;
  engine::Ref<engine::GameObject> noThanksButton;
  engine::Ref<engine::GameObject> claimButtonFree;
  ObjectTemplate playerHitParticles;
  ObjectTemplate npcHitParticles;
  // How far past its place in the hand a dragged card counts as over the platform (hand depth).
  float platformReach = 0.55f;
  // Height of the plane a dragged card moves in, in the world.
  float dragPlaneHeight = 0.2f;
  // The outcome of the last round, for the dump and the banner: "player", "npc" or "".
  std::string lastRoundWinner;

  void UnlockCard();
  void CollectButtonFunction(bool isFree);
  void RewardBattleCollectMultiplier();
  // The finger hint showing how to play a card onto the platform.
  void ShowFightHint();
  // Whether a round (the computer's answer and its result) is being played.
  bool IsRoundPlaying() const { return _roundPlaying; }
  bool HasEnded() const { return _hasEnded; }

  nlohmann::json Describe() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void TouchControls();
  void BeginTouch(engine::Vec2 position);
  void DragTouch(engine::Vec2 position);
  void EndTouch();
  void Readiness();
  engine::Routine NpcCardPlay();
  engine::Routine CardsBattle();
  engine::Routine ReenableAfterReturn();
  void EndBattle();
  void Collect(float amount);
  void PlatformColor(engine::Color color);
  void SetTutorialClip(const char* clip);
  bool TutorialPlaying(const char* clip) const;
  std::optional<engine::Vec3> OnDragPlane(engine::Vec2 screen) const;

  bool _roundPlaying = false;
  bool _hasEnded = false;
  bool _hasCollected = false;
  double _sceneStart = 0;
  RewardReceivers::Id _unlockReward = 0;
  RewardReceivers::Id _collectReward = 0;
};

}  // namespace deckrunner
