#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

// Draws a run of a renderer's layers as one picture. Layers are submeshes of the same geometry
// whose materials stack in slot order; a material that heads such a run can name a flattener
// (Material::flattener), which knows what the layers show together. The renderer asks it each
// frame, so whatever the game changes in the layers, the picture drawn is the one they make now.
class LayerFlattener {
 public:
  struct Flat {
    // Drawn on the submesh of the run's last slot in place of the run; empty: draw the layers.
    const Material* material = nullptr;
    // How many slots from the first one the material stands for.
    std::size_t covered = 0;
  };
  // Whether a material shows only its texture times its colour (nothing the renderer animates).
  using PlainTest = bool (*)(const Material&);

  virtual ~LayerFlattener() = default;
  // The one material that draws slots [first, first + covered) of `slots` (of which the renderer
  // draws the first `count`) as they are now. The material stays alive as long as the flattener.
  virtual Flat Flatten(const std::vector<MaterialPtr>& slots, std::size_t first, std::size_t count,
                       PlainTest plain) const = 0;
};

}  // namespace engine
