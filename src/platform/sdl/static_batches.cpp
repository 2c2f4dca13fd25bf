/*
 * Merges opaque surfaces of renderers that keep still into shared world-space buffers, one set for
 * each patch of ground. Update compares every active renderer with its stored record, takes
 * changed or vanished ones out through Leave and lets those still long enough in through Join.
 * Both only mark patches dirty; the end of Update then rebuilds the dirty ones. A record's batched
 * bits tell which of its submeshes a batch now holds, and recordOf_ runs parallel to the renderer
 * list passed in.
 */
#include "platform/sdl/static_batches.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"

namespace engine {
namespace {

// Frames a renderer keeps still before it joins a batch: something that moves now and then is
// not merged and split again every time.
constexpr int kStillFrames = 10;
// Meshes with more vertices are cut along the patches; much bigger ones are left alone.
constexpr std::size_t kBigMesh = 1024;
// 262144 vertices; Join turns down anything larger.
constexpr std::size_t kMaxMergedVertices = 1 << 18;
// The side of a patch of ground, in world units: batches far outside the view are left out whole,
// and a mesh that moves rebuilds only its patch.
constexpr float kPatchSize = 16.0f;

// Returns one bit for each submesh that may be merged, for the first 32 at most: opaque,
// transparent, opaque gives binary 101. A missing material leaves its bit clear. The fade property
// counts by being present, not by its value. The renderer must have a mesh.
std::uint32_t Mergeable(const MeshRenderer& r) {
  static const std::string kFade = "_FadeAmount";
  const std::size_t slots =
      std::min({r.mesh->submeshes.size(), r.materials.size(), std::size_t{32}});
  std::uint32_t bits = 0;
  // Runs of layers shown as one picture are drawn slot by slot as the picture says.
  for (const MaterialPtr& m : r.materials)
    if (m && m->flattener) return 0;
  for (std::size_t s = 0; s < slots; ++s) {
    const Material* m = r.materials[s].get();
    if (m && !m->transparent && !m->HasProperty(kFade)) bits |= 1u << s;
  }
  return bits;
}

// Compares pointers, so a material edited in place still counts as the same; a change to its
// transparency is noticed through the mergeable bits instead.
bool SameMaterials(const std::vector<MaterialPtr>& a, const std::vector<MaterialPtr>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

float Determinant3(const Mat4& m) {
  return m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[2][1] * m.m[1][2]) -
         m.m[1][0] * (m.m[0][1] * m.m[2][2] - m.m[2][1] * m.m[0][2]) +
         m.m[2][0] * (m.m[0][1] * m.m[1][2] - m.m[1][1] * m.m[0][2]);
}

// The box around a box of object space once placed in the world.
std::pair<Vec3, Vec3> WorldBox(const Mat4& model, Vec3 lo, Vec3 hi) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  Vec3 low{inf, inf, inf}, high{-inf, -inf, -inf};
  // The three bits of c pick the low or high side on each axis, so c = 5 is high x, low y, high z.
  // All eight corners are needed because a turned box no longer lines up with the axes.
  for (int c = 0; c < 8; ++c) {
    const Vec3 p =
        model.MultiplyPoint({c & 1 ? hi.x : lo.x, c & 2 ? hi.y : lo.y, c & 4 ? hi.z : lo.z});
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  }
  return {low, high};
}

// The box around vertices[first...].
std::pair<Vec3, Vec3> BoxOf(const std::vector<MeshVertex>& vertices, std::size_t first) {
  // With no vertices to read, the box stays inside out at infinity; Rebuild calls this only after
  // making sure there are some.
  constexpr float inf = std::numeric_limits<float>::infinity();
  Vec3 low{inf, inf, inf}, high{-inf, -inf, -inf};
  for (std::size_t i = first; i < vertices.size(); ++i) {
    const float* p = vertices[i].position;
    low = {std::min(low.x, p[0]), std::min(low.y, p[1]), std::min(low.z, p[2])};
    high = {std::max(high.x, p[0]), std::max(high.y, p[1]), std::max(high.z, p[2])};
  }
  return {low, high};
}

// Rounds down, so that -1 falls in patch -1 and not together with +1 in patch 0. The clamp keeps
// the cast to int in range, but NaN would pass through it, which is why Join tests points with
// Finite first.
int PatchIndex(float v) {
  return static_cast<int>(std::floor(std::clamp(v / kPatchSize, -1e6f, 1e6f)));
}

// Height is ignored, so a patch is a column over the ground: {20, 5, -3} lies in patch {1, -1}.
std::pair<int, int> PatchOf(Vec3 p) {
  return {PatchIndex(p.x), PatchIndex(p.z)};
}

Vec3 Centroid(Vec3 a, Vec3 b, Vec3 c) {
  return (a + b + c) * (1.0f / 3.0f);
}

bool Finite(Vec3 p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

}  // namespace

StaticBatches::~StaticBatches() {
  for (auto& [key, patch] : patches_)
    for (auto& batch : patch.batches) ReleaseMeshBuffers(batch->gpu);
}

// Clears the batched bits at once and marks the patches dirty while their keys are still in the
// record; without that the old geometry would stay in their batches. Does nothing for a record
// that has not joined.
void StaticBatches::Leave(Record& record) {
  if (!record.joined) return;
  record.joined = false;
  record.batched = 0;
  for (const PatchKey& key : record.patches) patches_[key].dirty = true;
  record.patches.clear();
}

void StaticBatches::Update(const std::vector<MeshRenderer*>& renderers) {
  ++frame_;
  recordOf_.assign(renderers.size(), nullptr);
  for (std::size_t i = 0; i < renderers.size(); ++i) {
    const MeshRenderer* r = renderers[i];
    // A skipped renderer keeps its old seen number, so the sweep below drops its record. Switched
    // on again, it starts counting its still frames anew.
    if (!r->isActiveAndEnabled() || !r->mesh || r->materials.empty()) continue;
    auto [it, added] = records_.try_emplace(r);
    Record& record = it->second;
    record.seen = frame_;
    record.index = i;
    recordOf_[i] = &record;
    const Mat4& model = r->transform().localToWorldMatrix();
    const std::uint32_t mergeable = Mergeable(*r);
    // Another renderer at the address of one that is gone compares like a changed one.
    const bool same = !added && record.mesh == r->mesh && record.meshVersion == r->mesh->version &&
                      record.mergeable == mergeable &&
                      SameMaterials(record.materials, r->materials) &&
                      std::memcmp(&record.model, &model, sizeof model) == 0;
    // New records come through here as well. Any difference stores the new state and starts the
    // count again; refused is cleared too, as the changed mesh or place may now be accepted.
    if (!same) {
      Leave(record);
      record.model = model;
      record.mesh = r->mesh;
      record.meshVersion = r->mesh->version;
      record.materials = r->materials;
      record.mergeable = mergeable;
      record.still = 0;
      record.refused = false;
      continue;
    }
    // The counter is raised last in the condition, so only candidates count. After the frame that
    // stored the state, nine unchanged frames are passed over and the tenth goes on to Join.
    if (record.joined || record.refused || !record.mergeable || ++record.still < kStillFrames)
      continue;
    // A refusal holds until something changes, so the checks in Join are not repeated every frame.
    record.refused = !Join(record);
  }
  // Erases only records not seen this frame, so the pointers just put in recordOf_ do not point at
  // any of them.
  for (auto it = records_.begin(); it != records_.end();) {
    if (it->second.seen == frame_) {
      ++it;
      continue;
    }
    Leave(it->second);
    it = records_.erase(it);
  }

  // Every dirty patch gets an entry even if no record is left in it, so that Rebuild still runs
  // and frees its old batches.
  std::map<PatchKey, std::vector<Record*>> members;
  for (auto& [key, patch] : patches_)
    if (patch.dirty) members[key];
  if (members.empty()) return;
  for (auto& [renderer, record] : records_)
    for (const PatchKey& key : record.patches)
      if (auto m = members.find(key); m != members.end()) m->second.push_back(&record);
  for (auto& [key, list] : members) {
    Patch& patch = patches_[key];
    Rebuild(key, patch, list);
    // A patch holding one small surface ends up without batches and is dropped here, while the
    // record keeps the key. When a neighbour joins, the patch is made again and both are found
    // through their records.
    if (patch.batches.empty()) patches_.erase(key);
  }
}

// Chooses the patches a renderer belongs to: one for a small mesh, by the centre of its bounds,
// and for a big one each patch that holds the centre of a mergeable triangle. Returns false for
// too many vertices or a place that is not finite. The geometry itself is copied later, in
// Rebuild.
bool StaticBatches::Join(Record& record) {
  const Mesh& mesh = *record.mesh;
  if (mesh.vertices.size() > kMaxMergedVertices) return false;
  record.big = mesh.vertices.size() > kBigMesh;
  if (!record.big) {
    const auto [lo, hi] = mesh.Bounds();
    const Vec3 centre = record.model.MultiplyPoint((lo + hi) * 0.5f);
    if (!Finite(centre)) return false;
    record.patches = {PatchOf(centre)};
  } else {
    const auto count = static_cast<std::uint32_t>(mesh.vertices.size());
    std::vector<Vec3> world(count);
    for (std::uint32_t v = 0; v < count; ++v) {
      world[v] = record.model.MultiplyPoint(mesh.vertices[v]);
      if (!Finite(world[v])) return false;
    }
    for (std::size_t s = 0; s < mesh.submeshes.size() && s < 32; ++s) {
      if (!(record.mergeable >> s & 1u)) continue;
      const auto& sub = mesh.submeshes[s];
      for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
        if (sub[i] >= count || sub[i + 1] >= count || sub[i + 2] >= count) continue;
        // Rebuild sorts triangles with the same centre and the same skipping of bad indices. The
        // two must agree, or a triangle could belong to a patch that the record does not list and
        // be drawn nowhere.
        const PatchKey key = PatchOf(Centroid(world[sub[i]], world[sub[i + 1]], world[sub[i + 2]]));
        if (std::find(record.patches.begin(), record.patches.end(), key) == record.patches.end())
          record.patches.push_back(key);
      }
    }
    // Every triangle of a big mesh is in one of its patches' batches.
    record.batched = record.mergeable;
  }
  record.joined = true;
  for (const PatchKey& key : record.patches) patches_[key].dirty = true;
  return true;
}

