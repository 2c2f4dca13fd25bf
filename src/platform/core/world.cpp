#include "platform/core/world.h"

#include <algorithm>
#include <cassert>

#include "platform/core/block_pool.h"
#include "platform/core/log.h"
#include "platform/core/routine_state.h"

namespace engine {

World* World::current_ = nullptr;

World::World() {
  assert(current_ == nullptr && "only one world at a time");
  current_ = this;
}

World::~World() {
  // Tearing the world down unloads everything at once: modules stop reacting to removals first.
  for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i]->BeforeSceneUnload();
  // Components may still reach the world and its modules in OnDestroy. Walked in place: objects
  // an OnDestroy removes at once stay in the list until the walk ends.
  ++walkingObjects_;
  for (std::size_t i = objects_.size(); i-- > 0;) {
    GameObject& o = *objects_[i];
    if (o.world_ && !o.transform().parent()) DestroyNow(o, true);
  }
  --walkingObjects_;
  objects_.clear();
  routines_.clear();
  pending_.clear();
  while (!modules_.empty()) modules_.pop_back();
  if (current_ == this) current_ = nullptr;
}

World& World::Current() {
  assert(current_ && "no world exists");
  return *current_;
}

World* World::CurrentOrNull() {
  return current_;
}

// --- objects -----------------------------------------------------------------------------------

GameObject& World::CreateObject(std::string name, Transform* parent) {
  auto object =
      std::allocate_shared<GameObject>(PoolAllocator<GameObject>{}, *this, std::move(name));
  GameObject& ref = *object;
  ref.serial_ = nextObjectSerial_++;
  objects_.push_back(std::move(object));
  if (parent) ref.transform().SetParent(parent, false);
  return ref;
}

void World::Register(GameObject& object, std::shared_ptr<Component> component) {
  if (spawnDepth_ > 0) {
    component->awaitingSpawn_ = true;
    pending_.push_back(std::move(component));
    return;
  }
  (void)object;
  RefreshComponent(*component);
}

World::SpawnScope::SpawnScope(World& world) : world_(world) {
  ++world_.spawnDepth_;
}

World::SpawnScope::~SpawnScope() {
  if (--world_.spawnDepth_ == 0) world_.FlushPending();
}

void World::FlushPending() {
  while (!pending_.empty()) {
    auto batch = std::move(pending_);
    pending_.clear();
    for (auto& c : batch) c->awaitingSpawn_ = false;
    for (auto& c : batch)
      if (!c->destroyed_) RefreshComponent(*c);
  }
}

void World::RefreshComponent(Component& c) {
  if (c.destroyed_ || c.awaitingSpawn_) return;
  GameObject& o = *c.owner_;
  bool active = o.activeInHierarchy() && !o.pendingDestroy_;
  if (active && !c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  bool want = active && c.enabled_ && !c.pendingDestroy_ && o.activeInHierarchy();
  if (want && !c.lifecycleEnabled_) {
    c.lifecycleEnabled_ = true;
    if (!c.started_) startQueue_.push_back(c.weak_from_this());
    c.OnEnable();
  } else if (!want && c.lifecycleEnabled_) {
    c.lifecycleEnabled_ = false;
    c.OnDisable();
    if (!o.activeInHierarchy()) StopRoutines(c);
  }
}

World::ScratchLease::ScratchLease(World& world) : world_(world) {
  if (world_.scratch_.size() <= world_.scratchDepth_) world_.scratch_.emplace_back();
  lists_ = &world_.scratch_[world_.scratchDepth_++];
}

World::ScratchLease::~ScratchLease() {
  lists_->components.clear();
  lists_->children.clear();
  --world_.scratchDepth_;
}

void World::RefreshLifecycle(GameObject& object) {
  // Copies, kept alive: a lifecycle call may add components or children, or destroy them at once.
  ScratchLease lease(*this);
  auto& components = lease.lists().components;
  components.assign(object.components_.begin(), object.components_.end());
  for (const auto& c : components) RefreshComponent(*c);
  components.clear();
  auto& children = lease.lists().children;
  for (GameObject* child : object.transform().children())
    children.push_back(child->shared_from_this());
  for (const auto& child : children)
    if (child->world_) RefreshLifecycle(*child);
}

void World::MarkForDestroy(GameObject& object) {
  object.pendingDestroy_ = true;
  for (GameObject* child : object.transform().children()) MarkForDestroy(*child);
}

void World::Destroy(GameObject& object) {
  if (object.pendingDestroy_) return;
  MarkForDestroy(object);
  anyPendingDestroy_ = true;
}

void World::Destroy(GameObject& object, float delaySeconds) {
  if (delaySeconds <= 0) {
    Destroy(object);
    return;
  }
  delayedDestroys_.push_back({object.weak_from_this(), time_.time + delaySeconds});
}

void World::Destroy(Component& component) {
  if (component.pendingDestroy_) return;
  component.pendingDestroy_ = true;
  anyPendingDestroy_ = true;
}

void World::DestroyImmediate(GameObject& object) {
  MarkForDestroy(object);
  DestroyNow(object, true);
  if (walkingObjects_ == 0)
    RemoveDestroyedObjects();
  else
    removalsWaiting_ = true;
}

void World::RemoveDestroyedObjects() {
  removalsWaiting_ = false;
  ComponentsChanged();
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [](const auto& o) { return o->world_ == nullptr; }),
                 objects_.end());
}

