/*
 * Keeps the state of the game across scene loads and drives its changes. Awake claims the single
 * instance and applies the launch settings; Start runs StartUp, which waits for the remote
 * settings, then for the save, and only then sets _isReady. During play the setters record a
 * phase, switch playingState and, depending on the phase, show panels, offer an ad or save.
 * RestartFunction closes the cycle by clearing the run and loading the runner scene. Other
 * subsystems are reached through Hooks(), whose entries are tested before each call because they
 * may be empty.
 */
#include "core/game_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/game_hooks.h"
#include "core/game_manager_dump.h"
#include "core/preference_keys.h"
#include "core/save_manager.h"
#include "core/tunable_setting_input.h"
#include "platform/core/game_object.h"
#include "platform/core/launch_settings.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/script/state_dump.h"
#include "platform/services/services.h"
#include "platform/storage/player_prefs.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace deckrunner {

// Set by the first manager to wake. Other code must test it before use, since it is empty before
// that and after the manager is destroyed.
engine::Ref<GameManager> GameManager::instance;

namespace {

constexpr const char* kRunnerScene = "Runner Scene";
constexpr const char* kRunnerSceneOldUi = "Runner Scene Old Ui";
constexpr const char* kBattleScene = "Battle Scene";

// Picture 0 is the on face and picture 1 the off face. A missing image or a list too short leaves
// the current picture in place.
void ShowFace(const engine::Ref<engine::Image>& image, const std::vector<engine::SpritePtr>& faces,
              bool on) {
  std::size_t index = on ? 0 : 1;
  if (image && index < faces.size()) image->sprite = faces[index];
}

}  // namespace

// --- lifecycle -------------------------------------------------------------------------------

void GameManager::Awake() {
  world().DontDestroyOnLoad(gameObject());
  // A scene that brings its own manager creates a second one on loading. The first keeps its place
  // and its state, and the newcomer goes before it registers anything or starts a routine. Start,
  // Update and LateUpdate repeat the test so that a duplicate stays idle.
  if (instance && instance.get() != this) {
    world().Destroy(gameObject());
    return;
  }
  instance = *this;
  // Looks the manager up through instance at dump time instead of capturing this, so a dump
  // without a manager yields an empty object.
  engine::StateDump::Register(kGameManagerDumpName, [] {
    return instance ? GameManagerDumpPart(*instance) : nlohmann::json::object();
  });
  const auto& launch = world().Module<engine::LaunchSettings>();
  if (launch.developerMode) {
    isTesting = true;
    isShowingFPS = true;
  }
  // The launch checked these already; a problem here means a caller skipped that check.
  for (const auto& [name, value] : launch.gameSettings)
    if (auto problem = SetTunableSetting(*this, name, value))
      engine::Log::Warning("game setting left as it was: " + *problem);
  // Comes after the launch settings so that any of them touching the resolution or frame rate is
  // already in force.
  SetScreenResolution(targetResolution);
  StartRoutine(FillTournamentSettings());
}

void GameManager::OnDestroy() {
  // A duplicate is destroyed as well. Without this test its end would remove the dump entry that
  // belongs to the surviving manager.
  if (instance.get() == this) engine::StateDump::Unregister(kGameManagerDumpName);
}

void GameManager::Start() {
  if (instance.get() != this) return;
  StartRoutine(StartUp());
}

void GameManager::Update() {
  if (instance.get() != this || !isTesting) return;
  // A running average that moves a tenth of the way to the newest frame: from 0.020 a frame of
  // 0.030 gives 0.021. Unscaled time keeps it meaningful while the game is paused or sped up.
  deltaTime += (world().time().unscaledDeltaTime - deltaTime) * 0.1f;
  DeveloperShortcuts();
}

void GameManager::LateUpdate() {
  if (instance.get() != this) return;
  UpdateFrameTimeOverlay();
}

