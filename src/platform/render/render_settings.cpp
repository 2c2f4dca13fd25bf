/*
 * Works out the sky, light and fog in effect from the scene's settings, and puts those settings
 * back to their defaults.
 */
#include "platform/render/render_settings.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/light.h"

namespace engine {

RenderSettings::Sky RenderSettings::ResolvedSky() const {
  Sky sky{skyTopColor, skyHorizonColor, skyBottomColor};
  if (skybox) {
    sky.top = skybox->GetColor("_Top", sky.top);
    sky.horizon = skybox->GetColor("_Horizon", sky.horizon);
    sky.bottom = skybox->GetColor("_Bottom", sky.bottom);
  }
  return sky;
}

RenderSettings::DirectionalLight RenderSettings::ResolvedLight() const {
  // An assigned sun that is inactive counts as none, and the first active light found takes its
  // place.
  const Light* light = sun.get();
  if (light && !light->isActiveAndEnabled()) light = nullptr;
  if (!light) {
    for (const Light* l : world().FindObjectsOfType<Light>())
      if (l->isActiveAndEnabled()) {
        light = l;
        break;
      }
  }
  if (!light) return {Vec3{0.3f, -1.0f, 0.5f}.Normalized(), Color::White(), 1.0f};
  return {light->transform().forward().Normalized(), light->color, light->intensity};
}

float RenderSettings::FogAmount(float distance) const {
  if (!fog) return 0;
  distance = std::max(0.0f, distance);
  switch (fogMode) {
    case FogMode::Linear:
      // With no span between start and end the division below could be by zero, so fog becomes a
      // hard edge at the end distance.
      if (fogEndDistance <= fogStartDistance) return distance >= fogEndDistance ? 1.0f : 0.0f;
      // With the defaults 0 and 300, a distance of 75 gives 0.25.
      return Clamp01((distance - fogStartDistance) / (fogEndDistance - fogStartDistance));
    case FogMode::Exponential:
      return 1 - std::exp(-fogDensity * distance);
    case FogMode::ExponentialSquared: {
      // Squaring keeps near things clearer: density 0.01 at distance 50 gives about 0.22, against
      // 0.39 for plain exponential fog.
      float d = fogDensity * distance;
      return 1 - std::exp(-d * d);
    }
  }
  return 0;
}

void RenderSettings::Reset() {
  // A new instance supplies the defaults, so the class's initialisers stay their one source. A
  // field added there needs a line here too, or its value survives the reset.
  RenderSettings fresh(world());
  fog = fresh.fog;
  fogColor = fresh.fogColor;
  fogMode = fresh.fogMode;
  fogStartDistance = fresh.fogStartDistance;
  fogEndDistance = fresh.fogEndDistance;
  fogDensity = fresh.fogDensity;
  skyTopColor = fresh.skyTopColor;
  skyHorizonColor = fresh.skyHorizonColor;
  skyBottomColor = fresh.skyBottomColor;
  skybox = nullptr;
  ambientLight = fresh.ambientLight;
  sun = nullptr;
}

}  // namespace engine
