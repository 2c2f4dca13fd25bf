/*
 * Samples a bezier path into vertex paths on demand, one in local and one in world space, and
 * caches each. A query compares what the cache was built from with the current values and samples
 * again on a difference.
 */
#include "platform/path/path_creator.h"

#include <cstring>

#include "platform/core/transform.h"

namespace engine {

namespace {
// Compares bytes, so even 0 and -0 differ; that costs only an extra rebuild.
bool SameMatrix(const Mat4& a, const Mat4& b) {
  return std::memcmp(a.m, b.m, sizeof a.m) == 0;
}
}  // namespace

const VertexPath& PathCreator::localPath() const {
  if (!local_ || local_->version != bezierPath_.version() || local_->spacing != vertexSpacing) {
    local_ = Cache{VertexPath(bezierPath_, vertexSpacing), bezierPath_.version(), vertexSpacing,
                   Mat4::Identity()};
  }
  return local_->path;
}

const VertexPath& PathCreator::path() const {
  const Mat4& matrix = transform().localToWorldMatrix();
  if (!world_ || world_->version != bezierPath_.version() || world_->spacing != vertexSpacing ||
      !SameMatrix(world_->matrix, matrix)) {
    // The bezier points are transformed before sampling, so the spacing is in world units even on
    // a scaled object.
    world_ = Cache{VertexPath(bezierPath_.Transformed(matrix), vertexSpacing, transform().up()),
                   bezierPath_.version(), vertexSpacing, matrix};
  }
  return world_->path;
}

Vec3 PathCreator::GetPoint(int index) const {
  return transform().TransformPoint(bezierPath_.GetPoint(index));
}

}  // namespace engine
