#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/scene_load.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace deckrunner {

// The start-up loading screen. It fills its bar while the remote variables get ready and the
// start-up decision applies them (at most 5 seconds), loads the runner scene of the layout the game
// state plays (GameManager::ui_re_design) in the background and holds it back
// until the app-open ads say the wait may end (onTimeOutOverriden) or the time-out
// "I_APP_OPEN_ADS_LOAD_TIMEOUT" has passed, so that a first ad can show over this screen.
class SceneLoader : public engine::Component {
 public:
  // Longest wait for the remote variables, in seconds.
  static constexpr double kRemoteVariablesWait = 5.0;
  // A background load reports 0.9 once the scene is ready to replace the current one.
  static constexpr float kLoadReady = 0.9f;

  std::string sceneNameToLoadNewUi;
  std::string sceneNameToLoadOldUi;
  std::string _loadingConfigText;
  std::string _loadingLevelText;
  engine::Ref<engine::Text> _loadingText;
  // Progress bar, 0 to 1.
  engine::Ref<engine::Slider> loadingSlider;
  // Raised once, just before the held-back scene is let through.
  engine::Event<> onLoadingScreenEnded;
  // Raised by the app-open ads when the screen need not wait for the time-out.
  engine::Event<> onTimeOutOverriden;

  // Starts loading the scene in the background, with its activation allowed or held back, and
  // moves the bar with the load until the scene is ready (or the load failed).
  engine::Routine LoadLevel(std::string sceneName, bool allowActivation);
  void SetOverrideTimeout();

  bool isTimeOutOverriden() const { return _isTimeOutOverriden; }
  float timer() const { return _timer; }
  const std::shared_ptr<engine::SceneLoadOperation>& loadSceneOp() const { return _loadSceneOp; }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 protected:
  void SetBar(float value);
  float Bar() const;
  void SetLabel(const std::string& text);

 private:
  engine::Routine Loading();

  bool _isTimeOutOverriden = false;
  float _timer = 0;
  std::shared_ptr<engine::SceneLoadOperation> _loadSceneOp;
  engine::Event<>::Id _overrideListener = 0;
};

}  // namespace deckrunner
