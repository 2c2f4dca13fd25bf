/*
 * Holds the GLSL ES 3.00 sources for meshes, sky, particles and textured quads, and builds
 * variants of the two surface fragment shaders. MeshFragment and LayersFragment turn a
 * SurfaceBuild into #define lines; Assemble then puts the shared fog code in place of its marker
 * and the defines above it. Both results take their inputs from kMeshVertex, so its outputs and
 * their declarations have to change together. A general build reads light and fog mode from
 * uniforms, a specific one has them fixed as constants, and SurfaceBuild::Key numbers these
 * builds.
 */
#include "platform/sdl/shaders.h"

#include <algorithm>
#include <string_view>

namespace engine::shaders {

// uLightDirection has to be of unit length: the normal and the way to the eye are normalised here,
// the light is not. The highlight peaks at 0.15 where the reflected light runs straight to the eye
// and drops fast: a cosine of 0.9 gives 0.9 to the 24th, about 0.08, times 0.15, so about 0.012.
// Unlit draws pass on light 1 and highlight 0, which change nothing if a fragment shader applies
// them.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProjection;
uniform int uLit;
uniform vec3 uLightDirection;    // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
out vec3 vObjectPosition;
out vec2 vUv;
out vec4 vColor;
out vec3 vLight;
out vec3 vHighlight;
out vec3 vFromEye;
// The light's highlight: x to the 24th power by squaring, a few products where pow() costs an
// exponential and a logarithm.
float Highlight(float x) {
  float x2 = max(x, 0.0) * max(x, 0.0);
  float x4 = x2 * x2;
  float x8 = x4 * x4;
  return x8 * x8 * x8 * 0.15;
}
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vObjectPosition = aPosition;
  vUv = aUv;
  vColor = aColor;
  // Light is worked out at the corners and blended across the triangle, as mobile shaders do:
  // a software renderer then shades a pixel with a few products instead of two square roots and
  // the highlight's powers. The fog needs the distance at each pixel, so the way from the eye
  // (which blends exactly) is passed on instead.
  vFromEye = world.xyz - uCameraPosition;
  vLight = vec3(1.0);
  vHighlight = vec3(0.0);
  if (uLit == 1) {
    vec3 n = normalize(mat3(uNormalMatrix) * aNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 toEye = normalize(uCameraPosition - world.xyz);
    vLight = uAmbient + uLightColor * diffuse;
    vHighlight = uLightColor * Highlight(dot(reflect(uLightDirection, n), toEye));
  }
  gl_Position = uViewProjection * world;
}
)";

namespace {

// What both mesh shaders share. A build for one kind of surface and view fixes LIT and FOG_MODE,
// so the code a draw does not use is left out; the general build reads them from uniforms.
const char* const kSurfaceCommon = R"(#ifndef LIT
#define LIT (uLit == 1)
#endif
#ifndef FOG_MODE
#define FOG_MODE uFog.x
#endif

// How much of the surface's own colour the fog leaves at this pixel.
float FogAmount() {
  float d = length(vFromEye);
  if (FOG_MODE < 1.5) return clamp((uFog.z - d) / max(uFog.z - uFog.y, 0.001), 0.0, 1.0);
  if (FOG_MODE < 2.5) return exp(-uFog.w * d);
  return exp(-(uFog.w * d) * (uFog.w * d));
}
)";

// The order of the steps decides the look. Dissolve and overlay change the base colour, so light
// falls on them; glow and shine are added after the light and keep their strength in the dark; fog
// comes last and covers them all. With uFadeAmount 0.4 and uFadeBurnWidth 0.2, noise 0.3 is
// discarded, while noise 0.5 gives a rim of 1 - 0.1 / 0.2 = 0.5. The max with 0.001 keeps a zero
// width from dividing by zero.
const char* const kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 vObjectPosition;
in vec2 vUv;
in vec4 vColor;
in vec3 vLight;
in vec3 vHighlight;
in vec3 vFromEye;
out vec4 outColor;

uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform vec4 uMainST;            // scale xy, offset zw
uniform highp int uLit;          // highp as in the vertex stage, which reads it too
uniform vec4 uFogColor;
uniform vec4 uFog;               // mode (0 off, 1 linear, 2 exp, 3 exp2), start, end, density

