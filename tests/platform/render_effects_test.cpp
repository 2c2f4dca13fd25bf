/*
 * Runs particle systems, render settings and a video player through fixed time steps and checks
 * counts and values that can be worked out by hand. Particles are emitted by bursts, by rate or by
 * a direct Emit, and live on after emission stops until they expire or are cleared. The settings
 * are mostly read straight after being written, without a step. The video player advances its
 * clock in World::Step and repaints its target texture as it goes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/video_player.h"

namespace engine {
namespace {

constexpr float kFrame = 0.02f;

// Emits 30 particles at 0 s and 12 at 0.5 s, 42 in all, each living 0.5 s. The world owns the
// object, so the returned reference is valid only as long as it is.
ParticleSystem& Confetti(World& world, const char* name = "Confetti") {
  GameObject& o = world.CreateObject(name);
  ParticleSystem& p = o.AddComponent<ParticleSystem>();
  p.playOnAwake = false;
  p.looping = false;
  p.duration = 1;
  p.rateOverTime = 0;
  p.startLifetime = 0.5f;
  p.bursts = {{0, 30}, {0.5f, 12}};
  return p;
}

TEST(RenderParticles, BurstsEmitTheirCountsAndTheEffectEnds) {
  World world;
  ParticleSystem& p = Confetti(world);
  EXPECT_FALSE(p.isPlaying());
  p.Play();
  EXPECT_EQ(p.particleCount(), 30);                 // the burst at time 0 comes with Play
  for (int i = 0; i < 26; ++i) world.Step(kFrame);  // past 0.5 s
  EXPECT_EQ(p.emittedCount(), 42);
  // 76 steps make 1.52 s, beyond both the 1 s duration and the life of the second burst, which
  // ends at about 1 s.
  for (int i = 0; i < 50; ++i) world.Step(kFrame);
  EXPECT_FALSE(p.isEmitting());
  EXPECT_EQ(p.particleCount(), 0);
  EXPECT_FALSE(p.isPlaying());
  EXPECT_EQ(p.emittedCount(), 42);
}

TEST(RenderParticles, SameSeedSameParticles) {
  auto run = [](std::uint64_t seed) {
    World world;
    // Seeding has to come before Play, since Play already emits the first burst.
    Random::Seed(seed);
    ParticleSystem& p = Confetti(world);
    p.gravityModifier = 1;
    p.Play();
    // 0.2 s is shorter than the 0.5 s lifetime, so the 30 particles of the first burst are still
    // there to compare.
    for (int i = 0; i < 10; ++i) world.Step(kFrame);
    std::vector<float> xs;
    for (const auto& particle : p.particles()) xs.push_back(particle.position.x);
    return xs;
  };
  std::vector<float> a = run(7), b = run(7), c = run(8);
  ASSERT_EQ(a.size(), 30u);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST(RenderParticles, RateCapStopClearAndChildren) {
  World world;
  ParticleSystem& p = Confetti(world, "Sparks");
  p.bursts.clear();
  p.looping = true;
  p.rateOverTime = 100;
  p.startLifetime = 10;
  p.maxParticles = 25;
  ParticleSystem& child = Confetti(world, "Child");
  // The child must be attached before Play, which starts the systems below it as well.
  child.gameObject().transform().SetParent(&p.transform());
  p.Play();
  EXPECT_TRUE(child.isPlaying());
  for (int i = 0; i < 5; ++i) world.Step(kFrame);
  EXPECT_EQ(p.particleCount(), 10);  // 100 a second for 0.1 s
  // 55 frames at 100 a second would give 110 particles; none expire within their 10 s, so the cap
  // of 25 decides.
  for (int i = 0; i < 50; ++i) world.Step(kFrame);
  EXPECT_EQ(p.particleCount(), 25);
  p.Stop();
  EXPECT_FALSE(p.isEmitting());
  EXPECT_TRUE(p.isPlaying());  // the particles alive live on
  world.Step(kFrame);
  EXPECT_EQ(p.particleCount(), 25);
  // With emission already stopped, removing the last particles is what ends playing.
  p.Clear();
  EXPECT_EQ(p.particleCount(), 0);
  EXPECT_FALSE(p.isPlaying());
  EXPECT_EQ(child.particleCount(), 0);
  // Particles fade and grow towards their end settings.
  p.endAlpha = 0;
  p.endSize = 2;
  p.startLifetime = 1;
  p.Emit(1);
  // Two steps bring the particle to half of its 1 s life: alpha is halfway from 1 to 0 and size
  // halfway from 1 to 2.
  world.Step(0.25f);
  world.Step(0.25f);
  ASSERT_EQ(p.particleCount(), 1);
  EXPECT_NEAR(p.particles()[0].color.a, 0.5f, 1e-4f);
  EXPECT_NEAR(p.particles()[0].size, 1.5f, 1e-4f);
}

TEST(RenderParticles, PlayOnAwakeStartsBeforeTheFirstFrameUnlessToldOtherwise) {
  World world;
  ParticleSystem& automatic = world.CreateObject("Dust").AddComponent<ParticleSystem>();
  ParticleSystem& stopped = world.CreateObject("Smoke").AddComponent<ParticleSystem>();
  // A Stop before the first step cancels the automatic start.
  stopped.Stop();
  EXPECT_FALSE(automatic.isPlaying());
  world.Step(kFrame);
  EXPECT_TRUE(automatic.isPlaying());
  EXPECT_FALSE(stopped.isPlaying());
}

TEST(RenderSettingsTest, FogSkyLightAndSceneReset) {
  World world;
  RenderSettings& rs = world.Module<RenderSettings>();
  EXPECT_EQ(rs.FogAmount(50), 0);  // fog off
  rs.fog = true;
  rs.fogStartDistance = 10;
  rs.fogEndDistance = 120;
  EXPECT_EQ(rs.FogAmount(5), 0);
  // Linear fog: (65 - 10) / (120 - 10) = 0.5, held at 0 before the start distance and at 1 past
  // the end.
  EXPECT_NEAR(rs.FogAmount(65), 0.5f, 1e-5f);
  EXPECT_EQ(rs.FogAmount(500), 1);
  rs.fogMode = RenderSettings::FogMode::Exponential;
  rs.fogDensity = 0.1f;
  EXPECT_NEAR(rs.FogAmount(10), 1 - std::exp(-1.0f), 1e-5f);

  auto sky = std::make_shared<Material>("Sky", "Skybox");
  sky->SetColor("_Top", Color::FromRgb(0x112233));
  rs.skybox = sky;
  EXPECT_EQ(rs.ResolvedSky().top, Color::FromRgb(0x112233));
  // The material sets no bottom colour, so the one from the settings is used.
  EXPECT_EQ(rs.ResolvedSky().bottom, rs.skyBottomColor);

  GameObject& sun = world.CreateObject("Sun");
  sun.transform().SetEulerAngles({90, 0, 0});  // pointing straight down
  sun.AddComponent<Light>().intensity = 0.7f;
  RenderSettings::DirectionalLight light = rs.ResolvedLight();
  EXPECT_NEAR(light.direction.y, -1, 1e-4f);
  EXPECT_FLOAT_EQ(light.intensity, 0.7f);

  world.RegisterScene("Next", [](World&) {});
  world.LoadScene("Next");
  // The new scene is in place after this step. The same settings object is still read, now with
  // its values reset.
  world.Step(kFrame);
  EXPECT_FALSE(rs.fog);
  EXPECT_EQ(rs.skybox, nullptr);
}

TEST(RenderVideo, PlaysLoopsAndPaintsItsTexture) {
  World world;
  VideoPlayer& v = world.CreateObject("Pack Video").AddComponent<VideoPlayer>();
  v.playOnAwake = false;
  v.clip = "pack_opening";
  v.length = 1;
  int ends = 0;
  v.loopPointReached.Add([&](VideoPlayer&) { ++ends; });
  v.Play();
  ASSERT_NE(v.targetTexture, nullptr);
  // Play made the texture, as none was assigned; its version rises when the picture is repainted.
  std::uint64_t version = v.targetTexture->version;
  std::vector<std::uint8_t> first = v.targetTexture->pixels;
  // 0.5 s of play is expected to show frame 15, which makes 30 frames a second.
  for (int i = 0; i < 10; ++i) world.Step(0.05f);
  EXPECT_NEAR(v.time(), 0.5, 1e-4);
  EXPECT_EQ(v.frame(), 15);
  EXPECT_GT(v.targetTexture->version, version);
  EXPECT_NE(v.targetTexture->pixels, first);  // the picture moves
  v.Pause();
  world.Step(0.05f);
  EXPECT_NEAR(v.time(), 0.5, 1e-4);
  EXPECT_TRUE(v.isPaused());
  v.Play();
  // 0.55 s is more than the 0.5 s left, so the clock stops at 1.0 and the end is reported once,
  // even without looping.
  for (int i = 0; i < 11; ++i) world.Step(0.05f);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(v.isPlaying());
  EXPECT_NEAR(v.time(), 1.0, 1e-6);
  v.isLooping = true;
  v.Stop();
  v.Play();
  // The clip restarts from 0 after Stop, so 2.5 s passes the end twice, taking the count from 1 to
  // 3, and leaves 0.5 s on the clock.
  for (int i = 0; i < 50; ++i) world.Step(0.05f);  // 2.5 s of a 1 s clip
  EXPECT_EQ(ends, 3);
  EXPECT_TRUE(v.isPlaying());
  EXPECT_NEAR(v.time(), 0.5, 1e-3);
}

}  // namespace
}  // namespace engine
