/*
 * Moves bodies, finds and separates touching colliders, reports contacts to components and answers
 * ray and sphere queries. FixedStep runs these in a fixed order: integration, the step's shapes
 * and bodies, pairs gathered in found_, a comparison with the last step's pairs_, then delivery of
 * the resulting events. Queries use the same cached shapes, through a tree brought up to date from
 * stale_ just before it is searched. Registration ids set the order of work, pairs and query
 * results. Callbacks may unregister colliders during delivery, so events carry Refs and are
 * checked against pairs_ first.
 */
#include "platform/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace engine {

namespace {

bool ValidLayer(int layer) {
  return layer >= 0 && layer < 32;
}

Vec3 WithoutFrozenAxes(const Rigidbody& body, Vec3 v) {
  if (body.IsFrozen(RigidbodyConstraints::FreezePositionX)) v.x = 0;
  if (body.IsFrozen(RigidbodyConstraints::FreezePositionY)) v.y = 0;
  if (body.IsFrozen(RigidbodyConstraints::FreezePositionZ)) v.z = 0;
  return v;
}

Vec3 WithoutFrozenRotation(const Rigidbody& body, Vec3 w) {
  if (body.IsFrozen(RigidbodyConstraints::FreezeRotationX)) w.x = 0;
  if (body.IsFrozen(RigidbodyConstraints::FreezeRotationY)) w.y = 0;
  if (body.IsFrozen(RigidbodyConstraints::FreezeRotationZ)) w.z = 0;
  return w;
}

bool IsDynamic(const Rigidbody* body) {
  return body && !body->isKinematic;
}

// Clears a flag however the scope is left.
class DispatchScope {
 public:
  // outer_ is read before the flag is set, so only the outermost scope clears it. DeliverExits
  // opens a scope inside Dispatch; clearing the flag there would let Unregister deliver exits in
  // the middle of a later event.
  explicit DispatchScope(bool& flag) : flag_(flag), outer_(!flag) { flag_ = true; }
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;
  ~DispatchScope() {
    if (outer_) flag_ = false;
  }

 private:
  bool& flag_;
  bool outer_;
};

}  // namespace

Physics::Physics(World& world) : WorldModule(world) {}

// --- layers ------------------------------------------------------------------------------------

int Physics::LayerIndex(int layer) {
  // A layer outside 0..31 counts as layer 0, which keeps the bit shifts by a layer within range.
  return ValidLayer(layer) ? layer : 0;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
    Log::Warning("IgnoreLayerCollision: layers must be 0..31, got " + std::to_string(layerA) +
                 " and " + std::to_string(layerB));
    return;
  }
  // Both rows are written, so the table stays symmetric and LayersCollide can look at just one of
  // them.
  auto set = [ignore](std::uint32_t& row, int bit) {
    if (ignore)
      row |= 1u << bit;
    else
      row &= ~(1u << bit);
  };
  set(ignoredLayers_[static_cast<std::size_t>(layerA)], layerB);
  set(ignoredLayers_[static_cast<std::size_t>(layerB)], layerA);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) const {
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
  return !LayersCollide(layerA, layerB);
}

bool Physics::LayersCollide(int layerA, int layerB) const {
  int a = LayerIndex(layerA), b = LayerIndex(layerB);
  return (ignoredLayers_[static_cast<std::size_t>(a)] & (1u << b)) == 0;
}

// --- registration ------------------------------------------------------------------------------

void Physics::Register(Collider& collider) {
  if (collider.registered_) return;
  // An id of 0 means not registered before. The id is kept afterwards, so a collider that is
  // switched off and on returns to its old place in the order.
  if (collider.physicsId_ == 0) collider.physicsId_ = nextId_++;
  colliders_.Insert(collider.physicsId_, &collider);
  collider.registered_ = true;
  collider.physics_ = this;
  // Unwatched while it was away: whatever it kept may be out of date.
  collider.transform().Watch(collider);
  collider.cache_.shapeStale = collider.cache_.bodyStale = true;
  // The tree leaf is not made here; RefreshQueryTree makes it when the next query comes.
  MarkStale(collider);
}

