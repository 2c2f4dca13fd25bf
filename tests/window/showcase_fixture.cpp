/*
 * Runs the showcase in a real window, loads the screenshot it saved and works out where the
 * scene's contents landed in it. The world has to outlive the run, because positions are read from
 * its camera, transforms and rectangles afterwards. Coordinates with y pointing up are turned into
 * image rows counted from the top.
 */
#include "showcase_fixture.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/showcase_scene.h"
#include "platform/ui/rect_transform.h"

namespace window_test {
namespace {

// Subtracting from the height flips the y axis: in a picture 960 high, a screen y of 700 becomes
// row 260.
Spot Project(const engine::Camera& camera, engine::Vec3 world, int height) {
  engine::Vec3 s = camera.WorldToScreenPoint(world);
  return {static_cast<int>(std::lround(s.x)), height - static_cast<int>(std::lround(s.y))};
}

}  // namespace

ShowcaseShot TakeShowcaseShot(int width, int height, long frames,
                              const std::filesystem::path& file) {
  ShowcaseShot shot;
  // Removes an earlier run's picture, so that a run which writes nothing cannot be judged by the
  // old file.
  std::filesystem::remove(file);
  engine::World world;
  engine::BuildShowcaseScene(world);
  engine::RunOptions options;
  options.windowWidth = width;
  options.windowHeight = height;
  options.maxFrames = frames;
  options.screenshot = file;
  shot.exitCode = engine::MakeWindowBackend()->Run(world, options);
  std::string error;
  if (!shot.picture.Load(file, error)) ADD_FAILURE() << error;

  const engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    ADD_FAILURE() << "the showcase has no main camera";
    return shot;
  }
  // The map is keyed by name, so of several objects with the same name the last one visited stays.
  for (engine::MeshRenderer* r : world.FindObjectsOfType<engine::MeshRenderer>())
    shot.objects[r->gameObject().name] =
        Project(*camera, r->transform().position(), shot.picture.height);
  if (engine::GameObject* label = world.Find("Label 3D"))
    shot.objects["Label 3D"] = Project(*camera, label->transform().position(), shot.picture.height);
  if (engine::GameObject* particles = world.Find("Particles"))
    shot.objects["Particles"] =
        Project(*camera, particles->transform().position(), shot.picture.height);
  if (engine::GameObject* card = world.Find("Card")) {
    const auto* renderer = card->GetComponent<engine::MeshRenderer>();
    const engine::Mesh& mesh = *renderer->mesh;
    for (int s = 0; s < mesh.submeshCount(); ++s) {
      engine::Vec3 sum;
      const auto& indices = mesh.submeshes[static_cast<std::size_t>(s)];
      for (auto i : indices) sum += mesh.vertices[i];
      // Skipping an empty submesh avoids dividing by zero; its number is then absent from the map.
      if (indices.empty()) continue;
      engine::Vec3 centre = sum / static_cast<float>(indices.size());
      shot.cardSlots[s] =
          Project(*camera, card->transform().TransformPoint(centre), shot.picture.height);
    }
  }
  for (engine::RectTransform* r : world.FindObjectsOfType<engine::RectTransform>()) {
    engine::Rect s = r->ScreenRect();
    // The rectangle's upper edge, y plus height, becomes the smaller row: y 100 and height 50 in a
    // 960 picture give rows 810 to 860.
    shot.elements[r->gameObject().name] = {
        static_cast<int>(std::lround(s.x)),
        shot.picture.height - static_cast<int>(std::lround(s.y + s.height)),
        static_cast<int>(std::lround(s.x + s.width)),
        shot.picture.height - static_cast<int>(std::lround(s.y))};
  }
  return shot;
}

}  // namespace window_test
