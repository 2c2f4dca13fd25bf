#include "platform/sdl/gpu_cache.h"

#include <algorithm>
#include <cstddef>

#include "platform/render/mip_levels.h"

namespace engine {
namespace {

bool SameVertex(const MeshVertex& a, const MeshVertex& b) {
  return std::equal(a.position, a.position + 3, b.position) &&
         std::equal(a.normal, a.normal + 3, b.normal) && std::equal(a.uv, a.uv + 2, b.uv) &&
         std::equal(a.color, a.color + 4, b.color);
}

bool SameCorners(const std::vector<MeshVertex>& vertices, const std::vector<std::uint32_t>& indices,
                 GpuMesh::Range a, GpuMesh::Range b) {
  if (a.count != b.count || a.count == 0) return false;
  for (GLsizei i = 0; i < a.count; ++i)
    if (!SameVertex(vertices[indices[static_cast<std::size_t>(a.offset + i)]],
                    vertices[indices[static_cast<std::size_t>(b.offset + i)]]))
      return false;
  return true;
}

// The sampling of the bound texture: mip levels where minified, repeated outside 0..1.
void SetPictureSampling() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

}  // namespace

void BindMeshVertexLayout() {
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
}

void UploadMeshBuffers(GpuMesh& gpu, const std::vector<MeshVertex>& vertices,
                       const std::vector<std::uint32_t>& indices) {
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
  }
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
               vertices.data(), GL_STATIC_DRAW);
  BindMeshVertexLayout();
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
}

void ReleaseMeshBuffers(GpuMesh& gpu) {
  glDeleteVertexArrays(1, &gpu.vao);
  glDeleteBuffers(1, &gpu.vertexBuffer);
  glDeleteBuffers(1, &gpu.indexBuffer);
  gpu = {};
}

GpuCache::~GpuCache() {
  for (auto& [key, entry] : meshes_) ReleaseMeshBuffers(entry.gpu);
  for (auto& [key, entry] : textures_) glDeleteTextures(1, &entry.id);
  if (white_) glDeleteTextures(1, &white_);
}

const GpuMesh* GpuCache::Mesh(const MeshPtr& mesh) {
  if (!mesh || mesh->vertices.empty()) return nullptr;
  MeshEntry& entry = meshes_[mesh.get()];
  // The same address may belong to a new mesh once the old one is gone: compare owners too.
  if (entry.owner.lock() != mesh || entry.version != mesh->version || !entry.gpu.vao) {
    entry.owner = mesh;
    entry.version = mesh->version;
    Upload(*mesh, entry.gpu);
  }
  return &entry.gpu;
}

void GpuCache::Upload(const engine::Mesh& mesh, GpuMesh& gpu) {
  ++uploads_;
  const auto [low, high] = mesh.Bounds();
  gpu.boundsMin = low;
  gpu.boundsMax = high;
  std::vector<MeshVertex> vertices(mesh.vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    MeshVertex& v = vertices[i];
    const Vec3 p = mesh.vertices[i];
    const Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3{0, 1, 0};
    const Vec2 t = i < mesh.uv.size() ? mesh.uv[i] : Vec2{0, 0};
    const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
    v = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {t.x, t.y}, {c.r, c.g, c.b, c.a}};
  }
  std::vector<std::uint32_t> indices;
  gpu.submeshes.clear();
  gpu.sameAsPrevious.clear();
  gpu.facing.clear();
  const auto vertexCount = static_cast<std::uint32_t>(mesh.vertices.size());
  for (const auto& sub : mesh.submeshes) {
    GpuMesh::Range range{static_cast<GLsizei>(indices.size()), 0};
    // Indices past the vertex list would read outside the buffer: whole triangles are dropped.
    for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
      if (sub[i] >= vertexCount || sub[i + 1] >= vertexCount || sub[i + 2] >= vertexCount) continue;
      indices.insert(indices.end(), {sub[i], sub[i + 1], sub[i + 2]});
    }
    range.count = static_cast<GLsizei>(indices.size()) - range.offset;
    gpu.sameAsPrevious.push_back(!gpu.submeshes.empty() &&
                                 SameCorners(vertices, indices, gpu.submeshes.back(), range));
    gpu.facing.push_back(FacingOf(mesh.vertices, indices, static_cast<std::size_t>(range.offset),
                                  static_cast<std::size_t>(range.count)));
    gpu.submeshes.push_back(range);
  }
  UploadMeshBuffers(gpu, vertices, indices);
}

GLuint GpuCache::WhiteTexture() {
  if (!white_) {
    // A 2x2 picture with its 1x1 level, sampled like every uploaded picture: a software driver
    // compiles a shader variant for each kind of texture a draw samples, so flat colours share
    // the variants of pictures instead of needing their own.
    const std::uint8_t white[2 * 2 * 4] = {255, 255, 255, 255, 255, 255, 255, 255,
                                           255, 255, 255, 255, 255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexImage2D(GL_TEXTURE_2D, 1, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    SetPictureSampling();
  }
  return white_;
}

GLuint GpuCache::Texture(const TexturePtr& texture) {
  if (!texture || texture->width <= 0 || texture->height <= 0) return WhiteTexture();
  // An up-to-date copy is used without looking at the pixels: they may have been dropped.
  if (auto it = textures_.find(texture.get()); it != textures_.end() && it->second.id &&
                                               it->second.version == texture->version &&
                                               it->second.owner.lock() == texture)
    return it->second.id;
  if (texture->pixels.size() <
      static_cast<std::size_t>(texture->width) * static_cast<std::size_t>(texture->height) * 4)
    return WhiteTexture();
  TextureEntry& entry = textures_[texture.get()];
  entry.owner = texture;
  entry.version = texture->version;
  if (!entry.id) glGenTextures(1, &entry.id);
  Upload(*texture, entry.id);
  // Pictures that can be painted again need not stay in memory beside the GPU's copy.
  texture->pixels.Release();
  return entry.id;
}

void GpuCache::Upload(const engine::Texture& texture, GLuint id) {
  ++uploads_;
  // Pictures are stored top row first; GL's first row is the bottom, where v = 0 samples.
  const auto rowBytes = static_cast<std::size_t>(texture.width) * 4;
  std::vector<std::uint8_t> flipped(rowBytes * static_cast<std::size_t>(texture.height));
  for (int y = 0; y < texture.height; ++y)
    std::copy_n(texture.pixels.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes,
                flipped.data() + static_cast<std::size_t>(texture.height - 1 - y) * rowBytes);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, flipped.data());
  // The smaller levels are filtered here rather than by glGenerateMipmap: a software driver
  // compiles blit shaders for that, which made the first frame wait a third of a second.
  MipLevel level{texture.width, texture.height, std::move(flipped)};
  for (GLint index = 1; level.width > 1 || level.height > 1; ++index) {
    level = NextMipLevel(level.pixels.data(), level.width, level.height);
    glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, level.width, level.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, level.pixels.data());
  }
  SetPictureSampling();
}

void GpuCache::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      ReleaseMeshBuffers(it->second.gpu);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