uniform vec4 uOverlayColor;
uniform float uOverlayBlend;
uniform sampler2D uOverlayTex;
uniform vec4 uOverlayST;
uniform float uGlow;
uniform vec4 uGlowColor;
uniform sampler2D uGlowTex;
uniform int uShineOn;
uniform float uShineLocation;
uniform vec4 uShineColor;
uniform float uShineWidth;
uniform float uFadeAmount;       // below -0.05: no dissolve at all
uniform vec4 uFadeBurnColor;
uniform float uFadeBurnWidth;
SURFACE_COMMON
float Hash(vec3 p) {
  p = fract(p * 0.3183099 + vec3(0.1, 0.2, 0.3));
  p *= 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float ValueNoise(vec3 p) {
  vec3 i = floor(p);
  vec3 f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x),
                 mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y),
             mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x),
                 mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}

void main() {
#ifdef NO_MAIN_TEXTURE
  vec4 base = uColor * vColor;
#else
  vec4 base = texture(uMainTex, vUv * uMainST.xy + uMainST.zw) * uColor * vColor;
#endif

  // Burn dissolve: parts whose noise is below the amount are gone, a rim above it glows.
#ifdef FADE
  if (uFadeAmount > -0.05) {
    float n = 0.65 * ValueNoise(vObjectPosition * 7.0) + 0.35 * ValueNoise(vObjectPosition * 19.0);
    n = clamp((n - 0.1) / 0.8, 0.0, 1.0);
    if (n < uFadeAmount) discard;
    float rim = 1.0 - clamp((n - uFadeAmount) / max(uFadeBurnWidth, 0.001), 0.0, 1.0);
    base.rgb = mix(base.rgb, uFadeBurnColor.rgb * 1.5, rim * max(uFadeBurnColor.a, 0.6));
  }
#endif

  // Texture reads cost most on a software renderer: layers that are off read nothing.
#ifdef OVERLAY
  if (uOverlayBlend > 0.0) {
    vec4 overlay = texture(uOverlayTex, vUv * uOverlayST.xy + uOverlayST.zw) * uOverlayColor;
    float overlayAmount = min(uOverlayBlend, 1.0) * overlay.a;
    base.rgb = mix(base.rgb, overlay.rgb, overlayAmount);
    base.a = max(base.a, overlayAmount);
  }
#endif

  vec3 color = base.rgb;
  if (LIT) color = base.rgb * vLight + vHighlight;

#if defined(GLOW) && defined(NO_GLOW_TEXTURE)
  if (uGlow > 0.0) color += uGlowColor.rgb * uGlowColor.a * (uGlow * 2.0);
#elif defined(GLOW)
  if (uGlow > 0.0) color += texture(uGlowTex, vUv).rgb * uGlowColor.rgb * uGlowColor.a * (uGlow * 2.0);
#endif

#ifdef SHINE
  if (uShineOn == 1) {
    float across = vUv.x + (vUv.y - 0.5) * 0.35;
    float band = 1.0 - smoothstep(0.0, max(uShineWidth, 0.001), abs(across - uShineLocation));
    color += uShineColor.rgb * uShineColor.a * band;
    // A see-through shine layer is visible where its band is.
    base.a = max(base.a, band * uShineColor.a);
  }
#endif

  if (FOG_MODE > 0.5) color = mix(uFogColor.rgb, color, FogAmount());
  outColor = vec4(color, base.a);
}
)";

// Draws up to eight layers in one pass, layer 0 at the bottom. The result is already multiplied by
// its alpha, so it has to be blended with factors one and one minus source alpha. For example,
// white at alpha 0.5 under black at alpha 0.5 stacks to 0.5, then 0.25, and leaves 0.25 of the
// background through: the output is 0.25 with alpha 0.75, the same as blending the two in turn.
const char* const kLayersFragment = R"(#version 300 es
precision highp float;
in vec3 vObjectPosition;
in vec2 vUv;
in vec4 vColor;
in vec3 vLight;
in vec3 vHighlight;
in vec3 vFromEye;
out vec4 outColor;

uniform int uLayers;
uniform sampler2D uTex0;
uniform sampler2D uTex1;
uniform sampler2D uTex2;
uniform sampler2D uTex3;
uniform sampler2D uTex4;
uniform sampler2D uTex5;
uniform sampler2D uTex6;
uniform sampler2D uTex7;
uniform vec4 uColor[8];
uniform vec4 uST[8];             // scale xy, offset zw
uniform highp int uLit;          // highp as in the vertex stage, which reads it too
uniform vec4 uFogColor;
uniform vec4 uFog;
SURFACE_COMMON
// A layer's texel with its offset and scale, times its colour.
vec4 Layer(sampler2D tex, int i) {
  return texture(tex, vUv * uST[i].xy + uST[i].zw) * uColor[i];
}

