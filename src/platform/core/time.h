#pragma once

namespace engine {

// Frame clock of a world. Scaled values follow timeScale; unscaled ones follow the wall clock of
// the backend (a fixed frame time when headless).
struct Time {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  double time = 0;
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;
  double timeSinceLevelLoad = 0;
  double fixedTime = 0;
  long frameCount = 0;
  // True while FixedUpdate and the physics step run, where deltaTime reads as fixedDeltaTime.
  bool inFixedStep = false;
};

}  // namespace engine