void Physics::Unregister(Collider& collider) {
  if (!collider.registered_) return;
  collider.registered_ = false;
  colliders_.Remove(collider.physicsId_, &collider);
  collider.physics_ = nullptr;
  collider.transform().Unwatch(collider);
  if (collider.staleSlot_ >= 0) {
    // The slot is blanked rather than erased, because the other queued colliders remember their
    // own positions in stale_.
    stale_[static_cast<std::size_t>(collider.staleSlot_)] = nullptr;
    collider.staleSlot_ = -1;
  }
  if (collider.queryLeaf_ != BoxTree::kNone) {
    queryTree_.Remove(collider.queryLeaf_);
    collider.queryLeaf_ = BoxTree::kNone;
  }
  if (collider.unboxed_) {
    unboxed_.erase(std::remove(unboxed_.begin(), unboxed_.end(), &collider), unboxed_.end());
    collider.unboxed_ = false;
  }
  // A count of zero saves the scan of pairs_. The partition below is stable because PairIsCurrent
  // and CompareWithLastStep need pairs_ to stay sorted by key.
  if (collider.pairCount_ == 0) return;
  // Its pairs end now; trigger pairs tell the side that is still there.
  auto ends = std::stable_partition(pairs_.begin(), pairs_.end(), [&](const PairState& p) {
    return p.first != &collider && p.second != &collider;
  });
  for (auto it = ends; it != pairs_.end(); ++it) {
    --it->first->pairCount_;
    --it->second->pairCount_;
    // Collision pairs have no exit event, so they just disappear from pairs_.
    if (it->kind != PairKind::Trigger || unloading_) continue;
    PendingEvent exit;
    exit.type = EventType::TriggerExit;
    exit.key = it->key;
    exit.serial = it->serial;
    exit.first = Ref<Collider>(*it->first);
    exit.second = Ref<Collider>(*it->second);
    pendingExits_.push_back(std::move(exit));
  }
  pairs_.erase(ends, pairs_.end());
  // The pairs are already gone from pairs_ here, so a callback that unregisters something else
  // finds consistent state. During a dispatch the exits wait until the current event has been
  // delivered.
  if (!dispatching_) DeliverExits();
}

void Physics::Register(Rigidbody& body) {
  if (body.registered_) return;
  if (body.physicsId_ == 0) body.physicsId_ = nextId_++;
  bodies_.Insert(body.physicsId_, &body);
  body.registered_ = true;
  // A new body may now be the nearest one for colliders on its children too, so this makes each
  // cached body out of date at once.
  ++bodyGeneration_;
  auto [it, added] = bodyByObject_.emplace(&body.gameObject(), &body);
  // With several bodies on one object, the one with the lowest id stands for it.
  if (!added && it->second->physicsId_ > body.physicsId_) it->second = &body;
}

void Physics::Unregister(Rigidbody& body) {
  if (!body.registered_) return;
  // Cleared first, so that the search for a successor below passes over this body.
  body.registered_ = false;
  bodies_.Remove(body.physicsId_, &body);
  ++bodyGeneration_;
  const GameObject* object = &body.gameObject();
  auto it = bodyByObject_.find(object);
  if (it == bodyByObject_.end() || it->second != &body) return;
  bodyByObject_.erase(it);
  // Another body on the same object takes over; the earliest registered, as when both were there.
  Rigidbody* next = nullptr;
  for (Rigidbody* other : object->GetComponents<Rigidbody>())
    if (other->registered_ && (!next || other->physicsId_ < next->physicsId_)) next = other;
  if (next) bodyByObject_.emplace(object, next);
}

// Climbs from the object through its parents and returns the first listed body, so a body on a
// child wins over one further up. CurrentBody keeps the answer for the step; event delivery and
// ray hits ask afresh.
Rigidbody* Physics::BodyOf(const GameObject& object) const {
  for (const GameObject* o = &object; o;
       o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
    auto it = bodyByObject_.find(o);
    if (it != bodyByObject_.end()) return it->second;
  }
  return nullptr;
}

// The reference points into the collider itself and is refreshed in place, so a later call updates
// what an earlier caller still holds.
const Collider::Cache& Physics::Current(const Collider& collider) const {
  // Working the shape out reads the transform's matrix, so that its next change is heard.
  Collider::Cache& cache = collider.cache_;
  if (cache.shapeStale) {
    cache.shape = collider.WorldShape();
    cache.bounds = cache.shape.bounds();
    cache.shapeStale = false;
  }
  return cache;
}