bool GameManager::VarfoldInitialized() {
  // An empty hook counts as not ready, so the waiting routines simply go on waiting until the
  // remote settings step has registered and finished.
  const auto& ready = Hooks().varfoldInitialized;
  return ready && ready();
}

engine::Routine GameManager::FillTournamentSettings() {
  // The unlock levels can still change before this point, so copying them earlier could fix
  // outdated numbers in the table.
  co_await engine::WaitUntil{&GameManager::VarfoldInitialized};
  _tornamentTabLevelToUnlockDict[1] = tournament_lvl_1_unlock;
  _tornamentTabLevelToUnlockDict[2] = tournament_lvl_2_unlock;
  _tornamentTabLevelToUnlockDict[3] = tournament_lvl_3_unlock;
  _tornamentTabLevelToUnlockDict[4] = tournament_lvl_4_unlock;
  _tornamentTabLevelToUnlockDict[5] = tournament_lvl_5_unlock;
  // Raised last, so code that checks the flag finds all five entries filled.
  _tournamentTabDictInited = true;
}

engine::Routine GameManager::StartUp() {
  co_await engine::WaitUntil{&GameManager::VarfoldInitialized};

  if (const auto& init = Hooks().initInactivityTimer) {
    InactivityTimerSetup setup;
    setup.enabled = afk_timer_enabled;
    setup.timer = afk_timer;
    setup.interstitialTimer = afk_is_timer;
    // The hook is looked up at each call and not captured, so advertising may register after the
    // timer has been set up. Until then the answer is no.
    setup.canShowInterstitial = [] {
      const auto& canShow = Hooks().canShowInterstitial;
      return canShow && canShow();
    };
    // The state list is parsed once, here. Changing afk_timer_game_states later does not affect a
    // timer already set up, and an empty list means it never counts.
    setup.isCounting = [self = engine::Ref<GameManager>(*this),
                        states = ParseAfkTimerGameStates(afk_timer_game_states)] {
      return self && std::find(states.begin(), states.end(), self->playingState) != states.end();
    };
    setup.showInterstitial = [](const std::string& placement) {
      if (const auto& show = Hooks().showInterstitial) show(placement);
    };
    init(setup);
  }

  // The save may finish loading before or after the remote settings; the steps below need both.
  co_await engine::WaitUntil{
      [] { return SaveManager::instance && SaveManager::instance->hasLoaded; }};

  const GameHooks& hooks = Hooks();
  // The player may have started a run during the waits, so the app-open ad is offered only if the
  // game is still idle.
  if (hooks.appOpenAdsEnabled && hooks.appOpenAdsEnabled() && playingState == PlayingState::Idle &&
      hooks.showAppOpenAdIfReady)
    hooks.showAppOpenAdIfReady();

  // The region is asked only when no answer is stored. Later launches keep the stored value, even
  // from another region.
  if (!engine::PlayerPrefs::HasKey(PrefKeys::kUseGdpr))
    engine::PlayerPrefs::SetInt(PrefKeys::kUseGdpr,
                                engine::Services::Privacy().IsGdprRegion() ? 1 : 0);

  _isReady = true;
}

// --- properties ------------------------------------------------------------------------------

void GameManager::SetHasStarted(bool value) {
  // Passing false only lowers the flag. Passing true begins a run: the per-run click counters
  // return to zero and the attempt is counted before Save is called.
  hasStarted = value;
  if (!value) return;
  playingState = PlayingState::Playing;
  ShowPanels(PlayingState::Playing);
  startValueButtonClickedAmount = 0;
  resellButtonClickedAmount = 0;
  totalLevelAttempts += 1;
  Save();
}

void GameManager::SetIsEol(bool value) {
  isEol = value;
  if (!value) return;
  if (const auto& completed = Hooks().runnerLevelCompleted) completed();
  playingState = PlayingState::Eol;
  // The ad appears here only when neither alternative moment is chosen. With
  // interstitial_between_levels on, RestartFunction offers it instead.
  if (!interstitial_between_levels && !interstitial_after_sell_keep) ShowEolInterstitial();
}