void World::MarkDestroyed(Component& c) {
  c.destroyed_ = true;
  ComponentsChanged();
  Unlist(c);
}

void World::DestroyNow(GameObject& object, bool unlinkFromParent) {
  object.pendingDestroy_ = true;
  // By index over the components there now: callbacks may add more, which go with the object
  // unawoken, and nothing removes any before the object is gone.
  const std::size_t count = object.components_.size();
  for (std::size_t k = 0; k < count; ++k) {
    Component& c = *object.components_[k];
    if (c.lifecycleEnabled_) {
      c.lifecycleEnabled_ = false;
      c.OnDisable();
    }
    StopRoutines(c);
  }
  for (std::size_t k = 0; k < count; ++k) {
    Component& c = *object.components_[k];
    if (c.awoken_ && !c.destroyed_) c.OnDestroy();
    MarkDestroyed(c);
  }
  // The children leave this object's list together once they are all gone, rather than one by
  // one, which would cost the square of their number.
  auto& children = object.transform().children_;
  if (!children.empty()) {
    {
      // Kept alive: a callback may destroy a sibling at once.
      ScratchLease lease(*this);
      auto& kept = lease.lists().children;
      for (GameObject* child : children) kept.push_back(child->shared_from_this());
      for (const auto& child : kept)
        if (child->world_) DestroyNow(*child, child->transform().parent_ != &object);
    }
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [](GameObject* child) {
                                    if (child->world_) return false;
                                    child->transform().parent_ = nullptr;
                                    return true;
                                  }),
                   children.end());
  }
  if (unlinkFromParent) {
    if (GameObject* parent = object.transform().parent_) {
      auto& siblings = parent->transform().children_;
      siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
      object.transform().parent_ = nullptr;
    }
  }
  // A null world marks the object as removed; the flat list drops it right after.
  object.world_ = nullptr;
}

void World::ProcessDestroys() {
  if (!delayedDestroys_.empty()) {
    // The two lists trade places so that neither gives its memory back.
    std::vector<DelayedDestroy>& due = delayedScratch_;
    std::swap(due, delayedDestroys_);
    for (auto& d : due) {
      auto o = d.object.lock();
      if (!o) continue;
      if (d.at <= time_.time)
        Destroy(*o);
      else
        delayedDestroys_.push_back(d);
    }
    due.clear();
  }
  // Destruction may mark more objects (OnDestroy destroying others), so repeat until settled.
  while (anyPendingDestroy_) {
    anyPendingDestroy_ = false;
    // Walked in place: objects removed at once by a callback stay in the list until the walk
    // ends, and objects created by one wait for the next round.
    ++walkingObjects_;
    const std::size_t count = objects_.size();
    for (std::size_t i = 0; i < count; ++i) {
      GameObject& o = *objects_[i];
      if (!o.world_) continue;
      if (o.pendingDestroy_) {
        // Destroy from the top-most marked ancestor so children follow their parent.
        Transform* p = o.transform().parent();
        if (!p || !p->gameObject().pendingDestroy_) DestroyNow(o, true);
        continue;
      }
      auto& cs = o.components_;
      if (std::none_of(cs.begin(), cs.end(),
                       [](const auto& c) { return c->pendingDestroy_ && !c->destroyed_; }))
        continue;
      ScratchLease lease(*this);
      auto& kept = lease.lists().components;
      kept.assign(cs.begin(), cs.end());
      for (auto& c : kept) {
        if (!c->pendingDestroy_ || c->destroyed_) continue;
        if (c->lifecycleEnabled_) {
          c->lifecycleEnabled_ = false;
          c->OnDisable();
        }
        StopRoutines(*c);
        if (c->awoken_) c->OnDestroy();
        MarkDestroyed(*c);
      }
      kept.clear();
      cs.erase(std::remove_if(cs.begin(), cs.end(), [](const auto& c) { return c->destroyed_; }),
               cs.end());
    }
    --walkingObjects_;
    RemoveDestroyedObjects();
  }
}

