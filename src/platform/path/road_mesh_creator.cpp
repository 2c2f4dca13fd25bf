/*
 * Rebuilds a road mesh when the path or a road setting differs from the values noted at the last
 * build, and hands it to the object's renderer. Start and LateUpdate both go through Changed, and
 * TriggerUpdate notes the new values as it builds.
 */
#include "platform/path/road_mesh_creator.h"

#include "platform/core/game_object.h"
#include "platform/path/road_mesh.h"
#include "platform/render/mesh_renderer.h"

namespace engine {

// A linked path wins; otherwise the lookup falls back to this object's own, on every call.
PathCreator* RoadMeshCreator::Source() const {
  if (PathCreator* linked = pathCreator.get()) return linked;
  return GetComponent<PathCreator>();
}

bool RoadMeshCreator::Changed() const {
  const PathCreator* source = Source();
  if (!source) return false;
  // Before the first build builtFrom_ is empty, so any source found counts as a change.
  return source != builtFrom_.get() || source->bezierPath().version() != builtVersion_ ||
         source->vertexSpacing != builtSpacing_ || roadWidth != builtWidth_ ||
         thickness != builtThickness_ || textureTiling != builtTiling_;
}

void RoadMeshCreator::TriggerUpdate() {
  PathCreator* source = Source();
  if (!source) return;
  builtFrom_ = Ref<PathCreator>(source);
  builtVersion_ = source->bezierPath().version();
  builtSpacing_ = source->vertexSpacing;
  builtWidth_ = roadWidth;
  builtThickness_ = thickness;
  builtTiling_ = textureTiling;

  // On the same object both share one local space, so the cached local path serves without a
  // transform.
  if (&source->gameObject() == &gameObject()) {
    mesh_ = BuildRoadMesh(source->localPath(), roadWidth, thickness, textureTiling);
  } else {
    // The path's own space seen from this object.
    Mat4 toHere =
        transform().localToWorldMatrix().Inverse() * source->transform().localToWorldMatrix();
    VertexPath here(source->bezierPath().Transformed(toHere), source->vertexSpacing,
                    toHere.MultiplyVector(Vec3::Up()));
    mesh_ = BuildRoadMesh(here, roadWidth, thickness, textureTiling);
  }
  auto* renderer = GetComponent<MeshRenderer>();
  if (!renderer) renderer = &gameObject().AddComponent<MeshRenderer>();
  renderer->mesh = mesh_;
}

void RoadMeshCreator::Start() {
  if (!mesh_ || Changed()) TriggerUpdate();
}

void RoadMeshCreator::LateUpdate() {
  if (Changed()) TriggerUpdate();
}

}  // namespace engine