// One layer over what is stacked so far, as the blending would put it: clamped like a colour
// written to the picture, then mixed by its alpha.
void Stack(vec4 base, vec3 light, vec3 highlight, float fog, inout vec3 stacked, inout float through) {
  base *= vColor;
  vec3 color = base.rgb;
  if (LIT) color = base.rgb * light + highlight;
  if (FOG_MODE > 0.5) color = mix(uFogColor.rgb, color, fog);
  float a = clamp(base.a, 0.0, 1.0);
  stacked = clamp(color, 0.0, 1.0) * a + stacked * (1.0 - a);
  through *= 1.0 - a;
}

void main() {
  // The surface is the same for every layer: light and fog are worked out once.
  vec3 light = vLight;
  vec3 highlight = vHighlight;
  float fog = 1.0;
  if (FOG_MODE > 0.5) fog = FogAmount();
  vec3 stacked = vec3(0.0);
  float through = 1.0;
#if LAYERS > 0
  if (uLayers > 0) Stack(Layer(uTex0, 0), light, highlight, fog, stacked, through);
#endif
#if LAYERS > 1
  if (uLayers > 1) Stack(Layer(uTex1, 1), light, highlight, fog, stacked, through);
#endif
#if LAYERS > 2
  if (uLayers > 2) Stack(Layer(uTex2, 2), light, highlight, fog, stacked, through);
#endif
#if LAYERS > 3
  if (uLayers > 3) Stack(Layer(uTex3, 3), light, highlight, fog, stacked, through);
#endif
#if LAYERS > 4
  if (uLayers > 4) Stack(Layer(uTex4, 4), light, highlight, fog, stacked, through);
#endif
#if LAYERS > 5
  if (uLayers > 5) Stack(Layer(uTex5, 5), light, highlight, fog, stacked, through);
#endif
#if LAYERS > 6
  if (uLayers > 6) Stack(Layer(uTex6, 6), light, highlight, fog, stacked, through);
#endif
#if LAYERS > 7
  if (uLayers > 7) Stack(Layer(uTex7, 7), light, highlight, fog, stacked, through);
#endif
  outColor = vec4(stacked, 1.0 - through);
}
)";

}  // namespace

// aCorner is used directly as a clip space position, so corners at -1 and 1 fill the screen. Depth
// comes out as 1, the far plane: against a depth buffer cleared to 1, the test has to let equal
// values pass. The direction is left at its own length and normalised per pixel, after blending.
const char* const kSkyVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
  // Points on the near and far planes run linearly across the screen, so does their difference.
  vec4 nearPoint = uInverseViewProjection * vec4(aCorner, -1.0, 1.0);
  vec4 farPoint = uInverseViewProjection * vec4(aCorner, 1.0, 1.0);
  vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
  gl_Position = vec4(aCorner, 1.0, 1.0);
}
)";

// Blends from uBottom at a direction.y of -0.25 to uTop at 0.6, so level with the eye the sky is
// about 0.21 of the way to the top colour. The horizon band is strongest there, with weight
// uHorizonAmount, and falls to about 0.41 of that at a height of 0.1 up or down.
const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 vDirection;
out vec4 outColor;
uniform vec4 uTop;
uniform vec4 uBottom;
uniform vec4 uHorizon;
uniform float uHorizonAmount;
void main() {
  vec3 direction = normalize(vDirection);
  float t = smoothstep(-0.25, 0.6, direction.y);
  vec3 color = mix(uBottom.rgb, uTop.rgb, t);
  float horizon = exp(-abs(direction.y) * 9.0) * uHorizonAmount;
  outColor = vec4(mix(color, uHorizon.rgb, horizon), 1.0);
}
)";

// Spans each quad along the camera's axes so that it faces the viewer. With corners from -1 to 1
// and axes of unit length, the half makes aSize the full width: size 2 reaches 1 to either side of
// the centre.
const char* const kParticleVertex = R"(#version 300 es
layout(location = 0) in vec3 aCenter;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in float aSize;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec3 world = aCenter + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * (aSize * 0.5);
  vCorner = aCorner;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Makes a round, soft dot from the square: full strength up to radius 0.55, half at 0.775, nothing
