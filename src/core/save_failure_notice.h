#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace deckrunner {

// A short line over everything at the top of the screen telling the player that the progress
// could not be saved. It shows for a few seconds of real time after every failed save and goes
// at once when a save succeeds. It takes no taps.
class SaveFailureNotice : public engine::Component {
 public:
  static constexpr const char* kText = "Progress could not be saved";
  static constexpr float kShownSeconds = 4;

  // Builds the notice, hidden, on its own canvas under `parent`.
  static SaveFailureNotice& Spawn(engine::World& world, engine::Transform& parent);

  void Show();
  void Hide();
  bool shown() const;

  void Update() override;

 private:
  engine::Ref<engine::GameObject> _panel;
  float _remaining = 0;
};

}  // namespace deckrunner
