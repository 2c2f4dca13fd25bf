#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

// A simulated particle effect at its object's transform. Particles leave the object in a cone
// around its up axis (or in all directions), fall with gravity and fade and shrink over their
// life. The simulation is deterministic: each Play draws one seed from engine::Random and the
// particles use their own generator from it, so effects do not disturb the game's draws beyond
// that one.
class ParticleSystem : public Component {
 public:
  enum class Shape { Cone, Sphere };
  enum class SimulationSpace { Local, World };
  struct Burst {
    float time = 0;
    int count = 10;
  };
  struct Particle {
    Vec3 position;  // in the simulation space
    Vec3 velocity;
    Color color;
    float size = 1;
    float age = 0;
    float lifetime = 1;
  };

  // Main settings.
  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  float startLifetime = 5;
  float startSpeed = 5;
  float startSize = 1;
  Color startColor = Color::White();
  // Multiplies world gravity (9.81 downwards).
  float gravityModifier = 0;
  int maxParticles = 1000;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  // Emission.
  float rateOverTime = 10;
  std::vector<Burst> bursts;
  // Shape.
  Shape shape = Shape::Cone;
  float shapeAngle = 25;  // degrees, cone half angle
  float shapeRadius = 0.1f;
  // Over lifetime: the colour's alpha and the size go towards these fractions at the end.
  float endAlpha = 0;
  float endSize = 1;

  // Starts emitting from time 0 (a no-op while already playing); also plays the particle systems
  // of the children.
  void Play(bool withChildren = true);
  // Stops emitting; the particles alive finish their life.
  void Stop(bool withChildren = true);
  // Removes the particles alive.
  void Clear(bool withChildren = true);
  // Emits now, outside the schedule.
  void Emit(int count);

  // Emitting, or particles still alive after Stop or the end of the duration.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Seconds since Play, wrapped in the duration while looping.
  float time() const { return time_; }
  // Total particles emitted since the last Play.
  long emittedCount() const { return emitted_; }

  // Runs the simulation forward; Update does this with the frame time.
  void Simulate(float dt);

  // playOnAwake starts the effect before its first frame, unless Play or Stop came first.
  void Start() override;
  void Update() override;

 private:
  void EmitOne();
  // The most particles one play can have alive at once.
  std::size_t MostAlive() const;
  float NextFloat();
  Vec3 RandomDirection();

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0;
  float emitDebt_ = 0;
  long emitted_ = 0;
  std::size_t nextBurst_ = 0;
  std::uint64_t rng_ = 0;
  bool commanded_ = false;
};

}  // namespace engine
