#pragma once

#include <vector>

#include "cards/card_enums.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/material.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace deckrunner {

// The developer's tools for tuning and recording: a free camera, recolouring of sky, platform and
// gates, the environment theme, the runner card up and down, money, game speed, a fresh save,
// restart, recorded courses, hiding parts of the interface, the screen orientation and opening a
// chosen pack. The settings are edited on the developer panel or by a script's console actions,
// which then run the matching action. Not part of normal play: it exists with --dev or once a
// console action asks for it.
class KestrowConsoleAccess : public engine::Component {
 public:
  static engine::Ref<KestrowConsoleAccess> instance;

  bool isCreativeCamera = false;
  int creativeFiledOfView = 60;
  engine::Vec3 creativeCameraPosition;
  engine::Vec3 creativeCameraEulerAngles;
  engine::Color upperSkyColor = engine::Color::FromRgb(0x5a8ee8);
  engine::Color bottomSkyColor = engine::Color::FromRgb(0xf0d9c0);
  engine::Color fogColor = engine::Color::FromRgb(0xc8d6ee);
  engine::MaterialPtr skyBox;
  engine::Color platformColor = engine::Color::FromRgb(0x4a4f5c);
  engine::Color goodGateColor = engine::Color::FromRgb(0x35c46a, 0.7f);
  engine::Color badGateColor = engine::Color::FromRgb(0xf2605a, 0.7f);
  bool automaticEnvironmentChange = true;
  EnvironmentType environmentType = EnvironmentType::Buildings;
  int moneyToAdd = 1000;
  float gameSpeed = 1;
  // 0 the money panel, 1 the settings panel, 2 and later the play panels.
  std::vector<engine::Ref<engine::GameObject>> scenePanels;
  bool currencyPanel = true;
  bool settingsPanel = true;
  bool playingPanel = true;
  PackCardType packCardType = PackCardType::Any;
  int cardsInPack = 3;
  int maxCardLevel = 5;
  // Portrait unless switched to landscape (left).
  bool landscape = false;

  void SetSkyColor();
  void SetPlatform();
  void SetGates();
  void SetEnvironmentTheme();
  // Both act on the runner card; false when there is none.
  bool UpgradeCard();
  bool DowngradeCard();
  void IncreaseMoney();
  void SetGameSpeed();
  void NewSaveAfterRelaunch();
  void ResetLevel();
  // Recorded course 1 to 5; false when the scene has no such course.
  bool SpawnCourse(int number);
  void TriggerUI();
  void SwitchScreenOrientation();
  // False when no pack screen can open one.
  bool OpenPack();

  engine::Vec3 startingCameraPosition() const { return _startingPosition; }
  bool capturedCamera() const { return _captured; }

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void ApplyPose(bool creative);

  bool _captured = false;
  engine::Vec3 _startingPosition;
  engine::Vec3 _startingEulerAngles;
  int _startingFieldOfView = 60;
};

// The console of the scene on show, spawned when missing, with the runner scene's panels.
KestrowConsoleAccess& ConsoleAccess(engine::World& world);

}  // namespace deckrunner
