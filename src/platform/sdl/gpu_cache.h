#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "platform/sdl/gl.h"
#include "platform/sdl/mesh_facing.h"

namespace engine {

// A mesh on the GPU: one interleaved vertex buffer and one index range per submesh.
struct GpuMesh {
  GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
  struct Range {
    GLsizei offset = 0;  // in indices
    GLsizei count = 0;
  };
  std::vector<Range> submeshes;
  // Per submesh: whether its triangles are those of the submesh before it, corner for corner
  // (layers of one surface), so the two can be drawn as one with two materials.
  std::vector<bool> sameAsPrevious;
  // Per submesh: whether it is a closed surface and which way its triangles face.
  std::vector<Facing> facing;
  // Corners of the box around the vertices, in object space.
  Vec3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};
};

// Interleaved layout shared by the mesh shaders: position, normal, uv, colour.
struct MeshVertex {
  float position[3];
  float normal[3];
  float uv[2];
  float color[4];
};
// Binds MeshVertex attributes 0..3 for the buffer bound to GL_ARRAY_BUFFER.
void BindMeshVertexLayout();
// Puts the vertices and indices in the mesh's buffers, making its vertex array and buffers the
// first time; leaves its ranges, facings and bounds to the caller.
void UploadMeshBuffers(GpuMesh& gpu, const std::vector<MeshVertex>& vertices,
                       const std::vector<std::uint32_t>& indices);
// Deletes the mesh's vertex array and buffers and empties it.
void ReleaseMeshBuffers(GpuMesh& gpu);

// GPU copies of meshes and textures, keyed by the object and re-uploaded when its version
// changes. Entries whose object is gone are dropped by Sweep.
class GpuCache {
 public:
  GpuCache() = default;
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;
  ~GpuCache();

  const GpuMesh* Mesh(const MeshPtr& mesh);
  // The texture's GL name, or the 1x1 white texture for none.
  GLuint Texture(const TexturePtr& texture);
  GLuint WhiteTexture();
  void Sweep();

  std::size_t meshCount() const { return meshes_.size(); }
  std::size_t textureCount() const { return textures_.size(); }
  std::uint64_t uploads() const { return uploads_; }

 private:
  struct MeshEntry {
    std::weak_ptr<engine::Mesh> owner;
    std::uint64_t version = 0;
    GpuMesh gpu;
  };
  struct TextureEntry {
    std::weak_ptr<engine::Texture> owner;
    std::uint64_t version = 0;
    GLuint id = 0;
  };
  void Upload(const engine::Mesh& mesh, GpuMesh& gpu);
  void Upload(const engine::Texture& texture, GLuint id);

  std::unordered_map<const engine::Mesh*, MeshEntry> meshes_;
  std::unordered_map<const engine::Texture*, TextureEntry> textures_;
  GLuint white_ = 0;
  std::uint64_t uploads_ = 0;
};

}  // namespace engine