Rigidbody* Physics::CurrentBody(const Collider& collider) const {
  Collider::Cache& cache = collider.cache_;
  // The flag covers a change of the collider's own transform, such as a new parent; the generation
  // covers bodies registered or unregistered anywhere.
  if (cache.bodyStale || cache.bodyGeneration != bodyGeneration_) {
    cache.body = BodyOf(collider.gameObject());
    cache.bodyGeneration = bodyGeneration_;
    cache.bodyStale = false;
  }
  return cache.body;
}

void Physics::MarkStale(Collider& collider) {
  // A collider is queued once, however often it changes before the next refresh.
  if (collider.staleSlot_ >= 0) return;
  collider.staleSlot_ = static_cast<std::int32_t>(stale_.size());
  stale_.push_back(&collider);
}

namespace {
bool Finite(const Bounds& b) {
  return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.min.z) &&
         std::isfinite(b.max.x) && std::isfinite(b.max.y) && std::isfinite(b.max.z);
}
}  // namespace

void Physics::RefreshQueryTree() const {
  for (Collider* c : stale_) {
    // Left blank by Unregister.
    if (!c) continue;
    // The list is emptied below, and a slot still set would make MarkStale ignore later changes.
    c->staleSlot_ = -1;
    // Working the box out reads the transform, so its next change is heard again.
    const Bounds& box = Current(*c).bounds;
    // The tree takes only finite boxes. A collider without one waits in unboxed_, which is added
    // to the candidates of each query, and goes back into the tree once its box is finite again.
    if (!Finite(box)) {
      if (c->queryLeaf_ != BoxTree::kNone) {
        queryTree_.Remove(c->queryLeaf_);
        c->queryLeaf_ = BoxTree::kNone;
      }
      if (!c->unboxed_) {
        unboxed_.push_back(c);
        c->unboxed_ = true;
      }
      continue;
    }
    if (c->unboxed_) {
      unboxed_.erase(std::remove(unboxed_.begin(), unboxed_.end(), c), unboxed_.end());
      c->unboxed_ = false;
    }
    if (c->queryLeaf_ == BoxTree::kNone)
      c->queryLeaf_ = queryTree_.Insert(box, c);
    else
      queryTree_.Move(c->queryLeaf_, box);
  }
  stale_.clear();
}

// Fills candidates_ with the colliders whose boxes pass the test, plus those without a usable box.
// The list is shared by the queries and holds only until the next call.
template <class Test>
void Physics::GatherCandidates(Test&& test) const {
  RefreshQueryTree();
  candidates_.clear();
  queryTree_.Query(test, [this](Collider* c) { candidates_.push_back(c); });
  candidates_.insert(candidates_.end(), unboxed_.begin(), unboxed_.end());
  // The tree's order depends on how it was built; sorting by id makes results and ties follow
  // registration.
  std::sort(candidates_.begin(), candidates_.end(),
            [](const Collider* a, const Collider* b) { return a->physicsId_ < b->physicsId_; });
}

// --- the step ----------------------------------------------------------------------------------

void Physics::FixedStep(float dt) {
  // Written this way round so that a NaN step is turned away as well as zero and negative ones.
  if (!(dt > 0)) return;
  colliders_.Compact();
  bodies_.Compact();
  Integrate(dt);
  BuildStepColliders();
  // FindPairsAndResolve only appends to this list.
  found_.clear();
  FindPairsAndResolve();
  CompareWithLastStep();
  Dispatch();
}

