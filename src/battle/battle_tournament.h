#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cards/object_template.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "services/reward_receivers.h"

namespace engine {
class Animation;
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace deckrunner {

class TournamentTab;
class UnlockStagePopUp;

// The five-round knock-out tournament. It survives scene loads, so one tournament spans the
// runner scene (entry, card picking) and the battle scene loaded again for every round. Played
// as a single run (play on or take the prize after each won round) or in stages (each round a
// stage with its own unlock level, fee and reward, the reached stage kept in the preferences).
class BattleTournament : public engine::Component {
 public:
  static constexpr const char* kPlayerRoundKey = "playerRound";
  static constexpr const char* kOpenClip = "Tournament Open Animation";
  // Drawing orders of the tournament's canvas: its button over the runner's menu, and the open
  // bracket or a popup over every other screen.
  static constexpr int kButtonOrder = 15;
  static constexpr int kTopOrder = 30;
  static engine::Ref<BattleTournament> instance;

  engine::Ref<engine::Canvas> tournamentCanvas;
  engine::Ref<engine::GameObject> tournamentButton;
  engine::Ref<engine::GameObject> tournamentPanel;
  engine::Ref<engine::GameObject> tournamentTutorialPanel;
  engine::Ref<engine::Animation> tournamentCanvasAnimation;
  engine::Ref<engine::Button> enteryButton;
  engine::Ref<engine::Button> claimButton;
  engine::Ref<engine::Button> reviveButton;
  engine::Ref<engine::Button> loseClaimButton;
  engine::Ref<engine::Button> loseLaterButton;
  engine::Ref<engine::Button> closeTournamentButton;
  engine::Ref<engine::GameObject> winningPanel;
  engine::Ref<engine::GameObject> winChoicesPanel;
  engine::Ref<engine::GameObject> loseChoicesPanel;
  engine::Ref<engine::GameObject> newCardImage;
  engine::Ref<engine::GameObject> finalPrizeCash;
  engine::Ref<engine::GameObject> finalPrizeCard;
  engine::Ref<engine::Image> finalPrizeCardImage;
  engine::Ref<engine::Text> finalPrize;
  engine::Ref<engine::Text> semiFinalPrize;
  engine::Ref<engine::Text> quarterPrize;
  engine::Ref<engine::Text> last16Prize;
  engine::Ref<engine::Text> last32Prize;
  engine::Ref<engine::Text> enteryPriceText;
  // What the last round paid or would pay, on the panel.
  engine::Ref<engine::Text> resultText;
  float enteryPrice = 0;
  bool isNewCardAvailable = false;
  int cardType = 0;
  int cardId = 0;
  int cardLevel = 0;
  std::string roundName = "last 32";
  bool hasRevived = false;
  engine::Ref<engine::RectTransform> playerAvatar;
  std::vector<engine::Ref<engine::GameObject>> roundPanels;
  float winningAmount = 0;
  ObjectTemplate winningParticles;
  std::vector<engine::Ref<TournamentTab>> _tournamentTabs;
  engine::Ref<engine::GameObject> _eneterBattleBtn;
  engine::Ref<engine::GameObject> _afterWinNextBtn;
  engine::Ref<UnlockStagePopUp> _unlockStagePopUp;
  int _previousUnlockedStageNumber = -1;

  // Battles won and lost in this run of the game, single battles and tournament rounds alike.
  int battlesWon = 0;
  int battlesLost = 0;
  // Counts a finished battle on the tournament, which outlives the battle scenes.
  static void RecordBattle(bool won);

  int playerRound() const { return _playerRound; }
  // Stores the round (in the preferences with stage progression) and marks the stages done.
  void SetPlayerRound(int value);
  bool IsAvailable() const;
  // The last battle result the tournament took: "won", "lost" or "".
  const std::string& lastResult() const { return _lastResult; }

  void UnlockTournamentUI();
  void OpenTournament();
  void EnterTournament();
  void RoundWinning();
  void LosingRound();
  void NextButton();
  void ClaimButton();
  void ReviveButton();
  void ReviveFunction();
  void LaterButton();
  void CloseTournament();
  void TutorialAnimation(const std::string& animationName);
  void CheckForUnlockNewStage();

  nlohmann::json Describe() const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine OpenTabs();
  engine::Routine Claiming();
  engine::Routine UnlockNewStage();
  engine::Routine HideTutorialLater();
  void ShowPanel();
  void MoveAvatar(int round, bool slide);
  void ShowResult(const std::string& text);
  void Pay(float amount);

  int _playerRound = 0;
  bool _isPrimary = false;
  bool _claiming = false;
  bool _finalWon = false;
  std::string _lastResult;
  RewardReceivers::Id _reviveReward = 0;
};

}  // namespace deckrunner