// from 1 on. The quad's corners lie beyond 1 and are discarded, so they write no depth either. The
// colour is not multiplied by its alpha.
const char* const kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
out vec4 outColor;
void main() {
  float r = length(vCorner);
  float a = 1.0 - smoothstep(0.55, 1.0, r);
  if (a <= 0.0) discard;
  outColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// There is no model matrix, so vertices have to arrive already placed in the space uProjection
// maps from.
const char* const kQuadVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 1.0);
}
)";

// With uGlyphs set, the texture's red channel counts as coverage and the vertex colour gives the
// text its colour: red 0.5 under a vertex alpha of 0.8 draws at alpha 0.4. The discard limit of
// 0.002 is below one step of an 8-bit alpha, about 0.004.
const char* const kQuadFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
uniform sampler2D uTexture;
uniform int uGlyphs;
void main() {
  vec4 t = texture(uTexture, vUv);
  if (uGlyphs == 1) t = vec4(1.0, 1.0, 1.0, t.r);
  outColor = t * vColor;
  if (outColor.a <= 0.002) discard;
}
)";

namespace {

// The source with the shared part in its place and the defines after the version line, which
// must stay first.
std::string Assemble(std::string_view source, const std::string& defines) {
  std::string text(source);
  const std::size_t common = text.find("SURFACE_COMMON");
  // 14 is the length of the marker. The marker has to stand below the declarations of uFog and
  // vFromEye, which the shared code uses.
  if (common != std::string::npos) text.replace(common, 14, kSurfaceCommon);
  const std::size_t line = text.find('\n') + 1;
  return text.substr(0, line) + defines + text.substr(line);
}

// A general build defines nothing, so the #ifndef fallbacks in the shared code read uLit and
// uFog.x, and its texture flags have no effect.
std::string SurfaceDefines(const SurfaceBuild& surface) {
  if (surface.general) return {};
  std::string defines = surface.lit ? "#define LIT true\n" : "#define LIT false\n";
  // The ".0" is needed because the shaders compare FOG_MODE with floats and GLSL ES does not
  // convert an int by itself. Mode 2 becomes 2.0, which falls between the tests at 1.5 and 2.5 and
  // picks the plain exponential fog.
  defines += "#define FOG_MODE " + std::to_string(surface.fogMode) + ".0\n";
  // The mesh shader tests these two names; the layers shader compiles the same with or without
  // them.
  if (!surface.mainTexture) defines += "#define NO_MAIN_TEXTURE\n";
  if (!surface.glowTexture) defines += "#define NO_GLOW_TEXTURE\n";
  return defines;
}

}  // namespace

// 0 stands for the general build, and specific ones run from 1 to 32. Lit with a main texture, no
// glow texture and fog mode 2 gives 1 + 1 + 2 + 16 = 20. Clamping keeps fog modes within their two
// bits; modes beyond the range also behave in the shader like the nearest one. Mesh features and
// layer count are not part of the key, so whoever stores programs by it has to add them.
unsigned SurfaceBuild::Key() const {
  if (general) return 0;
  return 1 + (lit ? 1u : 0u) + (mainTexture ? 2u : 0u) + (glowTexture ? 4u : 0u) +
         8u * static_cast<unsigned>(std::clamp(fogMode, 0, 3));
}

// A feature bit compiles its code in, and the matching uniform still switches it at draw time. A
// program with more bits can therefore draw a surface that needs fewer, but a missing bit cannot
// be made up for by uniforms.
std::string MeshFragment(unsigned features, const SurfaceBuild& surface) {
  std::string defines = SurfaceDefines(surface);
  if (features & kMeshFade) defines += "#define FADE\n";
  if (features & kMeshOverlay) defines += "#define OVERLAY\n";
  if (features & kMeshGlow) defines += "#define GLOW\n";
  if (features & kMeshShine) defines += "#define SHINE\n";
  return Assemble(kMeshFragment, defines);
}

// `layers` is the upper limit compiled in, and uLayers picks how many of them a draw uses: with a
// limit of 3, a uLayers of 5 still draws three. With 0 layers the output is fully transparent.
std::string LayersFragment(int layers, const SurfaceBuild& surface) {
  return Assemble(kLayersFragment,
                  SurfaceDefines(surface) + "#define LAYERS " + std::to_string(layers) + "\n");
}

}  // namespace engine::shaders