void Physics::Integrate(float dt) {
  bodies_.ForEach([&](Rigidbody* body) {
    Transform& t = body->transform();
    // Taken before the targets are applied, so that stepVelocity_ includes the jump to them.
    Vec3 start = t.position();
    if (body->targetRotation_) t.SetRotation(*body->targetRotation_);
    if (body->targetPosition_) t.SetPosition(*body->targetPosition_);
    // A target is used for one step only.
    body->targetRotation_.reset();
    body->targetPosition_.reset();
    if (!body->isKinematic) {
      Vec3 v = body->velocity;
      if (body->useGravity) v += gravity_ * dt;
      v += body->pendingAcceleration_ * dt;
      // Dividing by 1 + drag * dt slows the body without ever turning it round, however large the
      // drag: drag 2 at a step of 0.02 keeps 1 / 1.04, about 96%. Negative drag counts as none.
      v *= 1.0f / (1.0f + std::max(body->drag, 0.0f) * dt);
      v = WithoutFrozenAxes(*body, v);
      body->velocity = v;
      if (v != Vec3::Zero()) t.SetPosition(t.position() + v * dt);

      Vec3 w = body->angularVelocity * (1.0f / (1.0f + std::max(body->angularDrag, 0.0f) * dt));
      w = WithoutFrozenRotation(*body, w);
      body->angularVelocity = w;
      float speed = w.Length();
      // Near zero there is no usable axis to divide out. Angular velocity is in radians per second
      // and AngleAxis gets degrees: a speed of pi at a step of 0.02 turns 3.6 degrees, about a
      // world axis since the new turn is multiplied on the left.
      if (speed > 1e-6f)
        t.SetRotation(Quat::AngleAxis(speed * dt * kRad2Deg, w / speed) * t.rotation());
    }
    // Cleared for kinematic bodies too, so nothing piles up until they become dynamic.
    body->pendingAcceleration_ = Vec3::Zero();
    // The speed the body really moved at: 0.1 units in a step of 0.02 gives 5. ContactVelocity
    // uses it for kinematic bodies.
    body->stepVelocity_ = (t.position() - start) / dt;
  });
}

void Physics::BuildStepColliders() {
  step_.clear();
  colliders_.ForEach([&](Collider* c) { step_.push_back({c, CurrentBody(*c), &Current(*c)}); });
  // Colliders grouped by body, so that moving a body can refresh exactly its shapes.
  bodies_.ForEach([](Rigidbody* b) { b->stepBegin_ = b->stepEnd_ = 0; });
  byBody_.clear();
  for (std::uint32_t i = 0; i < step_.size(); ++i)
    if (step_[i].body) byBody_.push_back(i);
  // Ties keep the colliders' order; a plain sort with the index as tie-break needs no buffer.
  std::sort(byBody_.begin(), byBody_.end(), [&](std::uint32_t a, std::uint32_t b) {
    const std::uint32_t idA = step_[a].body->physicsId_, idB = step_[b].body->physicsId_;
    return idA != idB ? idA < idB : a < b;
  });
  // Each body gets the half-open range of its entries in byBody_: if the entries belong to bodies
  // 4, 4 and 9, body 4 gets 0..2 and body 9 gets 2..3.
  for (std::uint32_t k = 0; k < byBody_.size(); ++k) {
    Rigidbody* b = step_[byBody_[k]].body;
    if (k == 0 || step_[byBody_[k - 1]].body != b) b->stepBegin_ = k;
    b->stepEnd_ = k + 1;
  }
}

void Physics::MoveBody(Rigidbody& body, Vec3 delta) {
  if (delta == Vec3::Zero()) return;
  // The move marks the shapes of the body's colliders stale, and Current then works them out
  // again, so pairs tested later in this step see the new place.
  body.transform().SetPosition(body.transform().position() + delta);
  for (std::uint32_t k = body.stepBegin_; k < body.stepEnd_; ++k) {
    StepCollider& s = step_[byBody_[k]];
    s.cache = &Current(*s.collider);
  }
}

