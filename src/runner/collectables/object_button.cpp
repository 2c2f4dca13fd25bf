#include <cmath>

#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/transform_tweens.h"
#include "runner/collectables/obstacle_controller.h"

namespace deckrunner {
namespace {

// Where the roll variant's button stands, along the course in its parent's units.
constexpr float kRollButtonZ = -0.75f;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

void ObjectButton::OnTriggerEnter(engine::Collider& other) {
  if (triggered || !other.gameObject().CompareTag("Card")) return;
  triggered = true;
  if (engine::GameObject* button = buttonTriggered.get()) {
    if (auto* renderer = button->GetComponent<engine::MeshRenderer>();
        renderer && buttonClickedMaterial)
      renderer->SetMaterial(0, buttonClickedMaterial);
    engine::DOLocalMove(button->transform(), buttonNewLocation, buttonMovingTime);
  }
  if (engine::GameObject* object = objectTriggered.get())
    engine::DOLocalMove(object->transform(), objectNewLocation, ObjectMovingTime);
  // A callback may register another; this press calls the ones registered before it.
  const std::vector<std::function<void()>> callbacks = _onTirigerEnter;
  for (const auto& callback : callbacks)
    if (callback) callback();
}

void ShredderVariant::Start() {
  SetShown(_connectionLine, false);
  const GameManager* game = GameManager::instance.get();
  if (!game || !game->obstacle_variation_roll_enabled) return;
  if (engine::GameObject* button = _btn.get()) {
    engine::Transform& t = button->transform();
    // A scale that is not a positive number would make the button vanish: it keeps its size.
    const float scale = game->obstacle_variation_roll_btn_scale;
    if (std::isfinite(scale) && scale > 0) t.SetLocalScale(t.localScale() * scale);
    engine::Vec3 position = t.localPosition();
    position.z = kRollButtonZ;
    t.SetLocalPosition(position);
  }
  SetShown(_btnText, false);
  SetShown(_connectionLine, true);
  if (ObjectButton* button = GetComponent<ObjectButton>())
    button->_onTirigerEnter.emplace_back([line = _connectionLine] { SetShown(line, false); });
}

}  // namespace deckrunner