void World::DontDestroyOnLoad(GameObject& object) {
  object.transform().root().gameObject().surviveSceneLoad_ = true;
}

GameObject* World::FindByPath(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (const auto& o : objects_) {
    if (o->pendingDestroy_ || o->transform().parent() || o->name != first) continue;
    if (slash == std::string_view::npos) return o.get();
    if (Transform* t = o->transform().Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

GameObject* World::Find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    GameObject* o = FindByPath(nameOrPath);
    return o && o->activeInHierarchy() ? o : nullptr;
  }
  for (const auto& o : objects_)
    if (!o->pendingDestroy_ && o->name == nameOrPath && o->activeInHierarchy()) return o.get();
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (!o->pendingDestroy_ && o->tag == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::FindObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (!o->pendingDestroy_ && o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> World::RootObjects() const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (!o->pendingDestroy_ && !o->transform().parent()) out.push_back(o.get());
  return out;
}

// --- scenes ------------------------------------------------------------------------------------

void World::RegisterScene(std::string name, SceneBuilder builder) {
  scenes_[std::move(name)] = std::move(builder);
}

bool World::HasScene(std::string_view name) const {
  return scenes_.count(std::string(name)) > 0;
}

std::vector<std::string> World::SceneNames() const {
  std::vector<std::string> names;
  for (const auto& [name, builder] : scenes_) names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

void World::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("there is no scene named \"" + name + "\"");
    return;
  }
  pendingScene_ = name;
}

std::shared_ptr<SceneLoadOperation> World::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->sceneName = name;
  if (!HasScene(name)) {
    Log::Error("there is no scene named \"" + name + "\"");
    op->isDone = true;
    return op;
  }
  pendingAsync_.push_back(op);
  return op;
}

void World::PerformSceneLoad(const std::string& name) {
  for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i]->BeforeSceneUnload();
  // Rounds until nothing is left: objects created in an OnDestroy belong to the old scene too.
  for (bool destroyed = true; destroyed;) {
    destroyed = false;
    ++walkingObjects_;
    const std::size_t count = objects_.size();
    for (std::size_t i = 0; i < count; ++i) {
      GameObject& o = *objects_[i];
      if (o.world_ && !o.transform().parent() && !o.surviveSceneLoad_) {
        DestroyNow(o, true);
        destroyed = true;
      }
    }
    --walkingObjects_;
  }
  RemoveDestroyedObjects();
  activeScene_ = name;
  time_.timeSinceLevelLoad = 0;
  {
    SpawnScope scope(*this);
    scenes_[name](*this);
  }
  sceneLoaded.Invoke(name);
}

void World::ProcessSceneLoad() {
  if (!pendingAsync_.empty()) {
    auto op = pendingAsync_.front();
    float step = 0.9f / static_cast<float>(std::max(1, backgroundLoadFrames));
    op->progress = std::min(0.9f, op->progress + step);
    if (op->progress >= 0.9f - 1e-6f && op->allowSceneActivation) {
      pendingAsync_.pop_front();
      PerformSceneLoad(op->sceneName);
      op->progress = 1.0f;
      op->isDone = true;
      op->completed.Invoke();
    }
  }
  if (!pendingScene_.empty()) {
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    PerformSceneLoad(name);
  }
}

// --- frames ------------------------------------------------------------------------------------

template <class Fn>
void World::ForEachLiveComponent(Fn&& fn) {
  // Weak copies: an immediate destruction in a callback shortens the list, which would skip later
  // objects, and frees the object; objects created by the callbacks wait for the next pass.
  std::vector<std::weak_ptr<GameObject>> objects(objects_.begin(), objects_.end());
  for (const auto& weak : objects) {
    auto keepObject = weak.lock();
    GameObject* o = keepObject.get();
    if (!o || !o->world_) continue;
    auto& cs = o->components_;
    for (std::size_t k = 0; k < cs.size(); ++k) {
      Component* c = cs[k].get();
      if (c->lifecycleEnabled_ && c->started_) {
        auto keep = cs[k];
        fn(*c);
      }
    }
  }
}

namespace {
constexpr std::size_t kPassLookAhead = 8;
}  // namespace

