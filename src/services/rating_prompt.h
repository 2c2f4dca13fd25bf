#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace deckrunner {

// Asks engaged players to rate the game, once per scene load: from level rating_first_level on,
// at least 30 seconds into the session and after the last full-screen ad, never after they rated,
// and only with a connection. Accepting opens the platform's review dialog; declining postpones
// the prompt by ratingLevelDelay levels.
class StoreRatingController : public engine::Component {
 public:
  static constexpr float kQuietSeconds = 30;

  engine::Ref<engine::GameObject> ratingcanvas;

  void AcceptRatingButton();
  void DeclineRatingButton();
  bool IsShown() const;
  // A review request or launch is under way.
  bool reviewing() const { return _reviewing; }
  bool checked() const { return _checked; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine CheckPrompt();
  void Close();

  bool _reviewing = false;
  bool _checked = false;
};

// The prompt on its own canvas in the scene being built.
StoreRatingController& SpawnRatingPrompt(engine::World& world);

}  // namespace deckrunner