void Physics::FindPairsAndResolve() {
  // Entry i is step_[i], so the index pairs that come back can be used on step_ directly. The
  // boxes are grown because Collide below also accepts solid shapes up to kContactOffset apart.
  broadEntries_.clear();
  for (const StepCollider& s : step_)
    broadEntries_.push_back({s.cache->bounds.Expanded(kContactOffset), s.body != nullptr});
  sweep_.FindPairs(broadEntries_, broadPairs_);

  // Solid pairs first, each tested against the shapes as the pushes before it left them; triggers
  // afterwards, against where the bodies ended up.
  triggerCandidates_.clear();
  for (const auto& [i, j] : broadPairs_) {
    StepCollider& a = step_[i];
    StepCollider& b = step_[j];
    // Colliders carried by the same body do not touch each other.
    if (a.body && a.body == b.body) continue;
    if (!LayersCollide(a.collider->gameObject().layer, b.collider->gameObject().layer)) continue;
    if (a.collider->isTrigger || b.collider->isTrigger) {
      triggerCandidates_.emplace_back(i, j);
      continue;
    }
    // With no dynamic side there is nothing to push, and no collision is reported. Triggers were
    // set aside before this check, so a kinematic body still sets them off.
    if (!IsDynamic(a.body) && !IsDynamic(b.body)) continue;
    auto contact = Collide(a.shape(), b.shape(), kContactOffset);
    if (!contact) continue;
    FoundPair f;
    f.state = {PairKey(*a.collider, *b.collider), PairKind::Collision, 0, a.collider, b.collider};
    f.contact = *contact;
    // Read before Resolve changes the velocities, since the event reports the speed of the impact.
    f.firstVelocity = ContactVelocity(a.body);
    f.secondVelocity = ContactVelocity(b.body);
    f.firstBody = a.body;
    f.secondBody = b.body;
    found_.push_back(f);
    // Shapes within the contact offset that do not overlap count as touching but are not pushed.
    if (contact->depth > 0) Resolve(a, b, *contact);
  }
  for (const auto& [i, j] : triggerCandidates_) {
    StepCollider& a = step_[i];
    StepCollider& b = step_[j];
    // No offset here: a trigger needs the shapes themselves to meet.
    if (!Collide(a.shape(), b.shape())) continue;
    FoundPair f;
    f.state = {PairKey(*a.collider, *b.collider), PairKind::Trigger, 0, a.collider, b.collider};
    found_.push_back(f);
  }
  // CompareWithLastStep walks this list beside pairs_, and both must be in key order.
  std::sort(found_.begin(), found_.end(),
            [](const FoundPair& x, const FoundPair& y) { return x.state.key < y.state.key; });
}

Vec3 Physics::ContactVelocity(const Rigidbody* body) const {
  if (!body) return Vec3::Zero();
  // Integration does not move a kinematic body by its velocity, so its actual movement over the
  // step counts instead.
  return body->isKinematic ? body->stepVelocity_ : body->velocity;
}

void Physics::Resolve(StepCollider& a, StepCollider& b, const Contact& contact) {
  // The contact normal pushes the first side out of the second.
  float invA = IsDynamic(a.body) ? 1.0f / a.body->effectiveMass() : 0.0f;
  float invB = IsDynamic(b.body) ? 1.0f / b.body->effectiveMass() : 0.0f;
  // Above zero, because the caller passes only pairs with a dynamic side. The lighter body moves
  // more: effective masses 1 and 3 give shares of 3/4 and 1/4, so a depth of 0.4 moves the first
  // by 0.3 and the second by 0.1 the other way.
  float total = invA + invB;
  Vec3 n = contact.normal;
  Vec3 correction = n * contact.depth;
  if (invA > 0) MoveBody(*a.body, WithoutFrozenAxes(*a.body, correction * (invA / total)));
  if (invB > 0) MoveBody(*b.body, WithoutFrozenAxes(*b.body, correction * (-invB / total)));
  // Take away the speed into the surface; nothing bounces.
  float approach = Dot(ContactVelocity(a.body) - ContactVelocity(b.body), n);
  // The sides are already parting or level along the normal, and pulling them back would make them
  // stick.
  if (approach >= 0) return;
  // For example, a body of effective mass 2 hits a static wall at speed 2: approach is -2, total
  // is 0.5, the impulse is 4, and the body gains 4 * 0.5 = 2 along the normal, which stops it.
  float impulse = -approach / total;
  if (invA > 0) a.body->velocity += WithoutFrozenAxes(*a.body, n * (impulse * invA));
  if (invB > 0) b.body->velocity -= WithoutFrozenAxes(*b.body, n * (impulse * invB));
}

// The smaller id fills the high half, so the key is the same whichever side comes first: ids 7 and
// 3 both ways give 3 above 7. Sorting by key sorts by the lower id, then the higher.
std::uint64_t Physics::PairKey(const Collider& a, const Collider& b) {
  std::uint64_t lo = std::min(a.physicsId_, b.physicsId_);
  std::uint64_t hi = std::max(a.physicsId_, b.physicsId_);
  return (lo << 32) | hi;
}