void GameManager::SetIsFighting(bool value) {
  isFighting = value;
  // Ending a fight does not touch playingState; the next phase sets it.
  if (value) playingState = PlayingState::Fighting;
}

void GameManager::SetHasWon(bool value) {
  hasWon = value;
  if (!value) return;
  playingState = PlayingState::Winning;
  ShowPanels(PlayingState::Winning);
  Save();
}

void GameManager::SetHasLost(bool value) {
  hasLost = value;
  if (value) {
    playingState = PlayingState::Losing;
    ShowPanels(PlayingState::Losing);
  }
  // Saves for false as well as true, which is how ClearRunFlags comes to save.
  Save();
}

void GameManager::SetGems(int value) {
  gems = value;
  // Listeners are told on every call, even if the number is unchanged.
  GemsChanged.Invoke(value);
}

void GameManager::SetIsSoundOn(bool value) {
  isSoundOn = value;
  ShowFace(soundImage, soundImages, value);
}

void GameManager::SetIsHapticOn(bool value) {
  isHapticOn = value;
  ShowFace(hapticImage, hapticImages, value);
  engine::Services::Haptics().SetEnabled(value);
}

// --- operations ------------------------------------------------------------------------------

void GameManager::SoundButton() {
  SetIsSoundOn(!isSoundOn);
}

void GameManager::HapticButton() {
  SetIsHapticOn(!isHapticOn);
  Save();
}

void GameManager::PauseFunction() {
  world().time().timeScale = 0;
}

void GameManager::ResumeFunction() {
  // Returns to normal speed whatever the scale was before the pause, so a developer speed of 3 is
  // not restored.
  world().time().timeScale = 1;
}

void GameManager::RestartFunction() {
  const std::string& scene = world().activeSceneName();
  if (scene == kRunnerScene || scene == kRunnerSceneOldUi) {
    SaveManager* save = SaveManager::instance.get();
    // Applies once per save, on the level after first_battle_level: with 3 there, on level 4 while
    // battleCount is 0. The count is raised and saved before the battle is offered, so a later
    // restart skips this block.
    if (save && levelNo == first_battle_level + 1 && save->activeSave.battleCount == 0) {
      save->activeSave.battleCount = 1;
      save->Save();
      const GameHooks& hooks = Hooks();
      // Version 2 opens the card pick only with at least three owned cards of this type. Otherwise
      // control falls through to the ordinary restart below.
      if (battle_version == 2 && hooks.unlockedCardsOfGameCardType &&
          hooks.unlockedCardsOfGameCardType() > 2) {
        if (hooks.openBattlePickCollectionDeck) hooks.openBattlePickCollectionDeck();
        // Leaves without clearing the run or loading a scene, since the deck just opened takes
        // over from here.
        return;
      }
      if (battle_version == 1) {
        if (hooks.showBattleLoadingScreen) hooks.showBattleLoadingScreen();
        return;
      }
    }
    ClearRunFlags();
    if (interstitial_between_levels) ShowEolInterstitial();
  } else if (scene == kBattleScene) {
    interstitial_interval = InterstitialIntervalForLevel();
    // Three conditions must hold: battle ads are enabled, enough time has passed since the last
    // video ad, and battlesLevelNo is above 1.
    if (battle_interstitial && timeSinceLastVideoAd >= interstitial_interval && battlesLevelNo > 1)
      if (const auto& show = Hooks().showInterstitial) show("Battle Interstitial");
    ClearRunFlags();
  } else {
    // In any other scene a restart does nothing, not even clear the flags.
    return;
  }
  world().LoadScene(std::string(RunnerSceneName()));
}

void GameManager::RestartLevelLanguage() {
  // The reload may be requested from a paused game, so normal speed is restored first.
  world().time().timeScale = 1;
  ClearRunFlags();
  world().LoadScene(world().activeSceneName());
}

