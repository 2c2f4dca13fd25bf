#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/ordered_slots.h"
#include "platform/core/ref.h"
#include "platform/core/world_module.h"
#include "platform/physics/box_tree.h"
#include "platform/physics/broad_phase.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"

namespace engine {

class GameObject;

constexpr std::uint32_t kAllLayers = 0xffffffffu;

// The physics world of a World (world.Module<Physics>()). Every fixed step it moves the dynamic
// bodies (gravity, forces, drag, frozen axes), pushes them out of solid colliders and reports
// contacts to the components of both objects: OnTriggerEnter / Stay / Exit for pairs where one
// side is a trigger and at least one side has a Rigidbody (kinematic or not), and OnCollisionEnter
// on the first step two solid colliders touch when at least one of them is a dynamic body.
//
// A pair that ends because a collider was switched off or destroyed reports OnTriggerExit at once,
// to the side that is still active; a side that is being switched off or destroyed gets nothing.
// Pairs that end because the scene is unloading end silently.
// Everything runs in registration order, so the same inputs give the same results.
class Physics : public WorldModule {
 public:
  explicit Physics(World& world);

  Vec3 gravity() const { return gravity_; }
  void SetGravity(Vec3 g) { gravity_ = g; }

  // Layers are 0..31: other numbers are refused here with a warning, and an object whose layer is
  // outside that range counts as layer 0.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  // Queries see colliders where their transforms stand now, not where the last step left them.
  // They look only at the colliders near what they ask about: a tree of the colliders' boxes,
  // brought up to date first for the colliders that moved or changed their values since.
  // Nearest collider crossed by the ray, skipping colliders the ray starts inside.
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction,
                                    float maxDistance = std::numeric_limits<float>::infinity(),
                                    std::uint32_t layerMask = kAllLayers,
                                    bool hitTriggers = true) const;
  // Every collider crossed by the ray, nearest first.
  std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction,
                                     float maxDistance = std::numeric_limits<float>::infinity(),
                                     std::uint32_t layerMask = kAllLayers,
                                     bool hitTriggers = true) const;
  // Colliders that touch or lie inside the sphere, in registration order.
  std::vector<Collider*> OverlapSphere(Vec3 center, float radius,
                                       std::uint32_t layerMask = kAllLayers,
                                       bool hitTriggers = true) const;

  // The nearest enabled Rigidbody on the object or one of its parents.
  Rigidbody* BodyOf(const GameObject& object) const;
  std::size_t colliderCount() const { return colliders_.size(); }
  std::size_t bodyCount() const { return bodies_.size(); }

  void FixedStep(float dt) override;
  void BeforeSceneUnload() override { unloading_ = true; }
  void EndFrame() override { unloading_ = false; }

  // Two solid colliders closer than this count as touching, so that a body resting on the ground
  // keeps one contact instead of a new one every step.
  static constexpr float kContactOffset = 0.01f;

 private:
  friend class Collider;
  friend class Rigidbody;

  // Colliders and bodies take part while they are enabled on an active object.
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  // The collider's box in the queries' tree may be out of date.
  void MarkStale(Collider& collider);
  void RefreshQueryTree() const;
  // The colliders whose boxes in the tree pass test (and those without a finite box), in
  // registration order, into candidates_.
  template <class Test>
  void GatherCandidates(Test&& test) const;

  enum class PairKind : std::uint8_t { Trigger, Collision };
  struct PairState {
    std::uint64_t key;
    PairKind kind;
    std::uint32_t serial;
    Collider* first;
    Collider* second;
  };
  struct StepCollider {
    Collider* collider;
    Rigidbody* body;
    // The collider's own cache: pushing a body out of a wall refreshes it there.
    const Collider::Cache* cache;
    const Shape& shape() const { return cache->shape; }
  };
  enum class EventType : std::uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
  struct PendingEvent {
    EventType type;
    std::uint64_t key;
    std::uint32_t serial;
    Ref<Collider> first;
    Ref<Collider> second;
    Ref<Rigidbody> firstBody;
    Ref<Rigidbody> secondBody;
    Contact contact;
    Vec3 firstVelocity;
    Vec3 secondVelocity;
  };

  struct FoundPair {
    PairState state;
    Contact contact;
    Rigidbody* firstBody = nullptr;
    Rigidbody* secondBody = nullptr;
    Vec3 firstVelocity;
    Vec3 secondVelocity;
  };

  // The collider's world shape and box, and the body that moves it, as they stand now; worked out
  // again only when its transform or its own values changed, or bodies came or went.
  const Collider::Cache& Current(const Collider& collider) const;
  Rigidbody* CurrentBody(const Collider& collider) const;

  static std::uint64_t PairKey(const Collider& a, const Collider& b);
  static int LayerIndex(int layer);
  static bool Queried(const Collider& c, std::uint32_t layerMask, bool hitTriggers);
  bool LayersCollide(int layerA, int layerB) const;

  void Integrate(float dt);
  void BuildStepColliders();
  void MoveBody(Rigidbody& body, Vec3 delta);
  void FindPairsAndResolve();
  void Resolve(StepCollider& first, StepCollider& second, const Contact& contact);
  Vec3 ContactVelocity(const Rigidbody* body) const;
  void CompareWithLastStep();
  void Dispatch();
  void DeliverExits();
  void Deliver(const PendingEvent& event);
  template <class Call>
  void DeliverToSide(const Ref<Collider>& receiver, const Ref<Collider>& other, Call&& call);
  bool PairIsCurrent(std::uint64_t key, std::uint32_t serial) const;

  Vec3 gravity_{0, -9.81f, 0};
  std::array<std::uint32_t, 32> ignoredLayers_{};
  std::uint32_t nextId_ = 1;
  std::uint32_t nextSerial_ = 1;
  OrderedSlots<std::uint32_t, Collider> colliders_;
  OrderedSlots<std::uint32_t, Rigidbody> bodies_;
  std::unordered_map<const GameObject*, Rigidbody*> bodyByObject_;
  // Goes up whenever a body comes or goes, which may change which body moves a collider.
  std::uint64_t bodyGeneration_ = 1;
  // Pairs in contact after the last step, sorted by key.
  std::vector<PairState> pairs_;
  std::vector<PendingEvent> pendingExits_;
  bool dispatching_ = false;
  bool unloading_ = false;

  // Working memory of one step, kept to avoid allocations.
  std::vector<StepCollider> step_;
  // Indices into step_ of the colliders that have a body, grouped by body.
  std::vector<std::uint32_t> byBody_;
  std::vector<BroadPhaseEntry> broadEntries_;
  std::vector<BroadPhasePair> broadPairs_;
  std::vector<BroadPhasePair> triggerCandidates_;
  std::vector<FoundPair> found_;
  std::vector<PendingEvent> events_;
  std::vector<PendingEvent> exits_;
  SweepAndPrune sweep_;

  // What the queries look through; they bring it up to date, hence mutable.
  mutable BoxTree queryTree_;
  // Colliders to put in the tree again before the next query; a hole where one left.
  mutable std::vector<Collider*> stale_;
  // Colliders whose box is not finite (a broken transform): every query looks at them.
  mutable std::vector<Collider*> unboxed_;
  mutable std::vector<Collider*> candidates_;
};

}  // namespace engine
