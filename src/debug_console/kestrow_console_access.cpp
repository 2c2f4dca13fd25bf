/*
 * Applies the developer's settings to the running scene. A caller gets the component from
 * ConsoleAccess, which spawns it on first use, then sets its public fields and calls the matching
 * method, which passes them on to the game's managers. The camera works by frame instead: Start
 * records the scene's pose, and LateUpdate then applies the free or the recorded pose. Managers
 * are looked up at each call, and when one is absent its step is skipped or the method returns
 * false.
 */
#include "debug_console/kestrow_console_access.h"

#include <cmath>

#include "core/game_hooks.h"
#include "core/game_manager.h"
#include "core/save_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/input/screen.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "presentation/main_canvas.h"
#include "runner/camera/camera_holder.h"
#include "runner/card/card_controller.h"
#include "runner/course/course_content.h"
#include "runner/environment/environment_controller.h"
#include "runner/gates/gate_controller.h"
#include "runner/gates/level_manager.h"

namespace deckrunner {

engine::Ref<KestrowConsoleAccess> KestrowConsoleAccess::instance;

void KestrowConsoleAccess::Awake() {
  instance = *this;
}

// Clears the shared reference only while it still points here, so destroying an older console does
// not drop a newer one that has taken its place in Awake.
void KestrowConsoleAccess::OnDestroy() {
  if (instance.get() == this) instance = {};
}

// Without a main camera nothing is recorded and _captured stays false, which keeps LateUpdate from
// ever writing an unrecorded pose.
void KestrowConsoleAccess::Start() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::Transform& pose = camera->transform();
  _startingPosition = pose.localPosition();
  _startingEulerAngles = pose.localEulerAngles();
  // Halves go to the even neighbour, as the field is shown as a whole number.
  _startingFieldOfView = static_cast<int>(std::nearbyint(camera->fieldOfView));
  // The free camera begins at the scene's own view, so switching it on causes no jump. Camera
  // values set before Start runs are overwritten here.
  creativeCameraPosition = _startingPosition;
  creativeCameraEulerAngles = _startingEulerAngles;
  creativeFiledOfView = _startingFieldOfView;
  _captured = true;
}

void KestrowConsoleAccess::LateUpdate() {
  if (!_captured || !engine::Camera::main()) return;
  CameraHolder* rig = CameraHolder::instance.get();
  // With no rig to frame the view, one of the two poses is written on every call.
  if (!rig) {
    ApplyPose(isCreativeCamera);
    return;
  }
  const GameManager* game = GameManager::instance.get();
  if (isCreativeCamera)
    ApplyPose(true);
  else if (game && game->playingState == PlayingState::Idle && rig->isRecording)
    // Leaving the free camera puts the menu's view back; the rig frames every other state.
    ApplyPose(false);
  // Updated last because the branch above reads the old value to notice that the free camera was
  // just switched off. From the next call on the flag is false, so the recorded pose is put back
  // once and not held.
  rig->isRecording = isCreativeCamera;
}

// Uses the main camera without testing it, so the caller must have done so, as LateUpdate does.
void KestrowConsoleAccess::ApplyPose(bool creative) {
  engine::Camera* camera = engine::Camera::main();
  engine::Transform& pose = camera->transform();
  pose.SetLocalPosition(creative ? creativeCameraPosition : _startingPosition);
  pose.SetLocalEulerAngles(creative ? creativeCameraEulerAngles : _startingEulerAngles);
  camera->fieldOfView = static_cast<float>(creative ? creativeFiledOfView : _startingFieldOfView);
}

void KestrowConsoleAccess::SetSkyColor() {
  auto& settings = world().Module<engine::RenderSettings>();
  // The material is made once and reused, so later calls only recolour it. The skybox that was set
  // before is replaced, not repainted.
  if (!skyBox) skyBox = std::make_shared<engine::Material>("Developer Sky", "Skybox");
  skyBox->SetColor("_Top", upperSkyColor);
  skyBox->SetColor("_Bottom", bottomSkyColor);
  settings.skybox = skyBox;
  settings.fogColor = fogColor;
}

void KestrowConsoleAccess::SetPlatform() {
  if (EnvironmentController* environment = EnvironmentController::instance.get())
    if (environment->groundMaterial) environment->groundMaterial->color = platformColor;
}

void KestrowConsoleAccess::SetGates() {
  // The level's colours are stored before the gates refresh. The other way round, value gates
  // would redraw with the old ones.
  if (LevelManager* level = LevelManager::instance.get()) {
    level->goodGateColor = goodGateColor;
    level->badGateColor = badGateColor;
  }
  // Value gates take their door colour from the level's colours; colour and upgrade gates keep
  // their own look.
  for (GateController* gate : world().FindObjectsOfType<GateController>(true))
    gate->UpdateTextValues();
}

void KestrowConsoleAccess::SetEnvironmentTheme() {
  if (GameManager* game = GameManager::instance.get())
    game->automaticEnvironmentChange = automaticEnvironmentChange;
  if (EnvironmentController* environment = EnvironmentController::instance.get()) {
    // SpawnEnvironment takes no argument, so the chosen theme has to be in the field before the
    // call.
    environment->environmentType = environmentType;
    environment->SpawnEnvironment();
  }
}

bool KestrowConsoleAccess::UpgradeCard() {
  CardController* card = CardController::instance.get();
  if (!card) return false;
  card->UpgradeCardLevel();
  return true;
}

bool KestrowConsoleAccess::DowngradeCard() {
  CardController* card = CardController::instance.get();
  if (!card) return false;
  card->DowngradeCardLevel();
  return true;
}

