#pragma once

namespace engine {

class World;

// A part of the engine that runs at fixed points of every frame (input, physics, tweens, the
// interface). The world creates a module on first use and keeps it until the world ends; modules
// run in the order they were created.
class WorldModule {
 public:
  explicit WorldModule(World& world) : world_(&world) {}
  WorldModule(const WorldModule&) = delete;
  WorldModule& operator=(const WorldModule&) = delete;
  virtual ~WorldModule() = default;

  World& world() const { return *world_; }

  // Before anything else in a frame (input phases advance here).
  virtual void BeginFrame() {}
  // Once per physics step, after the components' FixedUpdate.
  virtual void FixedStep(float /*dt*/) {}
  // After the components' Update and the routines.
  virtual void AfterUpdate() {}
  // After the components' LateUpdate.
  virtual void LateUpdate() {}
  // At the very end of a frame, after destruction and scene loading.
  virtual void EndFrame() {}
  // Before the objects of a scene are removed for a scene load.
  virtual void BeforeSceneUnload() {}

 private:
  World* world_;
};

}  // namespace engine
