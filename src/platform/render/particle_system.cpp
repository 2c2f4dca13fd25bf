#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

// splitmix64: small, fast and the same everywhere.
std::uint64_t Next(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

// The systems of an active object and its active children, in the order of a search of the
// children; how many it met. Walked in place with nothing collected: what is done to each
// system changes neither objects nor components.
template <class Fn>
int ForActiveSystems(const GameObject& object, Fn& fn) {
  if (!object.activeInHierarchy()) return 0;
  int met = 0;
  for (const auto& c : object.components())
    if (auto* p = dynamic_cast<ParticleSystem*>(c.get()); p && !p->isDestroyed()) {
      fn(*p);
      ++met;
    }
  for (const GameObject* child : object.transform().children()) met += ForActiveSystems(*child, fn);
  return met;
}

template <class Fn>
void ForSelfAndChildren(ParticleSystem& root, bool withChildren, Fn&& fn) {
  if (withChildren && ForActiveSystems(root.gameObject(), fn) > 0) return;
  fn(root);
}

}  // namespace

float ParticleSystem::NextFloat() {
  return static_cast<float>(Next(rng_) >> 40) / static_cast<float>(1ull << 24);
}

Vec3 ParticleSystem::RandomDirection() {
  if (shape == Shape::Sphere) {
    float z = NextFloat() * 2 - 1;
    float a = NextFloat() * 2 * kPi;
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(a), z, r * std::sin(a)};
  }
  float half = std::clamp(shapeAngle, 0.0f, 90.0f) * kDeg2Rad;
  float cosMin = std::cos(half);
  float y = cosMin + (1 - cosMin) * NextFloat();
  float a = NextFloat() * 2 * kPi;
  float r = std::sqrt(std::max(0.0f, 1 - y * y));
  return {r * std::cos(a), y, r * std::sin(a)};
}

void ParticleSystem::EmitOne() {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Vec3 dir = RandomDirection();
  Particle p;
  Vec3 offset = dir * (shapeRadius * NextFloat());
  Vec3 velocity = dir * startSpeed;
  if (simulationSpace == SimulationSpace::World) {
    p.position = transform().TransformPoint(offset);
    p.velocity = transform().TransformDirection(velocity);
  } else {
    p.position = offset;
    p.velocity = velocity;
  }
  p.color = startColor;
  p.size = startSize;
  p.lifetime = std::max(0.001f, startLifetime);
  particles_.push_back(p);
  ++emitted_;
}

void ParticleSystem::Emit(int count) {
  if (rng_ == 0) rng_ = Random::NextU32() | (1ull << 32);
  for (int i = 0; i < count; ++i) EmitOne();
  playing_ = playing_ || !particles_.empty();
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(*this, withChildren, [](ParticleSystem& p) {
    p.commanded_ = true;
    if (p.emitting_) return;
    // One draw from the game's generator per play keeps effects deterministic.
    p.rng_ = Random::NextU32() | (1ull << 32);
    p.playing_ = p.emitting_ = true;
    p.time_ = 0;
    p.emitDebt_ = 0;
    p.emitted_ = 0;
    p.nextBurst_ = 0;
    // Sorting needs a buffer; bursts are nearly always listed in order already.
    auto earlier = [](const Burst& a, const Burst& b) { return a.time < b.time; };
    if (!std::is_sorted(p.bursts.begin(), p.bursts.end(), earlier))
      std::stable_sort(p.bursts.begin(), p.bursts.end(), earlier);
    p.Simulate(0);
  });
}

void ParticleSystem::Stop(bool withChildren) {
  ForSelfAndChildren(*this, withChildren, [](ParticleSystem& p) {
    p.commanded_ = true;
    p.emitting_ = false;
    p.playing_ = !p.particles_.empty();
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(*this, withChildren, [](ParticleSystem& p) {
    p.particles_.clear();
    if (!p.emitting_) p.playing_ = false;
  });
}

void ParticleSystem::Simulate(float dt) {
  dt = std::max(0.0f, dt);
  // Age and move what is alive.
  const Vec3 gravity{0, -kGravity * gravityModifier, 0};
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    float t = Clamp01(p.age / p.lifetime);
    p.color = startColor;
    p.color.a = startColor.a * Lerp(1.0f, endAlpha, t);
    p.size = startSize * Lerp(1.0f, endSize, t);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (emitting_) {
    float len = std::max(0.001f, duration);
    float from = time_, to = time_ + dt;
    // Bursts and the steady rate over the stretch [from, to], loop by loop.
    while (true) {
      float stop = std::min(to, len);
      for (; nextBurst_ < bursts.size() && bursts[nextBurst_].time <= stop; ++nextBurst_)
        for (int i = 0; i < bursts[nextBurst_].count; ++i) EmitOne();
      emitDebt_ += std::max(0.0f, rateOverTime) * (stop - from);
      // A hair of slack so that rate x time lands on whole counts despite rounding.
      for (; emitDebt_ >= 1 - 1e-4f; emitDebt_ -= 1) EmitOne();
      if (to < len) {
        time_ = to;
        break;
      }
      if (!looping) {
        time_ = len;
        emitting_ = false;
        break;
      }
      from = 0;
      to -= len;
      nextBurst_ = 0;
      if (to <= 0 && dt > 0) {
        time_ = 0;
        break;
      }
    }
  }
  playing_ = emitting_ || !particles_.empty();
}

void ParticleSystem::Start() {
  // Room for what one play can have alive, made before the first play: an effect played in the
  // middle of a run then never grows its list in that frame.
  particles_.reserve(MostAlive());
  if (playOnAwake && !commanded_) Play(false);
}

std::size_t ParticleSystem::MostAlive() const {
  const float length = std::max(0.001f, duration);
  double perRound = std::max(0.0f, rateOverTime) * length + 1;
  for (const Burst& burst : bursts) perRound += std::max(burst.count, 0);
  // A looping effect whose particles outlive a round has several rounds alive at once.
  const double rounds = looping ? std::ceil(std::max(0.001f, startLifetime) / length) + 1 : 1;
  return static_cast<std::size_t>(
      std::min(perRound * rounds, static_cast<double>(std::max(maxParticles, 0))));
}

void ParticleSystem::Update() {
  if (playing_) Simulate(world().time().deltaTime);
}

}  // namespace engine
