#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace engine {
class AdService;
}

namespace deckrunner {

// Turns game moments into analytics events. Design events carry a name built from fixed words
// and game values joined by ":" and one number; attribution events are milestones sent once per
// install to the attribution partner and, under the same name, as a design event. It also keeps
// the session clock, advances the interstitial pacing timer every frame and counts the ads
// watched. It lives for the whole run of the app; the first one created stays.
class Analytics : public engine::Component {
 public:
  static engine::Ref<Analytics> instance;

  static constexpr const char* KEY_LAST_DATE_TIME = "LastDateTime";
  static constexpr const char* KEY_RETENTION_DAY = "RetentionDay";
  // Sessions counted; from this one on no session event is sent.
  static constexpr int kSessionLimit = 100;

  // A run is in progress, as last seen here.
  bool hasStarted = false;
  // The session-played event was sent in this run of the app.
  bool hasQuit = false;
  std::vector<int> retentionAttributionEvents = {1, 3, 7, 14};
  std::vector<int> rvAttributionEvents = {2, 5, 10, 20, 30, 40, 50, 60, 70};
  std::vector<int> isAttributionEvents = {1, 2, 3, 5, 10, 15, 20, 25, 30, 40, 50, 60, 70, 80};
  std::vector<int> levelsAttributionEvents = {5,   10,  20,  30,  40,  50,  60,  70,  80,  90,
                                              100, 130, 160, 190, 250, 300, 400, 500, 600, 700};
  // Today's local midnight in ticks; the calendar of this machine unless replaced.
  std::function<std::int64_t()> todayTicks;

  // A brand-new save was created.
  void FirstTimeLaunch();
  // The end zone was reached: level completed, gate statistics, level milestones.
  void RunnerLevelCompleted();
  // The battle prompt is shown.
  void BattlePrompt();
  // The end-of-level fight.
  void EOLStarted();
  void EOLCompleted(float duration);
  void EOLFailed(float duration);
  // Card battles; `time` is the battle's length in whole seconds.
  void BattleLevelStarted();
  void BattleFinish(bool hasWon, int time);
  // Money spent on "StartValueButton", "ResellButton", "BuyCard", "TournamentEntry".
  void PlayerSpendMoney(const std::string& spendEvent);
  // The money held when a level is completed.
  void PlayerTotalMoney(float totalAmount);
  // Money earned from a source ("SellCard", "ChestRoom", "Collectable", ...).
  void PlayerGetMoney(const std::string& eventName, float amount);
  // The runner card's value when it is loaded at level start.
  void CardStartingValue(float cardValue);
  // "CardSelected", "CardSelling", "CardKeeping", "CardUnlock": always names the current card,
  // with the rarity of its level `cardLevel`.
  void CardAnalytics(const std::string& eventName, int cardLevel);
  // "Start", "Completed" or "Forfeited".
  void TournamentAnalytics(const std::string& status);
  // The powers of the cards picked for the tournament, in order.
  void TournamentCardAnalytics(const std::vector<int>& powers);
  // A rewarded video is offered at this placement.
  void SuggestRewardAdAnalytics(const std::string& rewardName);
  // Sends the attribution event and its design event unless it was sent before on this install.
  void TrackAttributionEvent(const std::string& name);

  // Losing focus reports the longest session-length milestone reached. A pause counts as a
  // focus loss too: a phone may pause the game without a focus change first.
  void OnApplicationFocus(bool hasFocus) override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  engine::Routine SessionRoutine();
  void Retention();
  void SessionPlayed();
  void RunStartCheck();
  void GateEvents(int levelNo);
  void RewardEarned();
  void InterstitialClosed();
  bool IsInstance() const;

  engine::AdService* _adService = nullptr;
  engine::Event<const std::string&>::Id _rewardListener = 0;
  engine::Event<const std::string&>::Id _interstitialListener = 0;
};

}  // namespace deckrunner
