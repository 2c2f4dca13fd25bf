#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/path/path_creator.h"
#include "platform/render/mesh.h"

namespace engine {

// Keeps the mesh of its object's MeshRenderer a road along a path (see BuildRoadMesh for its
// shape and submeshes; the renderer's material slots 0, 1 and 2 colour the surface, the underside
// and the sides). It rebuilds on its first frame and after the path or the road settings change,
// checked every frame; TriggerUpdate rebuilds at once. A renderer is added when the object has
// none. Without a path (none given, or its object destroyed) the last road built stays.
class RoadMeshCreator : public Component {
 public:
  // The path to follow; the PathCreator of this object when empty.
  Ref<PathCreator> pathCreator;
  float roadWidth = 1.0f;
  float thickness = 0.15f;
  float textureTiling = 1.0f;

  // Rebuilds the road now. Also needed after moving the path's object relative to this one, which
  // the per-frame check does not watch.
  void TriggerUpdate();
  // The last mesh built, or nullptr before the first build.
  const MeshPtr& mesh() const { return mesh_; }

  void Start() override;
  void LateUpdate() override;

 private:
  PathCreator* Source() const;
  bool Changed() const;

  MeshPtr mesh_;
  Ref<PathCreator> builtFrom_;
  std::uint64_t builtVersion_ = 0;
  float builtSpacing_ = 0;
  float builtWidth_ = 0;
  float builtThickness_ = 0;
  float builtTiling_ = 0;
};

}  // namespace engine