void GameManager::ClearRunFlags() {
  hasStarted = false;
  isEol = false;
  hasWon = false;
  // The one flag cleared through its setter, which also saves. playingState follows afterwards
  // because the setters may have left it at any phase.
  SetHasLost(false);
  playingState = PlayingState::Idle;
  // Stops running tweens before the callers load a scene, so none keeps working on objects that
  // are about to go.
  engine::Tweens::KillAll();
}

void GameManager::OfflineTimePlayed() {
  // Records the seconds since start-up at the moment of the call, and only without a connection.
  // When online the earlier value stays.
  if (engine::Services::Network().Reachability() == engine::NetworkReachability::NotReachable)
    offlineSessionTime = static_cast<float>(world().time().realtimeSinceStartup);
}

void GameManager::SetScreenResolution(int width) {
  auto& screen = world().Module<engine::Screen>();
  // Only ever lowers the resolution, keeping the aspect ratio: a 1080 by 1920 screen with width
  // 720 becomes 720 by 1280. The frame rate below is set in either case.
  if (setScreenResolution && width < screen.width()) {
    float height = static_cast<float>(screen.height()) / static_cast<float>(screen.width()) *
                   static_cast<float>(width);
    // Halves go to the even neighbour under the default rounding mode.
    screen.SetResolution(width, static_cast<int>(std::nearbyint(height)), true);
  }
  screen.targetFrameRate = targetFps;
}

float GameManager::InterstitialIntervalForLevel() const {
  // Levels up to 9 use the first setting, level 10 and later the second.
  return static_cast<float>(levelNo <= 9 ? is_timer_before_lvlten : is_timer__lvlten);
}

void GameManager::ShowEolInterstitial() {
  const auto& show = Hooks().showInterstitial;
  auto showPlacement = [&show](const char* placement) {
    if (show) show(placement);
  };
  // In this mode the ad depends on the level alone: level 2 shows one, and other levels show none
  // from here.
  if (interstitial_level_based) {
    if (levelNo == 2) showPlacement("First Interstitial");
    return;
  }
  // The first ad ignores the time since the last one. With int_level_start 3, level 2 shows
  // nothing, level 3 shows this ad, and level 4 onwards must satisfy the interval below.
  if (levelNo == int_level_start) {
    showPlacement("First Interstitial");
    return;
  }
  if (levelNo < int_level_start) return;
  interstitial_interval = InterstitialIntervalForLevel();
  if (timeSinceLastVideoAd < interstitial_interval) return;
  // With only the after-sell-or-keep setting on, the regular ad is left out here. The first
  // interstitial above is not held back by it.
  if (interstitial_after_sell_keep && !interstitial_between_levels) return;
  showPlacement("Interstitial");
}

std::string_view GameManager::RunnerSceneName() const {
  return ui_re_design ? kRunnerScene : kRunnerSceneOldUi;
}

// Turns a comma-separated list into distinct states in order of first appearance:
// "gameplay,,fight,gameplay" gives Playing and Fighting. A word outside the four known ones
// becomes Idle.
std::vector<PlayingState> GameManager::ParseAfkTimerGameStates(std::string_view text) {
  std::vector<PlayingState> states;
  while (!text.empty()) {
    auto comma = text.find(',');
    std::string_view piece = text.substr(0, comma);
    // The test for npos is essential: npos + 1 wraps to 0, so substr would return the same text
    // again and the loop would not end.
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    if (piece.empty()) continue;
    PlayingState state = PlayingState::Idle;
    if (piece == "gameplay")
      state = PlayingState::Playing;
    else if (piece == "tournament")
      state = PlayingState::Battling;
    else if (piece == "fight")
      state = PlayingState::Fighting;
    else if (piece == "endscreen")
      state = PlayingState::Eol;
    if (std::find(states.begin(), states.end(), state) == states.end()) states.push_back(state);
  }
  return states;
}