template <class Call>
void World::RunPass(Pass pass, Call&& call) {
  PassList& list = passes_[static_cast<std::size_t>(pass)];
  const std::uint8_t bit = PassBit(pass);
  inPass_ = true;
  // Objects a callback removes at once stay in memory until the pass is over, so a component
  // that removes its own object finishes its call safely.
  ++walkingObjects_;
  const std::size_t count = list.slotCount();
  for (std::size_t i = 0; i < count; ++i) {
    // Components lie apart in memory: asking for the ones a few places on while this one runs
    // hides most of the wait for them in a big world.
    if (i + kPassLookAhead < count) {
      const char* ahead = reinterpret_cast<const char*>(list.at(i + kPassLookAhead));
      __builtin_prefetch(ahead);
      __builtin_prefetch(ahead + 64);
    }
    Component* c = list.at(i);
    // A component still listed and enabled is on a live object: removing one switches its
    // components off and takes them out of the lists.
    if (!c || !c->lifecycleEnabled_) continue;
    call(*c);
    if (c->emptyPasses_ & bit) {
      c->listedPasses_ = static_cast<std::uint8_t>(c->listedPasses_ & ~bit);
      list.RemoveAt(i);
    }
  }
  --walkingObjects_;
  inPass_ = false;
  if (walkingObjects_ == 0 && removalsWaiting_) RemoveDestroyedObjects();
  list.Compact();
  for (Component* c : joiningPasses_) ListForPasses(*c);
  joiningPasses_.clear();
}

void World::ListForPasses(Component& c) {
  if (inPass_) {
    joiningPasses_.push_back(&c);
    return;
  }
  if (c.destroyed_) return;
  for (Pass pass : {Pass::Update, Pass::FixedUpdate, Pass::LateUpdate}) {
    const std::uint8_t bit = PassBit(pass);
    if ((c.emptyPasses_ & bit) || (c.listedPasses_ & bit)) continue;
    c.listedPasses_ = static_cast<std::uint8_t>(c.listedPasses_ | bit);
    passes_[static_cast<std::size_t>(pass)].Insert(c.order(), &c);
  }
}

void World::Unlist(Component& c) {
  if (c.listedPasses_ != 0) {
    for (Pass pass : {Pass::Update, Pass::FixedUpdate, Pass::LateUpdate})
      if (c.listedPasses_ & PassBit(pass))
        passes_[static_cast<std::size_t>(pass)].Remove(c.order());
    c.listedPasses_ = 0;
  }
  if (!joiningPasses_.empty())
    joiningPasses_.erase(std::remove(joiningPasses_.begin(), joiningPasses_.end(), &c),
                         joiningPasses_.end());
}

void World::RunStarts() {
  // Components enabled while these Starts run wait for the next frame, as they would in Update.
  // The two lists trade places so that neither gives its memory back.
  std::swap(startsRunning_, startQueue_);
  for (auto& weak : startsRunning_) {
    auto c = weak.lock();
    if (c && c->lifecycleEnabled_ && !c->started_ && !c->destroyed_) {
      c->started_ = true;
      ListForPasses(*c);
      c->Start();
    }
  }
  startsRunning_.clear();
}

void World::Step(float unscaledDeltaTime) {
  if (unscaledDeltaTime < 0) unscaledDeltaTime = 0;
  time_.frameCount++;
  time_.unscaledDeltaTime = unscaledDeltaTime;
  time_.deltaTime = std::min(unscaledDeltaTime, time_.maximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += unscaledDeltaTime;
  time_.realtimeSinceStartup += unscaledDeltaTime;
  time_.timeSinceLevelLoad += time_.deltaTime;

  // By index: a module's BeginFrame may run game code (button taps) that creates another module.
  for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i]->BeginFrame();
  RunStarts();

  fixedAccumulator_ += time_.deltaTime;
  if (time_.fixedDeltaTime > 0) {
    float frameDelta = time_.deltaTime;
    while (fixedAccumulator_ >= time_.fixedDeltaTime - 1e-7) {
      fixedAccumulator_ -= time_.fixedDeltaTime;
      time_.fixedTime += time_.fixedDeltaTime;
      time_.inFixedStep = true;
      time_.deltaTime = time_.fixedDeltaTime;
      RunPass(Pass::FixedUpdate, [](Component& c) { c.FixedUpdate(); });
      for (std::size_t i = 0; i < modules_.size(); ++i)
        modules_[i]->FixedStep(time_.fixedDeltaTime);
      ResumeRoutines(true);
      time_.deltaTime = frameDelta;
      time_.inFixedStep = false;
    }
  }

  RunPass(Pass::Update, [](Component& c) { c.Update(); });
  ResumeRoutines(false);
  for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i]->AfterUpdate();
  RunPass(Pass::LateUpdate, [](Component& c) { c.LateUpdate(); });
  for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i]->LateUpdate();

  ProcessDestroys();
  ProcessSceneLoad();
  ProcessDestroys();
  for (std::size_t i = 0; i < modules_.size(); ++i) modules_[i]->EndFrame();
}

