#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class World;
struct UiDrawItem;

// A digest of everything the window's renderer reads to draw a world at a size: the cameras, the
// light, fog and sky, every active mesh renderer with its mesh and the contents of its materials,
// 3D labels, live particles and the interface's draw list. Two equal digests mean the same
// picture, so a frame whose digest equals the last drawn one need not be drawn again. Pictures
// are known by their address, version, size and name, meshes by address, version and sizes:
// whatever changes pixels or vertices in place must mark them changed, as it must for the GPU's
// copy anyway. Anything new the renderer learns to draw must be added here too.
std::uint64_t PictureFingerprint(World& world, int width, int height);
// The same with the interface's draw list already gathered, for a caller that draws it next.
std::uint64_t PictureFingerprint(World& world, int width, int height,
                                 const std::vector<UiDrawItem>& interfaceItems);

}  // namespace engine