void GameManager::Save() {
  // Without a save manager this does nothing, so the setters also work in a world that has none.
  if (SaveManager* save = SaveManager::instance.get()) save->Save();
}

void GameManager::ShowPanels(PlayingState state) const {
  if (const auto& show = Hooks().showPanels) show(state);
}

// --- developer aids --------------------------------------------------------------------------

void GameManager::DeveloperShortcuts() {
  const auto& input = world().Module<engine::Input>();
  engine::Time& time = world().time();
  if (input.GetKeyDown(engine::Key::Alpha1)) time.timeScale = 0;
  if (input.GetKeyDown(engine::Key::Alpha2)) time.timeScale = 0.5f;
  if (input.GetKeyDown(engine::Key::Alpha3)) time.timeScale = 1;
  // Adds up with repeated presses, from 1 to 2 to 3; key 3 returns to normal speed.
  if (input.GetKeyDown(engine::Key::Alpha4)) time.timeScale += 1;
  if (input.GetKeyDown(engine::Key::R)) RestartFunction();
  if (input.GetKeyDown(engine::Key::Backspace))
    if (SaveManager* save = SaveManager::instance.get()) save->DeleteSaveData();
  if (input.GetKeyDown(engine::Key::W)) SetHasWon(true);
  if (input.GetKeyDown(engine::Key::K)) keysOwned = 3;
  const GameHooks& hooks = Hooks();
  if (input.GetKeyDown(engine::Key::M)) {
    currency += 1e12f;
    if (hooks.refreshMoneyText) hooks.refreshMoneyText();
  }
  // Tests for a held key, unlike the others, so one gem is added and reported in every frame while
  // it is down.
  if (input.GetKey(engine::Key::Q)) {
    SetGems(gems + 1);
    if (hooks.refreshGemText) hooks.refreshGemText();
    if (hooks.trackGemCollected) hooks.trackGemCollected();
  }
}

void GameManager::UpdateFrameTimeOverlay() {
  if (!isShowingFPS) {
    // The label is hidden and kept, so showing it again reuses the same objects.
    if (_frameTimeText) _frameTimeText->gameObject().SetActive(false);
    return;
  }
  if (!_frameTimeText) {
    // Built on first use as a child of the manager, so it survives scene loads with it.
    engine::GameObject& overlay = world().CreateObject("Frame Time Overlay", &transform());
    auto& canvas = overlay.AddComponent<engine::Canvas>();
    // Canvas units are screen pixels, drawn over every other canvas.
    canvas.uiScaleMode = engine::Canvas::ScaleMode::ConstantPixelSize;
    canvas.sortingOrder = 32767;
    engine::GameObject& label = world().CreateObject("Frame Time", &overlay.transform());
    label.AddComponent<engine::RectTransform>().Stretch();
    auto& text = label.AddComponent<engine::Text>();
    text.alignment = engine::TextAnchor::UpperCenter;
    text.color = engine::Color::Black();
    _frameTimeText = text;
  }
  engine::Text& text = *_frameTimeText;
  text.gameObject().SetActive(true);
  // Two percent of the screen height in whole pixels, recomputed each frame to follow a resolution
  // change: 1920 gives 3840 / 100 = 38.
  text.fontSize = static_cast<float>(world().Module<engine::Screen>().height() * 2 / 100);
  char line[64];
  // Rounds to a tenth of a millisecond: 0.01667 seconds becomes 16.7 ms and is shown as 60 fps.
  // The branch for zero avoids dividing by it.
  const double ms = std::round(static_cast<double>(deltaTime) * 1000.0 * 10.0) / 10.0;
  if (deltaTime > 0)
    std::snprintf(line, sizeof line, "%.1f ms (%.0f fps )", ms,
                  std::round(1.0 / static_cast<double>(deltaTime)));
  else
    std::snprintf(line, sizeof line, "%.1f ms (Infinity fps )", ms);
  text.text = line;
}

}  // namespace deckrunner