// Turns the difference between found_ and pairs_ into events, then makes found_ the new pairs_.
// This happens before Dispatch, so PairIsCurrent checks against the pairs of this step.
void Physics::CompareWithLastStep() {
  std::vector<PendingEvent>& events = events_;
  std::vector<PendingEvent>& exits = exits_;
  events.clear();
  exits.clear();
  auto makeEvent = [](EventType type, const PairState& p) {
    PendingEvent e;
    e.type = type;
    e.key = p.key;
    e.serial = p.serial;
    e.first = Ref<Collider>(*p.first);
    e.second = Ref<Collider>(*p.second);
    return e;
  };
  auto ended = [&](const PairState& old) {
    if (old.kind == PairKind::Trigger) exits.push_back(makeEvent(EventType::TriggerExit, old));
  };
  auto began = [&](FoundPair& f) {
    // The serial marks one unbroken contact. If the same two colliders part and meet again, the
    // key is the same but the serial is new.
    f.state.serial = nextSerial_++;
    if (f.state.kind == PairKind::Trigger) {
      events.push_back(makeEvent(EventType::TriggerEnter, f.state));
      return;
    }
    PendingEvent e = makeEvent(EventType::CollisionEnter, f.state);
    if (f.firstBody) e.firstBody = Ref<Rigidbody>(*f.firstBody);
    if (f.secondBody) e.secondBody = Ref<Rigidbody>(*f.secondBody);
    e.contact = f.contact;
    e.firstVelocity = f.firstVelocity;
    e.secondVelocity = f.secondVelocity;
    events.push_back(std::move(e));
  };

  // Both lists rise by key, so one pass is enough. With old keys 1, 2, 3 and new keys 2, 4, pair 1
  // ends, 2 goes on, 3 ends and 4 begins.
  std::size_t o = 0;
  for (FoundPair& f : found_) {
    while (o < pairs_.size() && pairs_[o].key < f.state.key) ended(pairs_[o++]);
    if (o < pairs_.size() && pairs_[o].key == f.state.key) {
      const PairState& old = pairs_[o++];
      // A pair whose kind changed, because isTrigger was switched, falls through and counts as one
      // contact ending and another beginning.
      if (old.kind == f.state.kind) {
        f.state.serial = old.serial;
        // A solid contact that goes on raises no event; only its serial is carried over.
        if (f.state.kind == PairKind::Trigger)
          events.push_back(makeEvent(EventType::TriggerStay, f.state));
        continue;
      }
      ended(old);
    }
    began(f);
  }
  while (o < pairs_.size()) ended(pairs_[o++]);

  // These pointers are still good because Unregister takes a leaving collider's pairs out. The
  // counts must match pairs_, or Unregister would skip its scan while pairs remain.
  for (const PairState& p : pairs_) {
    --p.first->pairCount_;
    --p.second->pairCount_;
  }
  pairs_.clear();
  for (const FoundPair& f : found_) {
    pairs_.push_back(f.state);
    ++f.state.first->pairCount_;
    ++f.state.second->pairCount_;
  }
  // Leaving comes before arriving, so a body passing from one gate into the next sees them in
  // order.
  events.insert(events.begin(), std::make_move_iterator(exits.begin()),
                std::make_move_iterator(exits.end()));
  exits.clear();
}

// --- dispatch ----------------------------------------------------------------------------------

bool Physics::PairIsCurrent(std::uint64_t key, std::uint32_t serial) const {
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                             [](const PairState& p, std::uint64_t k) { return p.key < k; });
  return it != pairs_.end() && it->key == key && it->serial == serial;
}

void Physics::Dispatch() {
  DispatchScope scope(dispatching_);
  for (const PendingEvent& e : events_) {
    // A callback may have ended this pair already (switching a side off reports its exit).
    if (e.type != EventType::TriggerExit && !PairIsCurrent(e.key, e.serial)) continue;
    Deliver(e);
    // Exits caused by this event's callbacks go out before the next event.
    DeliverExits();
  }
}

void Physics::DeliverExits() {
  DispatchScope scope(dispatching_);
  while (!pendingExits_.empty()) {
    // Exit callbacks may queue further exits, so the batch is moved out before it is walked, and
    // the loop repeats until none are left.
    auto batch = std::move(pendingExits_);
    pendingExits_.clear();
    for (const PendingEvent& e : batch) Deliver(e);
  }
}