void World::SetApplicationPaused(bool paused) {
  ForEachLiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::SetApplicationFocus(bool hasFocus) {
  ForEachLiveComponent([hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void World::Quit(int exitCode) {
  if (!quitRequested_) {
    ForEachLiveComponent([](Component& c) { c.OnApplicationQuit(); });
  }
  quitRequested_ = true;
  exitCode_ = exitCode;
}

// --- routines ----------------------------------------------------------------------------------

namespace {
constexpr std::size_t kRoutineLookAhead = 4;

void ResumeState(RoutineState& s, long frame) {
  s.lastResumedFrame = frame;
  s.running = true;
  s.handle.resume();
  s.running = false;
  if (s.done) {
    s.DestroyFrame();
  } else if (s.handle.done()) {
    s.done = true;
    s.DestroyFrame();
  }
}
}  // namespace

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
  auto state = std::allocate_shared<RoutineState>(PoolAllocator<RoutineState>{});
  state->handle = routine.Release();
  if (!state->handle) {
    state->done = true;
    return RoutineHandle(state);
  }
  // Unity-like rule: a routine of a component that is not running is not started.
  if (!owner.owner_ || !owner.owner_->activeInHierarchy() || owner.destroyed_) {
    state->Finish();
    return RoutineHandle(state);
  }
  state->owner = owner.weak_from_this();
  state->ownerKey = &owner;
  state->handle.promise().self = state;
  routines_.push_back(state);
  // Finished routines leave the owner's list when it would grow, so it stays as long as the
  // routines that run.
  if (!owner.routines_)
    owner.routines_ = std::make_unique<std::vector<std::weak_ptr<RoutineState>>>();
  auto& owned = *owner.routines_;
  if (owned.size() == owned.capacity())
    owned.erase(std::remove_if(owned.begin(), owned.end(),
                               [](const auto& weak) {
                                 auto r = weak.lock();
                                 return !r || r->done;
                               }),
                owned.end());
  owned.push_back(state);
  ResumeState(*state, time_.frameCount);
  return RoutineHandle(state);
}

void World::StopRoutines(const Component& owner) {
  if (!owner.routines_ || owner.routines_->empty()) return;
  // Taken out first: ending a routine runs its frame's destructors, which may start others.
  auto owned = std::move(*owner.routines_);
  owner.routines_->clear();
  for (const auto& weak : owned)
    if (auto r = weak.lock(); r && !r->done) r->Finish();
}

void World::ResumeRoutines(bool fixedStep) {
  using Kind = Routine::Wait::Kind;
  std::size_t count = routines_.size();
  // Held through the list without a count of their own: nothing leaves it before the erase
  // below, and routines started on the way only add to it.
  for (std::size_t i = 0; i < count; ++i) {
    // Routine records lie apart in memory: asking for one a few places on while this one runs
    // hides most of the wait for it when many routines run.
    if (i + kRoutineLookAhead < count) __builtin_prefetch(routines_[i + kRoutineLookAhead].get());
    RoutineState* s = routines_[i].get();
    if (s->done) continue;
    auto owner = s->owner.lock();
    if (!owner || owner->destroyed_ || !owner->owner_ || !owner->owner_->activeInHierarchy()) {
      s->Finish();
      continue;
    }
    const Routine::Wait& w = s->handle.promise().wait;
    if (fixedStep != (w.kind == Kind::FixedStep)) continue;
    bool ready = false;
    switch (w.kind) {
      case Kind::NextFrame:
      case Kind::FixedStep:
        ready = true;
        break;
      case Kind::Seconds:
        ready = time_.time >= w.until - 1e-5;
        break;
      case Kind::SecondsRealtime:
        ready = time_.unscaledTime >= w.until - 1e-5;
        break;
      case Kind::Until:
      case Kind::While: {
        if (!w.condition) {
          ready = true;
          break;
        }
        // The condition lives in the routine's frame: a stop from inside it frees the frame after.
        s->running = true;
        bool holds = w.condition();
        s->running = false;
        ready = holds == (w.kind == Kind::Until);
        break;
      }
      case Kind::Other:
        ready = !w.other || w.other->done;
        break;
    }
    if (s->done) {
      s->DestroyFrame();
      continue;
    }
    if (!fixedStep && s->lastResumedFrame >= time_.frameCount) ready = false;
    if (ready) ResumeState(*s, time_.frameCount);
  }
  routines_.erase(
      std::remove_if(routines_.begin(), routines_.end(), [](const auto& r) { return r->done; }),
      routines_.end());
}

}  // namespace engine
