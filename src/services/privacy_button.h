#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
class PrivacyService;
class Transform;
class World;
}  // namespace engine

namespace deckrunner {

// Opens the privacy service's settings screen. Every time it is enabled it shows itself where
// data-protection rules apply (the service says so, or the preference "Use_GDPR" is 1 from an
// earlier start) and hides otherwise; it hides its face rather than its object, so it is judged
// again each time its screen shows.
class GDPRButton : public engine::Component {
 public:
  engine::Ref<engine::GameObject> face;

  bool Visible() const;
  void OnEnable() override;
};

// The game's own privacy settings screen of the local privacy service: it shows when the
// service is asked for its settings screen and closes with its button.
class PrivacySettingsScreen : public engine::Component {
 public:
  engine::Ref<engine::GameObject> panel;

  void Awake() override;
  void OnDestroy() override;
  void Close();

 private:
  engine::PrivacyService* _service = nullptr;
  engine::Event<>::Id _listener = 0;
};

// The button at `centre` of `parent`, and the settings screen on its own canvas.
GDPRButton& SpawnPrivacyButton(engine::World& world, engine::Transform& parent,
                               engine::Vec2 centre);

}  // namespace deckrunner
