/*
 * Turns game moments, ad events and the application's life cycle into analytics events. Awake
 * claims the single instance and connects the ad listeners and game hooks, Start begins the
 * session and retention counts, and Update keeps the session and ad timers and watches for the
 * start of a run. Milestones pass through TrackAttributionEvent, which keeps a flag in the
 * preferences, while most game events go straight to Design. Progress comes from GameManager, so
 * many methods send nothing when there is none.
 */
#include "services/analytics.h"

#include <algorithm>
#include <limits>

#include "cards/card_data.h"
#include "cards/card_helpers.h"
#include "cards/card_hooks.h"
#include "core/game_hooks.h"
#include "core/game_manager.h"
#include "core/preference_keys.h"
#include "core/save_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/services.h"
#include "platform/storage/player_prefs.h"
#include "services/analytics_format.h"

namespace deckrunner {

engine::Ref<Analytics> Analytics::instance;

namespace {

GameManager* Game() {
  return GameManager::instance.get();
}

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The stored count plus one; a count at the top of the range (a hand-edited preferences file)
// stays there.
int NextCount(const char* key) {
  const int stored = engine::PlayerPrefs::GetInt(key);
  return stored < std::numeric_limits<int>::max() ? stored + 1 : stored;
}

void Design(const std::string& name, float value) {
  engine::Services::Analytics().DesignEvent(name, value);
}

float Level(const GameManager& game) {
  return static_cast<float>(game.levelNo);
}

std::string YesNo(bool yes) {
  return yes ? ":Yes" : ":No";
}

}  // namespace

// --- lifecycle
// -------------------------------------------------------------------------------

void Analytics::Awake() {
  world().DontDestroyOnLoad(gameObject());
  if (instance && instance.get() != this) {
    world().Destroy(gameObject());
    return;
  }
  instance = *this;
  // A clock set before Awake is kept, which lets a caller supply its own day.
  if (!todayTicks) todayTicks = &AnalyticsFormat::TodayTicks;

  engine::Ref<Analytics> self(*this);
  // Remembered so that OnDestroy can tell whether the listeners still belong to the service in
  // use.
  _adService = &engine::Services::Ads();
  _rewardListener = _adService->rewardedEarned.Add([self](const std::string&) {
    if (self) self->RewardEarned();
  });
  _interstitialListener = _adService->interstitialClosed.Add([self](const std::string&) {
    if (self) self->InterstitialClosed();
  });

  GameHooks& hooks = Hooks();
  // OnDestroy does not clear these hooks. They hold a Ref and test it, so a call after this object
  // is gone does nothing.
  hooks.runnerLevelCompleted = [self] {
    if (self) self->RunnerLevelCompleted();
  };
  hooks.firstTimeLaunch = [self] {
    if (self) self->FirstTimeLaunch();
  };
  CardsHooks().cardAnalytics = [self](const std::string& eventName, int cardLevel) {
    if (self) self->CardAnalytics(eventName, cardLevel);
  };
}

void Analytics::OnDestroy() {
  // A service replaced since (between tests) dropped its listeners already.
  if (_adService && _adService == &engine::Services::Ads()) {
    _adService->rewardedEarned.Remove(_rewardListener);
    _adService->interstitialClosed.Remove(_interstitialListener);
  }
  _adService = nullptr;
}

bool Analytics::IsInstance() const {
  return instance.get() == this;
}

void Analytics::Start() {
  if (!IsInstance()) return;
  StartRoutine(SessionRoutine());
  Retention();
}

void Analytics::Update() {
  if (!IsInstance()) return;
  GameManager* game = Game();
  if (!game) return;
  game->sessionTime = static_cast<float>(world().time().realtimeSinceStartup);
  // Adds the frame time to the timer that AdsManager sets back to 0 after an ad. Without this line
  // the interstitial pacing would lose this growth.
  game->timeSinceLastVideoAd += world().time().deltaTime;
  RunStartCheck();
}

// Going to the background may be the last notice before the process ends, so it reports both the
// session-length milestone and the played session. If the platform also reports the lost focus,
// the stored flag stops the milestone from being sent twice.
void Analytics::OnApplicationPause(bool paused) {
  if (!paused || !IsInstance()) return;
  OnApplicationFocus(false);
  SessionPlayed();
}

void Analytics::OnApplicationQuit() {
  if (!IsInstance()) return;
  SessionPlayed();
}

// --- session
// ---------------------------------------------------------------------------------

engine::Routine Analytics::SessionRoutine() {
  // The session number belongs to the saved game, so it is read and raised after loading has
  // finished.
  co_await engine::WaitUntil{
      [] { return SaveManager::instance && SaveManager::instance->hasLoaded; }};
  GameManager* game = Game();
  if (!game || game->sessionNo >= kSessionLimit) co_return;
  game->sessionNo += 1;
  // The offline time travels as the value of the Started event and is then zeroed, so the next
  // session does not report it again.
  Design("Session:" + std::to_string(game->sessionNo) + ":Started", game->offlineSessionTime);
  game->offlineSessionTime = 0;
}

// Counts the distinct days on which the game was started, not the days since installation. With
// day 2 stored, a return five days later gives day 3. The first launch stores day 0 without an
// event, and an unreadable date starts again from 0 after a warning.
void Analytics::Retention() {
  const std::int64_t today = todayTicks();
  if (engine::PlayerPrefs::HasKey(KEY_LAST_DATE_TIME)) {
    const std::string stored = engine::PlayerPrefs::GetString(KEY_LAST_DATE_TIME);
    if (auto last = AnalyticsFormat::ParseTicks(stored)) {
      // The same day changes nothing, and neither does a device clock set back: the later date
      // stays stored until the clock passes it.
      if (today <= *last) return;
      const int day = NextCount(KEY_RETENTION_DAY);
      engine::PlayerPrefs::SetString(KEY_LAST_DATE_TIME, std::to_string(today));
      engine::PlayerPrefs::SetInt(KEY_RETENTION_DAY, day);
      if (Contains(retentionAttributionEvents, day))
        TrackAttributionEvent("Retention_D" + std::to_string(day));
      return;
    }
    engine::Log::Warning(std::string("the stored \"") + KEY_LAST_DATE_TIME + "\" (\"" + stored +
                         "\") is not a date; retention days count again from today");
  }
  engine::PlayerPrefs::SetString(KEY_LAST_DATE_TIME, std::to_string(today));
  engine::PlayerPrefs::SetInt(KEY_RETENTION_DAY, 0);
}

// The hasQuit flag lets one report through, so a quit that follows a pause adds no second one. The
// time sent is the session time at the first of the two: paused after 180 seconds, the event
// carries 180. The flag is also set when no event was due.
void Analytics::SessionPlayed() {
  if (hasQuit) return;
  if (GameManager* game = Game(); game && game->sessionNo < kSessionLimit)
    Design("Session:" + std::to_string(game->sessionNo) + ":Played", game->sessionTime);
  hasQuit = true;
}

// Sends the highest mark reached and none below it: 22 minutes gives Session_time_20, without the
// 10 and 5 marks. A player who leaves at 12 minutes and again at 22 sends both Session_time_10 and
// Session_time_20, each once per install.
void Analytics::OnApplicationFocus(bool hasFocus) {
  GameManager* game = Game();
  if (hasFocus || !game || !IsInstance()) return;
  const float minutes = game->sessionTime / 60.0f;
  if (minutes >= 30)
    TrackAttributionEvent("Session_time_30");
  else if (minutes >= 20)
    TrackAttributionEvent("Session_time_20");
  else if (minutes >= 10)
    TrackAttributionEvent("Session_time_10");
  else if (minutes >= 5)
    TrackAttributionEvent("Session_time_5");
}

// Turns the state "has started" into one event per run: hasStarted blocks repeats in later frames,
// and the game leaving that state arms it again. It uses Game() without a test, so the caller must
// have checked it, as Update does.
void Analytics::RunStartCheck() {
  GameManager& game = *Game();
  if (!game.HasStarted()) {
    hasStarted = false;
    return;
  }
  if (hasStarted) return;
  hasStarted = true;
  engine::Services::Analytics().LevelStarted(game.levelNo);
  if (!game.gameCardData) return;
  const CardData& card = *game.gameCardData;
  // A card without a saved record counts as level 0, the first entry of its level data.
  const int savedLevel = VariablesExtensions::HasStoredRecord(card)
                             ? VariablesExtensions::GetCardType(card).cardLevel
                             : 0;
  CardAnalytics("CardSelected", savedLevel);
}

// Sends a milestone once per install, to attribution and as a design event. The preference key is
// the prefix plus the name, so renaming an event makes it fire again for players who already sent
// it. Any stored value other than 0 counts as sent.
void Analytics::TrackAttributionEvent(const std::string& name) {
  const std::string key = PrefKeys::kAttributionEventPrefix + name;
  if (engine::PlayerPrefs::GetInt(key) != 0) return;
  engine::AnalyticsService& service = engine::Services::Analytics();
  service.AttributionEvent(name);
  service.DesignEvent(name);
  engine::PlayerPrefs::SetInt(key, 1);
}

// --- ad counters
// -----------------------------------------------------------------------------

void Analytics::RewardEarned() {
  // The count includes the video just watched and carries over between sessions. If 5 is listed in
  // rvAttributionEvents, the fifth reward sends RV_watched_5. Videos closed without a reward are
  // not counted.
  const int watched = NextCount(PrefKeys::kTotalNumberOfRvsWatched);
  if (Contains(rvAttributionEvents, watched))
    TrackAttributionEvent("RV_watched_" + std::to_string(watched));
  engine::PlayerPrefs::SetInt(PrefKeys::kTotalNumberOfRvsWatched, watched);
}

// Works like RewardEarned but counts every closed interstitial, whether or not the caller attached
// a follow-up action.
void Analytics::InterstitialClosed() {
  const int watched = NextCount(PrefKeys::kTotalNumberOfISWatched);
  if (Contains(isAttributionEvents, watched))
    TrackAttributionEvent("IS_watched_" + std::to_string(watched));
  engine::PlayerPrefs::SetInt(PrefKeys::kTotalNumberOfISWatched, watched);
}

// --- game events
// -----------------------------------------------------------------------------

void Analytics::FirstTimeLaunch() {
  Design("GameLaunched", 0);
}

void Analytics::RunnerLevelCompleted() {
  GameManager* game = Game();
  if (!game) return;
  const int level = game->levelNo;
  engine::AnalyticsService& service = engine::Services::Analytics();
  service.LevelCompleted(level);
  GateEvents(level);
  // A milestone of every completion, not once per install: a level played again sends it again.
  if (Contains(levelsAttributionEvents, level)) {
    const std::string name = "Level_achieved_" + std::to_string(level);
    service.AttributionEvent(name);
    service.DesignEvent(name);
  }
}

// Expects a GameManager to exist, which RunnerLevelCompleted has tested. The percentage is part of
// the event name, and the level is its value.
void Analytics::GateEvents(int levelNo) {
  const GameManager& game = *Game();
  const float level = static_cast<float>(levelNo);
  Design("Runner:PositiveGates:" + std::to_string(AnalyticsFormat::GatePercentage(
                                       game.positiveGatesTriggered, game.totalPositiveGates)),
         level);
  Design("Runner:NegativeGates:" + std::to_string(AnalyticsFormat::GatePercentage(
                                       game.negativeGatesTriggered, game.totalNegativeGates)),
         level);
  // Sent only for levels that offer the item, so a No means it was missed and not that it was
  // absent.
  if (game.isLevelWithHandSkin)
    Design(std::string("Runner:") + "HandSkin" + YesNo(game.hasCollectedHandSkin), level);
  if (game.isLevelWithCardBackSkin)
    Design(std::string("Runner:") + "CardBackSkin" + YesNo(game.hasCollectedCardBackdSkin), level);
  if (game.isLevelWithColorGate)
    Design("Runner:NewBackgroundGate" + YesNo(game.hasPassedColorGate), level);
  if (game.isLevelWithUpgradeGate)
    Design("Runner:NewCardGate" + YesNo(game.hasPassedUpgradeGate), 0);
}

void Analytics::BattlePrompt() {
  if (GameManager* game = Game()) Design("EOL_Suggested" + std::to_string(game->levelNo), 0);
}

void Analytics::EOLStarted() {
  if (GameManager* game = Game()) Design("EOL_Start:" + std::to_string(game->levelNo), 0);
}

// The duration becomes part of the event name through FightDuration and the value stays 0, unlike
// BattleFinish, which sends its time as the value.
void Analytics::EOLCompleted(float duration) {
  if (GameManager* game = Game())
    Design("EOL_Completed:" + std::to_string(game->levelNo) + ":" +
               AnalyticsFormat::FightDuration(duration),
           0);
}

void Analytics::EOLFailed(float duration) {
  if (GameManager* game = Game())
    Design("EOL_Failed:" + std::to_string(game->levelNo) + ":" +
               AnalyticsFormat::FightDuration(duration),
           0);
}

// Names the level before the current levelNo and has no colon: with levelNo 8 it sends EOL_Start7,
// while EOLStarted would send EOL_Start:8. The two therefore form separate events.
void Analytics::BattleLevelStarted() {
  if (GameManager* game = Game()) Design("EOL_Start" + std::to_string(game->levelNo - 1), 0);
}

// With levelNo 8, a win after 42 sends EOL_Completed:7 with the value 42, and a loss sends
// EOL_Fail:7, a different name from the one EOLFailed uses.
void Analytics::BattleFinish(bool hasWon, int time) {
  if (GameManager* game = Game())
    Design((hasWon ? "EOL_Completed:" : "EOL_Fail:") + std::to_string(game->levelNo - 1),
           static_cast<float>(time));
}

void Analytics::PlayerSpendMoney(const std::string& spendEvent) {
  if (GameManager* game = Game()) Design("MoneyUsed:" + spendEvent, Level(*game));
}

// The amount goes into the name and the level into the value, so each different amount makes its
// own event.
void Analytics::PlayerTotalMoney(float totalAmount) {
  if (GameManager* game = Game())
    Design("MoneySaved:$" + AnalyticsFormat::DefaultDecimal(totalAmount), Level(*game));
}

// Needs no GameManager, because neither the name nor the value uses the level.
void Analytics::PlayerGetMoney(const std::string& eventName, float amount) {
  Design("MoneyEarned:" + eventName + ":" + AnalyticsFormat::WholeAmount(amount), 0);
}

void Analytics::CardStartingValue(float cardValue) {
  if (GameManager* game = Game())
    Design("CardStartingValue:$" + AnalyticsFormat::DefaultDecimal(cardValue), Level(*game));
}

// Names the event after the current card and the rarity of the given level. A card called Knight
// whose level 0 is Rare gives CardSelected:Knight_Rare, with the game level as the value. The
// saved record's name wins over the card's own when there is one.
void Analytics::CardAnalytics(const std::string& eventName, int cardLevel) {
  GameManager* game = Game();
  if (!game || !game->gameCardData) {
    engine::Log::Warning("card event \"" + eventName + "\" without a current card; not sent");
    return;
  }
  const CardData& card = *game->gameCardData;
  // The level comes from callers or a saved record and is used as an index below, so one outside
  // the card's level data is logged and dropped.
  if (cardLevel < 0 || cardLevel >= static_cast<int>(card.cardLevelData.size())) {
    engine::Log::Warning("card event \"" + eventName + "\": " + card.cardInformation.cardName +
                         " has no level " + std::to_string(cardLevel) + "; not sent");
    return;
  }
  const std::string& cardName = VariablesExtensions::HasStoredRecord(card)
                                    ? VariablesExtensions::GetCardType(card).cardName
                                    : card.cardInformation.cardName;
  const std::string& rarity = card.cardLevelData[static_cast<std::size_t>(cardLevel)].rarity;
  Design(eventName + ":" + cardName + "_" + rarity, Level(*game));
}

void Analytics::TournamentAnalytics(const std::string& status) {
  if (GameManager* game = Game())
    Design("Tournament:" + status + ":" + std::to_string(game->levelNo - 1), 0);
}

// Joins the powers in the order given: 3 and 5 make Tournament:Power:3:5. An empty list still ends
// in a colon, giving Tournament:Power: with nothing after it.
void Analytics::TournamentCardAnalytics(const std::vector<int>& powers) {
  std::string name = "Tournament:Power";
  for (int power : powers) name += ":" + std::to_string(power);
  if (powers.empty()) name += ":";
  Design(name, 0);
}

void Analytics::SuggestRewardAdAnalytics(const std::string& rewardName) {
  engine::Services::Analytics().RewardedAdSuggested(rewardName);
}

}  // namespace deckrunner
