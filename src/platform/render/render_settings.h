#pragma once

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/world_module.h"
#include "platform/render/material.h"

namespace engine {

class Light;

// Lighting, fog and sky of the scene on show. Every scene starts from these defaults (a scene
// load resets them); reach it with world.Module<RenderSettings>().
class RenderSettings : public WorldModule {
 public:
  enum class FogMode { Linear, Exponential, ExponentialSquared };

  explicit RenderSettings(World& world) : WorldModule(world) {}

  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  FogMode fogMode = FogMode::Linear;
  float fogStartDistance = 0;
  float fogEndDistance = 300;
  float fogDensity = 0.01f;

  // Sky gradient used when there is no sky material.
  Color skyTopColor{0.35f, 0.55f, 0.9f, 1};
  Color skyHorizonColor{0.75f, 0.85f, 0.95f, 1};
  Color skyBottomColor{0.55f, 0.55f, 0.6f, 1};
  // A sky material; its "_Top", "_Horizon" and "_Bottom" colours replace the gradient's.
  MaterialPtr skybox;

  Color ambientLight{0.45f, 0.45f, 0.5f, 1};
  // The directional light; when empty, the first active Light of the world.
  Ref<Light> sun;

  struct Sky {
    Color top, horizon, bottom;
  };
  Sky ResolvedSky() const;

  struct DirectionalLight {
    Vec3 direction;  // the way the light travels, unit length
    Color color;
    float intensity;
  };
  // The light the renderer uses; straight down-forward white light when the scene has none.
  DirectionalLight ResolvedLight() const;

  // How much fog (0 none, 1 all) covers a point at this distance from the camera.
  float FogAmount(float distance) const;

  void Reset();
  void BeforeSceneUnload() override { Reset(); }
};

}  // namespace engine
