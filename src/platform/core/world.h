#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/pass_list.h"
#include "platform/core/routine.h"
#include "platform/core/scene_load.h"
#include "platform/core/time.h"
#include "platform/core/world_module.h"

namespace engine {

using SceneBuilder = std::function<void(World&)>;

// Everything that lives in one running game: objects, scenes, the frame clock, routines and the
// engine modules. One world exists at a time and is reachable through World::Current().
class World {
 public:
  World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  static World& Current();
  static World* CurrentOrNull();

  Time& time() { return time_; }
  const Time& time() const { return time_; }

  // --- objects -------------------------------------------------------------------------------
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Removes the object, its children and their components at the end of the frame.
  void Destroy(GameObject& object);
  void Destroy(GameObject& object, float delaySeconds);
  void Destroy(Component& component);
  // Removes at once; for tools and teardown, not for game logic in the middle of a frame.
  void DestroyImmediate(GameObject& object);
  // Keeps the root of this object through scene loads.
  void DontDestroyOnLoad(GameObject& object);

  // Active object by name, or by a path of names from a root ("Canvas/Panel/Button").
  GameObject* Find(std::string_view nameOrPath) const;
  // Object by path whether active or not.
  GameObject* FindByPath(std::string_view path) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // The same into a list the caller keeps, cleared first, so that asking again allocates nothing.
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;
  std::vector<GameObject*> RootObjects() const;
  std::size_t objectCount() const { return objects_.size(); }
  // Goes up after anything that can move, show or hide an interface element changed (components
  // coming or going, parenting, and the values of objects the interface has laid out), so that a
  // laid-out interface can tell it is out of date without looking at every element.
  std::uint64_t interfaceVersion() const { return componentsVersion_ + interfaceChanges_; }
  void InterfaceChanged() { ++interfaceChanges_; }

  // Objects and components created inside a spawn scope get Awake and OnEnable together when the
  // outermost scope ends, so that a template's components can find each other in Awake.
  class SpawnScope {
   public:
    explicit SpawnScope(World& world);
    SpawnScope(const SpawnScope&) = delete;
    SpawnScope& operator=(const SpawnScope&) = delete;
    ~SpawnScope();

   private:
    World& world_;
  };

  // --- modules -------------------------------------------------------------------------------
  template <class T>
  T& Module() {
    auto it = moduleIndex_.find(std::type_index(typeid(T)));
    if (it != moduleIndex_.end()) return static_cast<T&>(*modules_[it->second]);
    auto module = std::make_unique<T>(*this);
    T& ref = *module;
    moduleIndex_.emplace(std::type_index(typeid(T)), modules_.size());
    modules_.push_back(std::move(module));
    return ref;
  }
  template <class T>
  T* FindModule() const {
    auto it = moduleIndex_.find(std::type_index(typeid(T)));
    return it == moduleIndex_.end() ? nullptr : static_cast<T*>(modules_[it->second].get());
  }

  // --- scenes --------------------------------------------------------------------------------
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  std::vector<std::string> SceneNames() const;
  // Replaces the current scene at the end of this frame. Unknown names are logged and ignored.
  void LoadScene(const std::string& name);
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
  const std::string& activeSceneName() const { return activeScene_; }
  // Frames a background load takes to reach 0.9.
  int backgroundLoadFrames = 10;
  Event<const std::string&> sceneLoaded;

  // --- frames --------------------------------------------------------------------------------
  // Runs one frame of the given real duration.
  void Step(float unscaledDeltaTime);
  void SetApplicationPaused(bool paused);
  void SetApplicationFocus(bool hasFocus);
  void Quit(int exitCode = 0);
  bool quitRequested() const { return quitRequested_; }
  int exitCode() const { return exitCode_; }

  // --- routines ------------------------------------------------------------------------------
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutines(const Component& owner);
  std::size_t routineCount() const { return routines_.size(); }