void Physics::Deliver(const PendingEvent& e) {
  switch (e.type) {
    case EventType::TriggerEnter:
      DeliverToSide(e.first, e.second,
                    [](Component& c, Collider& other) { c.OnTriggerEnter(other); });
      DeliverToSide(e.second, e.first,
                    [](Component& c, Collider& other) { c.OnTriggerEnter(other); });
      break;
    case EventType::TriggerStay:
      DeliverToSide(e.first, e.second,
                    [](Component& c, Collider& other) { c.OnTriggerStay(other); });
      DeliverToSide(e.second, e.first,
                    [](Component& c, Collider& other) { c.OnTriggerStay(other); });
      break;
    case EventType::TriggerExit:
      DeliverToSide(e.first, e.second,
                    [](Component& c, Collider& other) { c.OnTriggerExit(other); });
      DeliverToSide(e.second, e.first,
                    [](Component& c, Collider& other) { c.OnTriggerExit(other); });
      break;
    case EventType::CollisionEnter: {
      // Each side sees the other as the stranger, so normal and velocity flip. If the first falls
      // at -5 onto a static floor, it receives a relative velocity of +5 and the floor receives
      // -5.
      Collision forFirst{e.second, e.secondBody, e.contact.point, e.contact.normal,
                         e.secondVelocity - e.firstVelocity};
      Collision forSecond{e.first, e.firstBody, e.contact.point, -e.contact.normal,
                          e.firstVelocity - e.secondVelocity};
      DeliverToSide(e.first, e.second,
                    [&](Component& c, Collider&) { c.OnCollisionEnter(forFirst); });
      DeliverToSide(e.second, e.first,
                    [&](Component& c, Collider&) { c.OnCollisionEnter(forSecond); });
      break;
    }
  }
}

// Calls every active component on the receiving side, first on the collider's object and then on
// its body's object if that is a different one. Anything may be destroyed by a callback, so
// objects are held weakly between calls and looked up again.
template <class Call>
void Physics::DeliverToSide(const Ref<Collider>& receiver, const Ref<Collider>& other,
                            Call&& call) {
  Collider* r = receiver.get();
  if (!r) return;
  // The collider's own object, and the body's object when the collider sits on a child of it.
  std::weak_ptr<GameObject> targets[2];
  targets[0] = r->gameObject().weak_from_this();
  if (Rigidbody* body = BodyOf(r->gameObject()); body && &body->gameObject() != &r->gameObject())
    targets[1] = body->gameObject().weak_from_this();
  for (const auto& target : targets) {
    auto object = target.lock();
    if (!object) continue;
    // The components there now, by index: a callback may add more, and nothing takes any out of
    // the list before the end of the frame.
    const std::size_t count = object->components().size();
    for (std::size_t k = 0; k < count; ++k) {
      // Each check again: the previous callback may have switched things off or destroyed them.
      if (object->isDestroyed() || !object->activeInHierarchy()) break;
      // The shared pointer keeps the component alive through its own callback.
      std::shared_ptr<Component> c = object->components()[k];
      if (!c->isActiveAndEnabled()) continue;
      Collider* o = other.get();
      // Without the other collider there is nothing left to report to either object.
      if (!o) return;
      call(*c, *o);
    }
  }
}

// --- queries -----------------------------------------------------------------------------------

