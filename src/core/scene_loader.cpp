#include "core/scene_loader.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/preference_keys.h"
#include "core/remote_variables.h"
#include "core/varfold.h"
#include "platform/core/world.h"
#include "platform/services/services.h"
#include "platform/storage/player_prefs.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"

namespace deckrunner {

void SceneLoader::OnEnable() {
  _overrideListener = onTimeOutOverriden.Add([this] { SetOverrideTimeout(); });
}

void SceneLoader::OnDisable() {
  onTimeOutOverriden.Remove(_overrideListener);
  _overrideListener = 0;
}

void SceneLoader::SetOverrideTimeout() {
  _isTimeOutOverriden = true;
}

void SceneLoader::Start() {
  if (!engine::PlayerPrefs::HasKey(PrefKeys::kUseGdpr))
    engine::PlayerPrefs::SetInt(PrefKeys::kUseGdpr,
                                engine::Services::Privacy().IsGdprRegion() ? 1 : 0);
  StartRoutine(Loading());
}

void SceneLoader::Update() {
  _timer += world().time().unscaledDeltaTime;
}

namespace {

// The remote variables have arrived and the start-up decision has put them into the game state.
bool SettingsDecided() {
  const Varfold* varfold = Varfold::instance.get();
  return engine::Services::RemoteVariables().IsInitialized() &&
         (!varfold || varfold->hasInitialized);
}

// The layout comes from the game state, where restarts read it too, so that every runner scene of
// the session has the same one: a remote value that arrives after the start-up decision is not
// applied here either.
bool RedesignedLayout() {
  const GameManager* game = GameManager::instance.get();
  return game && game->ui_re_design;
}

}  // namespace

engine::Routine SceneLoader::Loading() {
  SetLabel(_loadingConfigText);
  const double start = world().time().unscaledTime;
  while (world().time().unscaledTime - start < kRemoteVariablesWait && !SettingsDecided()) {
    SetBar(Bar() + (kLoadReady - Bar()) * std::clamp(world().time().deltaTime, 0.0f, 1.0f));
    co_await engine::NextFrame{};
  }

  SetBar(0);
  SetLabel(_loadingLevelText);
  co_await LoadLevel(RedesignedLayout() ? sceneNameToLoadNewUi : sceneNameToLoadOldUi, false);

  while (_timer < static_cast<float>(DVR::APP_OPEN_ADS_LOAD_TIMEOUT()) && !_isTimeOutOverriden)
    co_await engine::NextFrame{};
  onLoadingScreenEnded.Invoke();
  if (!_loadSceneOp) co_return;
  _loadSceneOp->allowSceneActivation = true;
  while (!_loadSceneOp->isDone) co_await engine::NextFrame{};
}

engine::Routine SceneLoader::LoadLevel(std::string sceneName, bool allowActivation) {
  _loadSceneOp = world().LoadSceneAsync(sceneName);
  _loadSceneOp->allowSceneActivation = allowActivation;
  // A scene that does not exist is done at once without progress (the world logs it).
  while (!_loadSceneOp->isDone && _loadSceneOp->progress < kLoadReady) {
    SetBar(std::clamp(_loadSceneOp->progress / kLoadReady, 0.0f, 1.0f));
    co_await engine::NextFrame{};
  }
}

void SceneLoader::SetBar(float value) {
  if (loadingSlider) loadingSlider->SetValue(value);
}

float SceneLoader::Bar() const {
  return loadingSlider ? loadingSlider->value() : 0.0f;
}

void SceneLoader::SetLabel(const std::string& text) {
  if (_loadingText) _loadingText->SetText(text);
}

}  // namespace deckrunner
