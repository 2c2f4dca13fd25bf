/*
 * Builds the map of named templates that scenery is made from, and the flat ground slab shared by
 * the themes. MakeDecorationLibrary makes the meshes once and hands them to one theme function
 * after another; all write into the same map, so a name used twice would keep the later entry.
 */
#include "runner/environment/decoration_library.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "runner/environment/decoration_sets.h"

namespace deckrunner {
namespace {

// Wide and long enough to reach the fog on every side of the longest course.
constexpr engine::Vec3 kBackdropSize{260, 0.2f, 800};
constexpr float kBackdropCentreZ = 320;

}  // namespace

ObjectTemplate GroundBackdrop(const DecorationMeshes& meshes, const std::string& name,
                              engine::Color colour, float top) {
  engine::MaterialPtr material = Paint(name, colour);
  engine::MeshPtr box = meshes.box;
  // Captured by value, because the template can run after the caller's meshes and name are gone.
  return [name, material, box, top](engine::World& world,
                                    engine::Transform* parent) -> engine::GameObject& {
    engine::GameObject& root = world.CreateObject(name, parent);
    // The centre lies half a thickness below the top: a top of -0.3 gives -0.4. In z the slab runs
    // from -80 to 720.
    AddPart(world, root.transform(), "Surface", box, material,
            {{0, top - kBackdropSize.y / 2, kBackdropCentreZ}, kBackdropSize});
    return root;
  };
}

DecorationLibrary MakeDecorationLibrary() {
  const DecorationMeshes meshes = DecorationMeshes::Make();
  DecorationLibrary library;
  AddCityDecorations(library, meshes);
  AddCloudDecorations(library, meshes);
  AddForestDecorations(library, meshes);
  AddSeaDecorations(library, meshes);
  AddLavaDecorations(library, meshes);
  AddDesertDecorations(library, meshes);
  AddBambooDecorations(library, meshes);
  AddSnowDecorations(library, meshes);
  return library;
}

}  // namespace deckrunner