namespace {

// Whether the ray may cross the box: a loose test (the box grown a little) that lets through
// everything the exact test of the shape could hit.
bool RayMayCross(const Bounds& box, Vec3 origin, Vec3 direction, float maxDistance) {
  // Narrows the stretch of the ray that lies between the box's faces, axis by axis. A box at 2..4
  // straight ahead gives about 2 to 4; with maxDistance 1, leave is 1, which is below enter, so
  // the ray misses.
  float enter = 0, leave = maxDistance;
  for (int axis = 0; axis < 3; ++axis) {
    // The margin grows with the coordinates, as float rounding does: at 1000 it is about 0.101.
    const float margin = 1e-3f + 1e-4f * std::max(std::abs(box.min[axis]), std::abs(box.max[axis]));
    const float lo = box.min[axis] - margin, hi = box.max[axis] + margin;
    const float o = origin[axis], d = direction[axis];
    if (!(lo <= hi)) return true;  // a broken (NaN) box: the exact test decides
    // A ray parallel to these faces would divide by zero; it stays between them all along or not
    // at all.
    if (d == 0) {
      if (o < lo || o > hi) return false;
      continue;
    }
    float t0 = (lo - o) / d, t1 = (hi - o) / d;
    // A ray running towards the negative side meets the high face first.
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

}  // namespace

bool Physics::Queried(const Collider& c, std::uint32_t layerMask, bool hitTriggers) {
  return (layerMask & (1u << LayerIndex(c.gameObject().layer))) != 0 &&
         (hitTriggers || !c.isTrigger);
}

std::optional<RaycastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                           std::uint32_t layerMask, bool hitTriggers) const {
  Vec3 dir = direction.Normalized();
  // A direction without length gives no ray, and the negated test also refuses a NaN distance. A
  // distance of 0 is allowed.
  if (dir == Vec3::Zero() || !(maxDistance >= 0)) return std::nullopt;
  Collider* best = nullptr;
  RayShapeHit bestHit;
  GatherCandidates([&](const Bounds& box) { return RayMayCross(box, origin, dir, maxDistance); });
  for (Collider* c : candidates_) {
    if (!Queried(*c, layerMask, hitTriggers)) continue;
    const Collider::Cache& cache = Current(*c);
    // The tree tested a box grown by its margin; the collider's own box rules out near misses
    // before the exact test.
    if (!RayMayCross(cache.bounds, origin, dir, maxDistance)) continue;
    auto hit = RaycastShape(cache.shape, origin, dir, maxDistance);
    // Strictly nearer, so at equal distances the earlier registered collider wins.
    if (hit && (!best || hit->distance < bestHit.distance)) {
      best = c;
      bestHit = *hit;
    }
  }
  if (!best) return std::nullopt;
  RaycastHit out;
  out.collider = Ref<Collider>(*best);
  out.rigidbody = Ref<Rigidbody>(BodyOf(best->gameObject()));
  out.point = origin + dir * bestHit.distance;
  out.normal = bestHit.normal;
  out.distance = bestHit.distance;
  return out;
}

// Gives at most one hit per collider, nearest first, and an empty list for a ray Raycast would
// refuse.
std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                            std::uint32_t layerMask, bool hitTriggers) const {
  std::vector<RaycastHit> out;
  Vec3 dir = direction.Normalized();
  if (dir == Vec3::Zero() || !(maxDistance >= 0)) return out;
  GatherCandidates([&](const Bounds& box) { return RayMayCross(box, origin, dir, maxDistance); });
  for (Collider* c : candidates_) {
    if (!Queried(*c, layerMask, hitTriggers)) continue;
    const Collider::Cache& cache = Current(*c);
    if (!RayMayCross(cache.bounds, origin, dir, maxDistance)) continue;
    auto hit = RaycastShape(cache.shape, origin, dir, maxDistance);
    if (!hit) continue;
    RaycastHit h;
    h.collider = Ref<Collider>(*c);
    h.rigidbody = Ref<Rigidbody>(BodyOf(c->gameObject()));
    h.point = origin + dir * hit->distance;
    h.normal = hit->normal;
    h.distance = hit->distance;
    out.push_back(std::move(h));
  }
  // Stable: equal distances keep registration order.
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance;
  });
  return out;
}

// Returns the colliders in registration order, as plain pointers that do not keep them alive.
std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, std::uint32_t layerMask,
                                              bool hitTriggers) const {
  std::vector<Collider*> out;
  if (!(radius >= 0)) return out;
  Shape probe = Shape::Sphere(center, radius);
  Bounds probeBounds = probe.bounds();
  // A box around one that meets the probe meets it too, as the tree requires of its test.
  GatherCandidates([&](const Bounds& box) { return box.Intersects(probeBounds); });
  for (Collider* c : candidates_) {
    if (!Queried(*c, layerMask, hitTriggers)) continue;
    const Collider::Cache& cache = Current(*c);
    if (!cache.bounds.Intersects(probeBounds)) continue;
    // A tiny margin so that a collider just touching the sphere counts.
    if (Collide(probe, cache.shape, 1e-5f)) out.push_back(c);
  }
  return out;
}

}  // namespace engine
