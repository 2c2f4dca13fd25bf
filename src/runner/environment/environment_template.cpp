/*
 * Packs the building of the scenery root into a template that can be run later. Each run creates
 * the root with its controller and two holders, hands the controller its themes and road
 * materials, and sets the world's fog.
 */
#include "runner/environment/environment_template.h"

#include "platform/core/world.h"
#include "platform/render/render_settings.h"
#include "runner/environment/environment_content.h"
#include "runner/environment/environment_controller.h"

namespace deckrunner {
namespace {

engine::MaterialPtr OrPlain(engine::MaterialPtr material, const char* name, engine::Color colour) {
  if (material) return material;
  auto plain = std::make_shared<engine::Material>(name, "Standard");
  plain->color = colour;
  return plain;
}

}  // namespace

ObjectTemplate EnvironmentTemplate(std::shared_ptr<const EnvironmentContent> content,
                                   engine::MaterialPtr groundMaterial,
                                   engine::MaterialPtr groundFrameMaterial) {
  // Captured by value, so the content and materials live as long as the template does. `content`
  // must not be null, as a run dereferences it unchecked.
  return [content, groundMaterial, groundFrameMaterial](
             engine::World& world, engine::Transform* parent) -> engine::GameObject& {
    engine::World::SpawnScope scope(world);
    engine::GameObject& root = world.CreateObject("Environment", parent);
    auto& controller = root.AddComponent<EnvironmentController>();
    controller.environments = content->environments;
    // The fallback is made inside the run: without a material handed in, each placement gets a
    // plain one of its own instead of sharing one.
    controller.groundMaterial = OrPlain(groundMaterial, "Ground", kResetGroundColor);
    controller.groundFrameMaterial =
        OrPlain(groundFrameMaterial, "Ground Frame", kResetGroundFrameColor);
    controller.environmentHolder = world.CreateObject("Environment Holder", &root.transform());
    controller.backdropHolder = world.CreateObject("Environment Backdrop", &root.transform());

    auto& settings = world.Module<engine::RenderSettings>();
    settings.fog = true;
    settings.fogMode = engine::RenderSettings::FogMode::Linear;
    settings.fogStartDistance = content->fogStartDistance;
    settings.fogEndDistance = content->fogEndDistance;
    return root;
  };
}

}  // namespace deckrunner
