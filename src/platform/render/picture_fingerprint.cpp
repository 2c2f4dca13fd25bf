/*
 * Reduces what a world would show at a given size to one 64-bit number, so that a changed picture
 * can be noticed without drawing it. The size, view, scene and interface feed one running digest
 * in a fixed order, and the same data in another order gives another number. Textures and meshes
 * count by address, version and a few sizes, not by content, so values compare only within one run
 * of the program, and data edited in place shows only if its version is bumped.
 */
#include "platform/render/picture_fingerprint.h"

#include <cstring>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/ui_system.h"

namespace engine {
namespace {

// FNV-1a over the bytes of plain values; floats are taken bit for bit, so any change shows.
class Digest {
 public:
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      value_ ^= p[i];
      value_ *= 0x100000001b3ull;
    }
  }
  template <class T>
  void Add(const T& v) {
    // A struct with padding would pass this check yet feed unspecified bytes into the digest, so
    // such a type needs its own overload that adds its fields one by one, as those below do.
    static_assert(std::is_trivially_copyable_v<T>);
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    Bytes(bytes, sizeof(T));
  }
  void Add(const std::string& s) {
    // The length goes first so that neighbouring strings cannot run together: "ab", "c" and "a",
    // "bc" have the same bytes but different digests.
    Add(s.size());
    Bytes(s.data(), s.size());
  }
  void Add(const Mat4& m) { Bytes(m.m, sizeof m.m); }
  void Add(Color c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
  void Add(Vec2 v) { Add(v.x), Add(v.y); }
  void Add(Vec3 v) { Add(v.x), Add(v.y), Add(v.z); }
  void Add(Rect r) { Add(r.x), Add(r.y), Add(r.width), Add(r.height); }
  void Add(const TexturePtr& t) {
    // A null pointer is still added, so having no texture counts too. An address can be reused by
    // a later texture, which is why the version, size and name follow.
    Add(static_cast<const void*>(t.get()));
    if (!t) return;
    Add(t->version), Add(t->width), Add(t->height), Add(t->name);
  }
  void Add(const MeshPtr& m) {
    Add(static_cast<const void*>(m.get()));
    if (!m) return;
    // Moving a vertex changes neither count, so it shows only through the version.
    Add(m->version), Add(m->vertices.size()), Add(m->submeshes.size());
  }
  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ull;
};

std::uint64_t MaterialDigest(const Material& m) {
  Digest d;
  d.Add(m.shader), d.Add(m.color), d.Add(m.mainTexture), d.Add(m.mainTextureOffset);
  d.Add(m.mainTextureScale), d.Add(m.transparent);
  // These maps iterate in key order, so the order in which parameters were set does not matter.
  for (const auto& [key, value] : m.floats()) d.Add(key), d.Add(value);
  for (const auto& [key, value] : m.colors()) d.Add(key), d.Add(value);
  for (const auto& [key, texture] : m.textures()) {
    d.Add(key), d.Add(texture);
    // Offset and scale are read only for keys that hold a texture.
    d.Add(m.GetTextureOffset(key)), d.Add(m.GetTextureScale(key));
  }
  return d.value();
}

// Many renderers share a material: each one is read once per digest.
class Materials {
 public:
  std::uint64_t Of(const MaterialPtr& m) {
    // An empty slot still adds a 0 to the scene digest, so moving a material to another slot
    // changes the result.
    if (!m) return 0;
    // The 0 is a placeholder, filled in just below when the material is met for the first time.
    auto [it, added] = digests_.try_emplace(m.get(), 0);
    if (added) it->second = MaterialDigest(*m);
    return it->second;
  }