  // The frame passes that call components, and how many components each one calls (those with a
  // callback for it, once they have started).
  enum class Pass : std::uint8_t { Update, FixedUpdate, LateUpdate };
  static constexpr std::uint8_t PassBit(Pass pass) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(pass));
  }
  std::size_t passSize(Pass pass) const { return passes_[static_cast<std::size_t>(pass)].size(); }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  void Register(GameObject& object, std::shared_ptr<Component> component);
  void FlushPending();
  void RefreshLifecycle(GameObject& object);
  void RefreshComponent(Component& component);
  void MarkForDestroy(GameObject& object);
  void ProcessDestroys();
  void ProcessSceneLoad();
  void PerformSceneLoad(const std::string& name);
  void RunStarts();
  template <class Fn>
  void ForEachLiveComponent(Fn&& fn);
  template <class Call>
  void RunPass(Pass pass, Call&& call);
  void ListForPasses(Component& component);
  void Unlist(Component& component);
  void MarkDestroyed(Component& component);
  void ResumeRoutines(bool fixedStep);
  void DestroyNow(GameObject& object, bool unlinkFromParent);
  void RemoveDestroyedObjects();

  static World* current_;

  Time time_;
  double fixedAccumulator_ = 0;
  std::vector<std::shared_ptr<GameObject>> objects_;
  std::uint64_t nextObjectSerial_ = 1;
  std::uint64_t nextComponentSerial_ = 1;
  // While the object list is walked, objects removed at once stay in it (marked by a null world)
  // until the walk ends.
  int walkingObjects_ = 0;
  bool removalsWaiting_ = false;
  PassList passes_[3];
  // Components that start while a pass runs join the lists after it.
  bool inPass_ = false;
  std::vector<Component*> joiningPasses_;
  std::vector<std::shared_ptr<Component>> pending_;
  std::vector<std::weak_ptr<Component>> startQueue_;
  std::vector<std::weak_ptr<Component>> startsRunning_;
  int spawnDepth_ = 0;
  bool anyPendingDestroy_ = false;
  struct DelayedDestroy {
    std::weak_ptr<GameObject> object;
    double at;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<DelayedDestroy> delayedScratch_;
  // Working lists of the walks over an object's components and children (switching on and off,
  // destroying), one pair per depth of the walk, kept between walks so that they allocate nothing
  // once grown. A deque, so that a deeper walk adding a pair leaves the shallower ones in place.
  struct ScratchLists {
    std::vector<std::shared_ptr<Component>> components;
    std::vector<std::shared_ptr<GameObject>> children;
  };
  class ScratchLease {
   public:
    explicit ScratchLease(World& world);
    ScratchLease(const ScratchLease&) = delete;
    ScratchLease& operator=(const ScratchLease&) = delete;
    ~ScratchLease();
    ScratchLists& lists() { return *lists_; }

   private:
    World& world_;
    ScratchLists* lists_;
  };
  std::deque<ScratchLists> scratch_;
  std::size_t scratchDepth_ = 0;

  std::vector<std::unique_ptr<WorldModule>> modules_;
  std::unordered_map<std::type_index, std::size_t> moduleIndex_;

  // The components of each type asked for by FindObjectsOfType, in object and component order,
  // found again only after a component came or went: the renderer asks for its cameras, meshes,
  // canvases and lights every frame, and a walk over the whole world cast each component.
  struct TypeMembers {
    std::uint64_t version = ~std::uint64_t{0};
    std::vector<std::pair<GameObject*, Component*>> members;
  };
  template <class T>
  const std::vector<std::pair<GameObject*, Component*>>& MembersOf() const;
  void ComponentsChanged() { ++componentsVersion_; }
  std::uint64_t componentsVersion_ = 0;
  std::uint64_t interfaceChanges_ = 0;
  mutable std::unordered_map<std::type_index, TypeMembers> typeMembers_;

  std::unordered_map<std::string, SceneBuilder> scenes_;
  std::string activeScene_;
  std::string pendingScene_;
  // Background loads in the order they were asked for; the first one is being prepared.
  std::deque<std::shared_ptr<SceneLoadOperation>> pendingAsync_;

  std::vector<std::shared_ptr<RoutineState>> routines_;
  bool quitRequested_ = false;
  int exitCode_ = 0;
};

template <class T>
const std::vector<std::pair<GameObject*, Component*>>& World::MembersOf() const {
  TypeMembers& kind = typeMembers_[std::type_index(typeid(T))];
  if (kind.version != componentsVersion_) {
    kind.members.clear();
    for (const auto& o : objects_)
      for (const auto& c : o->components_)
        if (!c->destroyed_ && dynamic_cast<T*>(c.get()))
          kind.members.emplace_back(o.get(), c.get());
    kind.version = componentsVersion_;
  }
  return kind.members;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  for (const auto& [o, c] : MembersOf<T>()) {
    if (o->pendingDestroy_ || (!includeInactive && !o->activeInHierarchy())) continue;
    return dynamic_cast<T*>(c);
  }
  return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  FindObjectsOfType(out, includeInactive);
  return out;
}

template <class T>
void World::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
  out.clear();
  for (const auto& [o, c] : MembersOf<T>()) {
    if (o->pendingDestroy_ || (!includeInactive && !o->activeInHierarchy())) continue;
    out.push_back(dynamic_cast<T*>(c));
  }
}

}  // namespace engine