void KestrowConsoleAccess::IncreaseMoney() {
  GameManager* game = GameManager::instance.get();
  if (!game) return;
  // With 250 in hand and the default of 1000 to add, 1250 is passed on. The money display is then
  // refreshed through the canvas if there is one, otherwise through the hook if that is set.
  game->SetCurrency(game->Currency() + static_cast<float>(moneyToAdd));
  if (MainCanvas* canvas = MainCanvas::instance.get())
    canvas->CurrencyTextAnimation();
  else if (const auto& refresh = Hooks().refreshMoneyText)
    refresh();
}

void KestrowConsoleAccess::SetGameSpeed() {
  world().time().timeScale = gameSpeed;
}

void KestrowConsoleAccess::NewSaveAfterRelaunch() {
  if (SaveManager* save = SaveManager::instance.get()) save->DeleteSaveData();
}

void KestrowConsoleAccess::ResetLevel() {
  if (GameManager* game = GameManager::instance.get()) game->RestartFunction();
}

bool KestrowConsoleAccess::SpawnCourse(int number) {
  CardController* card = CardController::instance.get();
  if (!card) return false;
  // The recorded courses are the authored ones: the first courses, then the fixed presets.
  std::vector<ObjectTemplate> recordings = card->firstCourses;
  // `recordings` is a copy, so appending leaves the card's own lists as they were. With three
  // first courses and two presets, number 4 reaches index 3, the first preset.
  recordings.insert(recordings.end(), card->_customLevelsPresets.begin(),
                    card->_customLevelsPresets.end());
  // The range tests come before the indexing and rely on short-circuiting: 0 would otherwise turn
  // into a huge index. An empty entry in the list is refused as well.
  if (number < 1 || number > 5 || static_cast<std::size_t>(number) > recordings.size() ||
      !recordings[static_cast<std::size_t>(number - 1)])
    return false;
  card->LoadRecordingCourse(recordings[static_cast<std::size_t>(number - 1)]);
  // Runs after the course is loaded and destroys whatever the tag search finds at that moment.
  for (engine::GameObject* road : world().FindObjectsWithTag(kPathRoadTag)) world().Destroy(*road);
  if (GameManager* game = GameManager::instance.get()) game->curve_courses = false;
  return true;
}

void KestrowConsoleAccess::TriggerUI() {
  for (std::size_t i = 0; i < scenePanels.size(); ++i) {
    engine::GameObject* panel = scenePanels[i].get();
    if (!panel) continue;
    // The position in the list decides which flag applies: 0 follows currencyPanel, 1
    // settingsPanel and everything from 2 on playingPanel.
    const bool shown = i == 0 ? currencyPanel : i == 1 ? settingsPanel : playingPanel;
    // Hiding by a zero scale leaves the object's active state alone. Showing sets the scale to 1,
    // whatever it was before.
    const float scale = shown ? 1.0f : 0.0f;
    panel->transform().SetLocalScale({scale, scale, scale});
  }
}

void KestrowConsoleAccess::SwitchScreenOrientation() {
  auto& screen = world().Module<engine::Screen>();
  landscape = !landscape;
  // Sorting the sides makes the result depend on the flag alone and not on the present shape. A
  // 1080 by 1920 screen becomes 1920 by 1080 on the first call and goes back on the second.
  const int longSide = std::max(screen.width(), screen.height());
  const int shortSide = std::min(screen.width(), screen.height());
  if (landscape)
    screen.SetResolution(longSide, shortSide);
  else
    screen.SetResolution(shortSide, longSide);
}

bool KestrowConsoleAccess::OpenPack() {
  const auto& open = Hooks().openSpecialPack;
  // An unset hook gives false before any call is made; otherwise the hook's own answer is
  // returned.
  return open && open(static_cast<int>(packCardType), cardsInPack, maxCardLevel);
}

namespace {

// Searches depth first and returns the first match, so a child's whole subtree is tried before its
// next sibling. The parent itself is not tested, and null means no descendant has the name.
engine::GameObject* FindDescendant(engine::Transform& parent, std::string_view name) {
  for (engine::GameObject* child : parent.children()) {
    if (child->name == name) return child;
    if (engine::GameObject* found = FindDescendant(child->transform(), name)) return found;
  }
  return nullptr;
}

}  // namespace

KestrowConsoleAccess& ConsoleAccess(engine::World& world) {
  // An existing console is returned as it is, so the panels below are collected only when one is
  // created. If there was no canvas at that time the list stays empty and TriggerUI changes
  // nothing.
  if (KestrowConsoleAccess* existing = KestrowConsoleAccess::instance.get()) return *existing;
  engine::World::SpawnScope scope(world);
  auto& console = world.CreateObject("Developer Console").AddComponent<KestrowConsoleAccess>();
  if (MainCanvas* canvas = MainCanvas::instance.get()) {
    console.scenePanels.push_back(canvas->currencyPanel);
    engine::GameObject* settings = FindDescendant(canvas->transform(), "Settings Button");
    // An empty reference keeps slot 1 occupied when the button is not found. Without it the gems
    // panel would move from slot 2 to slot 1 and follow the settings switch.
    console.scenePanels.push_back(settings ? engine::Ref<engine::GameObject>(*settings)
                                           : engine::Ref<engine::GameObject>());
    console.scenePanels.push_back(canvas->gemsPanel);
    // Comes last, so leaving it out shifts no other panel.
    if (engine::GameObject* restart = FindDescendant(canvas->transform(), "Restart Button"))
      console.scenePanels.push_back(*restart);
  }
  return console;
}

}  // namespace deckrunner
