#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/pass_list.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

// Behaviour attached to a GameObject. The world calls, in this order: Awake (when the object is
// first active), OnEnable, Start (before the component's first Update), then Update every frame,
// FixedUpdate every physics step and LateUpdate after all Updates; OnDisable when it or its object
// is switched off, OnDestroy when it goes away.
//
// A component that does not override Update, FixedUpdate or LateUpdate costs nothing in that pass
// after its first frame: the empty base versions tell the world to leave it out. An override must
// therefore never call Component::Update() (or the other two) itself.
class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  // Kept on the component itself: most callbacks reach the world first, and this spares them a
  // visit to the object's memory.
  World& world() const { return *world_; }
  // The world once the component is on an object, nullptr before.
  World* worldIfAttached() const { return world_; }
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view t) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const { return lifecycleEnabled_; }
  // Gone from its object: lookups of components no longer find it.
  bool isDestroyed() const { return destroyed_; }

  template <class T>
  T* GetComponent() const;

  // Runs a routine owned by this component; it ends when this component is destroyed or its
  // object is deactivated.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update();
  virtual void FixedUpdate();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnApplicationPause(bool) {}
  // The window took or lost the keyboard and pointer focus (the player switched away from it).
  virtual void OnApplicationFocus(bool) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class World;
  friend class GameObject;
  // Where the component stands in the call order, with its object's creation number.
  CallOrder order() const;

  // Kept to 64 bytes beside the pointer to the virtual table and the weak link to itself: a pass
  // over thousands of small components then reads as few cache lines as it can.
  GameObject* owner_ = nullptr;
  World* world_ = nullptr;
  // Attach number: components are called in the order they were attached.
  std::uint64_t serial_ = 0;
  // Routines started by this component, so that stopping them does not search every routine;
  // made when it starts its first one.
  mutable std::unique_ptr<std::vector<std::weak_ptr<RoutineState>>> routines_;
  // The frame passes (World::PassBit) this component is listed in, and those it has no callback
  // for.
  std::uint8_t listedPasses_ : 3 = 0;
  std::uint8_t emptyPasses_ : 3 = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool lifecycleEnabled_ = false;
  bool destroyed_ = false;
  bool pendingDestroy_ = false;
  bool awaitingSpawn_ = false;
};

}  // namespace engine