// Throws away the patch's batches and makes them afresh: surfaces are grouped by material and
// facing, then each group's triangles are copied into one buffer in world space.
void StaticBatches::Rebuild(const PatchKey& key, Patch& patch, std::vector<Record*>& members) {
  ++rebuilds_;
  patch.dirty = false;
  for (auto& batch : patch.batches) ReleaseMeshBuffers(batch->gpu);
  patch.batches.clear();
  // The world's order, so that the same scene always builds the same batches.
  std::sort(members.begin(), members.end(),
            [](const Record* a, const Record* b) { return a->index < b->index; });

  struct Part {
    Record* record;
    std::size_t submesh;
  };
  struct Group {
    const Material* material;
    Facing facing;
    std::vector<Part> parts;
    bool big = false;
  };
  std::vector<Group> groups;
  for (Record* record : members) {
    // A small mesh lives in this patch alone, so its bits are worked out again here. A big one
    // keeps its bits from Join, because its other patches are not being rebuilt with this one.
    if (!record->big) record->batched = 0;
    const GpuMesh* gpu = cache_.Mesh(record->mesh);
    if (!gpu) continue;
    const std::size_t slots = std::min(gpu->submeshes.size(), record->materials.size());
    for (std::size_t s = 0; s < slots && s < 32; ++s) {
      if (!(record->mergeable >> s & 1u)) continue;
      const Material* material = record->materials[s].get();
      const Facing facing = gpu->facing[s];
      auto group = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
        return g.material == material && g.facing == facing;
      });
      // New groups go at the end of a plain list, so batches follow the sorted members and not the
      // addresses of materials.
      if (group == groups.end()) group = groups.insert(groups.end(), {material, facing, {}});
      group->parts.push_back({record, s});
      group->big = group->big || record->big;
    }
  }

  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<std::uint32_t> remap;
  for (const Group& group : groups) {
    // One small surface alone draws as well on its own.
    if (group.parts.size() < 2 && !group.big) continue;
    auto batch = std::make_unique<Batch>();
    vertices.clear();
    indices.clear();
    for (const Part& part : group.parts) {
      const Mesh& mesh = *part.record->mesh;
      const Mat4& model = part.record->model;
      Mat4 normal;
      // Normals need the transposed inverse to stay at right angles to a surface scaled unevenly:
      // stretching x by 2 halves the normal's x. They are not brought back to length 1 here.
      const Mat4 inverse = model.Inverse();
      for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) normal.m[c][r] = inverse.m[r][c];
      // A mirroring transform turns the corners the other way: they are put back in their turn,
      // so that the batch's sides face as the mesh's did.
      const bool mirrored = Determinant3(model) < 0;
      const auto count = static_cast<std::uint32_t>(mesh.vertices.size());
      const std::size_t firstVertex = vertices.size();
      // The largest number marks a vertex not copied yet. Corners shared by triangles of this part
      // are thus copied once, and vertices no kept triangle uses are left out.
      remap.assign(count, std::numeric_limits<std::uint32_t>::max());
      const auto& sub = mesh.submeshes[part.submesh];
      for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
        if (sub[i] >= count || sub[i + 1] >= count || sub[i + 2] >= count) continue;
        // A big mesh puts each triangle in the patch of its centre.
        if (part.record->big &&
            PatchOf(Centroid(model.MultiplyPoint(mesh.vertices[sub[i]]),
                             model.MultiplyPoint(mesh.vertices[sub[i + 1]]),
                             model.MultiplyPoint(mesh.vertices[sub[i + 2]]))) != key)
          continue;
        std::uint32_t corners[3] = {sub[i], sub[i + 1], sub[i + 2]};
        if (mirrored) std::swap(corners[1], corners[2]);
        for (std::uint32_t v : corners) {
          if (remap[v] == std::numeric_limits<std::uint32_t>::max()) {
            remap[v] = static_cast<std::uint32_t>(vertices.size());
            const Vec3 p = model.MultiplyPoint(mesh.vertices[v]);
            // Normals, texture coordinates and colours may be shorter than the vertex list; what
            // is missing becomes an upward normal, zero coordinates and white.
            const Vec3 n =
                normal.MultiplyVector(v < mesh.normals.size() ? mesh.normals[v] : Vec3{0, 1, 0});
            const Vec2 t = v < mesh.uv.size() ? mesh.uv[v] : Vec2{0, 0};
            const Color c = v < mesh.colors.size() ? mesh.colors[v] : Color::White();
            vertices.push_back(
                {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {t.x, t.y}, {c.r, c.g, c.b, c.a}});
          }
          indices.push_back(remap[v]);
        }
      }
      // Nothing of this part landed in the patch, so no box, centre or member is added and the
      // three stay in step.
      if (vertices.size() == firstVertex) continue;
      const auto [lo, hi] = mesh.Bounds();
      batch->memberBoxes.push_back(WorldBox(model, lo, hi));
      // The part of a big mesh in this patch is placed where that part is.
      const auto [partLow, partHigh] = BoxOf(vertices, firstVertex);
      batch->centres.push_back(part.record->big ? (partLow + partHigh) * 0.5f
                                                : model.MultiplyPoint((lo + hi) * 0.5f));
      // Set only now that the geometry is in the batch; a small surface left alone in its group
      // was skipped above and keeps its bit clear.
      part.record->batched |= 1u << part.submesh;
      ++batch->members;
    }
    // A big mesh may have no triangle of this group in this patch; the empty batch is dropped
    // before anything is uploaded.
    if (indices.empty()) continue;
    const auto [low, high] = BoxOf(vertices, 0);
    batch->gpu.boundsMin = low;
    batch->gpu.boundsMax = high;
    batch->gpu.submeshes = {{0, static_cast<GLsizei>(indices.size())}};
    batch->gpu.sameAsPrevious = {false};
    batch->gpu.facing = {group.facing};
    // The group was formed by comparing this very pointer, so the first part's material stands for
    // all of them.
    batch->material = group.parts.front().record->materials[group.parts.front().submesh];
    UploadMeshBuffers(batch->gpu, vertices, indices);
    patch.batches.push_back(std::move(batch));
  }
}

}  // namespace engine