 private:
  // Keyed by bare address and never refreshed, so an instance must not outlive a single pass over
  // unchanged materials.
  std::unordered_map<const Material*, std::uint64_t> digests_;
};

void AddView(Digest& d, World& world, float aspect) {
  for (const Camera* c : world.FindObjectsOfType<Camera>()) {
    if (!c->isActiveAndEnabled()) continue;
    // The aspect comes from the requested size, not from the Screen module. The near and far
    // planes enter through the projection matrix.
    d.Add(c->ViewMatrix()), d.Add(c->ProjectionMatrix(aspect)), d.Add(c->depth);
    d.Add(c->clearFlags), d.Add(c->backgroundColor), d.Add(c->orthographic);
    d.Add(c->orthographicSize), d.Add(c->fieldOfView);
  }
  RenderSettings& settings = world.Module<RenderSettings>();
  // The resolved light and sky are digested, so a change of their source that resolves to the same
  // values leaves the number alone.
  const auto light = settings.ResolvedLight();
  d.Add(light.direction), d.Add(light.color), d.Add(light.intensity);
  const auto sky = settings.ResolvedSky();
  d.Add(sky.top), d.Add(sky.horizon), d.Add(sky.bottom), d.Add(settings.ambientLight);
  d.Add(settings.fog), d.Add(settings.fogColor), d.Add(settings.fogMode);
  d.Add(settings.fogStartDistance), d.Add(settings.fogEndDistance), d.Add(settings.fogDensity);
}

void AddScene(Digest& d, World& world) {
  Materials materials;
  // The digest depends on the order of this search: the same objects returned in another order
  // give another number.
  for (const MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>()) {
    if (!r->isActiveAndEnabled() || !r->mesh) continue;
    d.Add(r->transform().localToWorldMatrix()), d.Add(r->mesh);
    for (const MaterialPtr& m : r->materials) d.Add(materials.Of(m));
  }
  for (const TextMesh* t : world.FindObjectsOfType<TextMesh>()) {
    if (!t->isActiveAndEnabled()) continue;
    d.Add(t->transform().localToWorldMatrix()), d.Add(t->text), d.Add(t->color);
    d.Add(t->fontSize), d.Add(t->characterSize), d.Add(t->lineSpacing), d.Add(t->anchor);
    d.Add(t->alignment), d.Add(t->bold);
  }
  for (const ParticleSystem* p : world.FindObjectsOfType<ParticleSystem>()) {
    // A system with no live particles adds nothing, so changing its settings meanwhile does not
    // alter the number.
    if (!p->isActiveAndEnabled() || p->particles().empty()) continue;
    d.Add(p->transform().localToWorldMatrix()), d.Add(p->simulationSpace);
    // Positions are in the simulation space, hence the matrix and the space above. Age and
    // velocity are left out; they count once they alter position, size or colour.
    for (const auto& particle : p->particles())
      d.Add(particle.position), d.Add(particle.size), d.Add(particle.color);
  }
}

void AddInterface(Digest& d, const std::vector<UiDrawItem>& items) {
  for (const UiDrawItem& item : items) {
    d.Add(item.kind), d.Add(item.rect), d.Add(item.rotation), d.Add(item.color);
    d.Add(item.clipped), d.Add(item.clip), d.Add(item.pressed), d.Add(item.sortingOrder);
    // Only the fields of the item's own kind are read, so a leftover text value on an image has no
    // effect.
    if (item.kind == UiDrawItem::Kind::Image) {
      // The sprite's contents are added besides its address, so editing a sprite in place shows.
      d.Add(static_cast<const void*>(item.sprite.get()));
      if (item.sprite) {
        const Sprite& s = *item.sprite;
        d.Add(s.texture), d.Add(s.rect), d.Add(s.slicedSize);
        d.Add(s.border.left), d.Add(s.border.bottom), d.Add(s.border.right), d.Add(s.border.top);
      }
      d.Add(item.imageType), d.Add(item.fillMethod), d.Add(item.fillOrigin);
      d.Add(item.fillAmount), d.Add(item.fillClockwise), d.Add(item.preserveAspect);
    } else {
      d.Add(item.text), d.Add(item.fontSize), d.Add(item.alignment), d.Add(item.bold);
      d.Add(item.wrap), d.Add(item.autoSize), d.Add(item.outline), d.Add(item.outlineColor);
      d.Add(item.outlineWidth), d.Add(item.lineSpacing);
    }
  }
}

}  // namespace

std::uint64_t PictureFingerprint(World& world, int width, int height) {
  // Collects the draw list itself; a caller that already holds one can pass it to the other
  // overload and avoid collecting twice.
  return PictureFingerprint(world, width, height, world.Module<UiSystem>().CollectDrawList());
}

std::uint64_t PictureFingerprint(World& world, int width, int height,
                                 const std::vector<UiDrawItem>& interfaceItems) {
  Digest d;
  d.Add(width), d.Add(height);
  // A height of zero or less counts as 1 here, so the division stays defined; the real height has
  // already been added above.
  AddView(d, world, static_cast<float>(width) / static_cast<float>(height > 0 ? height : 1));
  AddScene(d, world);
  AddInterface(d, interfaceItems);
  return d.value();
}

}  // namespace engine
