#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/sdl/gpu_cache.h"

namespace engine {

class MeshRenderer;

// The opaque surfaces of meshes that stay where they are, merged per material and per patch of
// the ground into one vertex buffer in world space: the scenery costs a few draw calls instead of
// one per object, and the software renderer checks its state once per batch. Big meshes (the
// ground of a whole course) are cut along the patches, so the parts out of view are left out. A
// renderer joins once it has kept its place, mesh and materials for a few frames; its patch is
// built again when one of its renderers moves, changes, comes or goes, and from then on draws on
// its own until it has kept still again. Surfaces that dissolve (their shader reads the mesh's own
// coordinates) and see-through ones are never merged.
class StaticBatches {
 public:
  explicit StaticBatches(GpuCache& cache) : cache_(cache) {}
  StaticBatches(const StaticBatches&) = delete;
  StaticBatches& operator=(const StaticBatches&) = delete;
  ~StaticBatches();

  // Looks at this frame's renderers (the world's list, in its order); call once a frame, before
  // drawing with any camera.
  void Update(const std::vector<MeshRenderer*>& renderers);
  // Whether submesh `submesh` of renderers[index] (the list given to Update) is drawn by a batch.
  bool Batched(std::size_t index, std::size_t submesh) const {
    const Record* r = index < recordOf_.size() ? recordOf_[index] : nullptr;
    return r && submesh < 32 && (r->batched >> submesh & 1u);
  }

  struct Batch {
    GpuMesh gpu;  // one submesh, in world space, with its world box as bounds
    MaterialPtr material;
    // Boxes around each merged mesh, in world space: a camera inside one may see inner sides.
    std::vector<std::pair<Vec3, Vec3>> memberBoxes;
    // The centres of the merged meshes, to place the batch in a front-to-back order.
    std::vector<Vec3> centres;
    int members = 0;
  };
  // Every batch, patch by patch in a fixed order.
  template <class Visit>
  void ForEach(Visit visit) const {
    for (const auto& [key, patch] : patches_)
      for (const auto& batch : patch.batches) visit(*batch);
  }
  // Patches built again since the renderer started (a scene that keeps still builds none).
  std::uint64_t rebuilds() const { return rebuilds_; }

 private:
  using PatchKey = std::pair<int, int>;
  struct Record {
    Mat4 model;
    MeshPtr mesh;
    std::uint64_t meshVersion = 0;
    std::vector<MaterialPtr> materials;
    // Submeshes that may be merged (opaque, no dissolve), one bit each.
    std::uint32_t mergeable = 0;
    // Submeshes a batch draws now.
    std::uint32_t batched = 0;
    int still = 0;
    bool joined = false;
    // Too big to merge, or placed at no finite point: not tried again until it changes.
    bool refused = false;
    // A big mesh is cut along the patches its triangles lie in; a small one goes whole into the
    // patch of its centre.
    bool big = false;
    std::vector<PatchKey> patches;
    std::size_t index = 0;
    std::uint64_t seen = 0;
  };
  struct Patch {
    std::vector<std::unique_ptr<Batch>> batches;
    bool dirty = false;
  };
  void Leave(Record& record);
  // Puts a renderer that kept still in its patches; false when it cannot be merged.
  bool Join(Record& record);
  void Rebuild(const PatchKey& key, Patch& patch, std::vector<Record*>& members);

  GpuCache& cache_;
  std::unordered_map<const MeshRenderer*, Record> records_;
  std::vector<const Record*> recordOf_;
  std::map<PatchKey, Patch> patches_;
  std::uint64_t frame_ = 0;
  std::uint64_t rebuilds_ = 0;
};

}  // namespace engine
