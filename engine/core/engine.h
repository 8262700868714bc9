#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/signal.h"

namespace eng {

class Scene;
class SceneManager;

// The frame, in order. Modules hook the phases they own.
enum class Phase {
  Input,            // input sources, application events, main-thread queue
  SceneActivation,  // pending scene loads progress and activate
  Start,            // Start of components enabled since the last frame
  Physics,          // fixed steps, contact and pointer-collider calls
  Update,
  Routines,  // coroutines and delayed calls
  Tweens,
  LateUpdate,
  Animation,  // skeleton animation and its events
  Render,
  EndOfFrame,  // end-of-frame waits, then deferred destruction
  Count
};
const char* PhaseName(Phase p);

// An engine service with per-frame work (physics, tweens, routines, rendering...).
class Module {
 public:
  virtual ~Module() = default;
  virtual void OnPhase(Phase /*phase*/) {}
  // A component stopped being active and enabled (or is about to be destroyed).
  virtual void OnComponentDisabled(Component* /*c*/) {}
  virtual void OnObjectDestroyed(Object* /*o*/) {}
};

struct TimeState {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  double time = 0;          // game time, scaled
  double unscaledTime = 0;  // real time since start-up
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  int64_t frameCount = 0;
  double fixedTime = 0;
  bool inFixedStep = false;
};

enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalArea };

struct AppState {
  int targetFrameRate = -1;
  int vSyncCount = 1;
  std::string persistentDataPath;
  std::string productName = "snackstream";
  std::string identifier = "com.snackstream.game";
  std::string version = "0.1";
  std::string deviceUniqueIdentifier;
  NetworkReachability internetReachability = NetworkReachability::ViaLocalArea;
  bool isPlaying = true;
  bool quitRequested = false;
  bool paused = false;
  bool headless = true;
  uint64_t seed = 1;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this thread's run. Exactly one exists at a time.
  static Engine& Current();
  static bool HasCurrent();

  // Advances one frame by a real-time step (seconds).
  void Step(double realDelta);
  // Runs the pause, resume and quit broadcasts.
  void SetPaused(bool paused);
  void Quit();  // quit hooks of every component, once; then quitRequested

  TimeState& time() { return time_; }
  AppState& app() { return app_; }
  SceneManager& scenes() { return *scenes_; }

  template <typename T>
  T& GetModule() {
    auto it = module_index_.find(std::type_index(typeid(T)));
    if (it != module_index_.end()) return *static_cast<T*>(it->second);
    auto m = std::make_unique<T>();
    T* raw = m.get();
    module_index_[std::type_index(typeid(T))] = raw;
    modules_.push_back(std::move(m));
    return *raw;
  }
  template <typename T>
  T* FindModule() {
    auto it = module_index_.find(std::type_index(typeid(T)));
    return it == module_index_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // Objects
  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  // A template: never updated, only copied with Instantiate.
  GameObject* CreateTemplate(std::string name);
  void DestroyObject(Object* obj, float delay = 0);
  void DestroyImmediate(Object* obj);
  void DontDestroyOnLoad(GameObject* go);
  // Moves a root object into another scene (a loaded one or the kept-alive set).
  void MoveGameObjectToScene(GameObject* go, Scene* scene);
  bool IsTemplate(const GameObject* go) const;
  Scene& keptAliveScene() { return *kept_alive_; }

  // Every root of loaded scenes, then of the kept-alive set.
  std::vector<GameObject*> AllRoots() const;
  // The same roots, in the same order, without a copy; f must not add or remove roots.
  template <typename F>
  void ForEachRoot(F&& f) const {
    if (Scene* s = ActiveSceneForRoots())
      for (GameObject* r : RootsOf(*s)) f(r);
    for (GameObject* r : RootsOf(*kept_alive_)) f(r);
  }
  // Grows whenever a parent, a sibling order or a scene's root list changes (objects made or
  // destroyed included), so a cache of hierarchy order can tell it is stale.
  uint64_t hierarchyVersion() const { return hierarchy_version_; }
  void NoteHierarchyChanged() { ++hierarchy_version_; }
  // Grows whenever a component is attached or destroyed, so a cache of who has which
  // components (such as the physics' contact listeners) can tell it is stale.
  uint64_t componentsVersion() const { return components_version_; }
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (GameObject* r : AllRoots())
      if (T* c = r->GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (GameObject* r : AllRoots())
      for (T* c : r->GetComponentsInChildren<T>(includeInactive)) out.push_back(c);
    return out;
  }
  GameObject* FindGameObject(std::string_view name) const;  // first active object of that name

  // Layers by number and name ("Default" 0, "UI" 5, ...).
  int NameToLayer(std::string_view name) const;
  std::string LayerToName(int layer) const;
  void SetLayerName(int layer, std::string name);

  // Lifecycle plumbing used by GameObject and scene building.
  void OnComponentAttached(Component* c);
  void RefreshActivity(GameObject* root);  // after SetActive / SetParent
  // While building, lifecycle calls wait; EndBuild runs Awake then OnEnable over the objects.
  void BeginBuild(Scene* target);
  void EndBuild();
  bool building() const { return build_depth_ > 0; }
  Scene* buildTarget() const { return build_target_; }

  Signal<Component*> componentDisabled;

 private:
  friend class GameObject;
  friend class SceneManager;
  friend class Component;
  void RunStarts();
  void RunBehaviours(Phase p);
  void FixedSteps();
  void ProcessDestroyQueue();
  void DestroyNow(GameObject* go);
  void DestroyNow(const std::vector<GameObject*>& roots);
  void DestroyComponentNow(Component* c);
  void CallAwake(Component* c);
  void ApplyActivity(Component* c);
  void Phase_(Phase p);
  void CompactBehaviours();
  void DropBehaviour(Component* c);
  Scene* ActiveSceneForRoots() const;
  static const std::vector<GameObject*>& RootsOf(const Scene& s);
  std::vector<Ref<Component>> LiveComponents() const;
  void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) const;

  TimeState time_;
  AppState app_;
  std::unique_ptr<SceneManager> scenes_;
  Scene* kept_alive_ = nullptr;
  Scene* templates_ = nullptr;
  std::unordered_map<GameObject*, std::unique_ptr<GameObject>> owned_;
  // Components by the per-frame hook they override (Update, FixedUpdate, LateUpdate), each in
  // creation order; nulls left by destroyed ones are compacted at the end of a frame.
  struct HookList {
    std::vector<Component*> items;
    size_t holes = 0;
  };
  HookList hooks_[3];
  uint64_t hierarchy_version_ = 0;
  uint64_t components_version_ = 0;
  std::vector<Ref<Component>> start_queue_;
  struct PendingDestroy {
    Ref<Object> target;
    double at;
  };
  std::vector<PendingDestroy> destroy_queue_;
  std::vector<PendingDestroy> destroy_due_;  // kept for its storage
  struct RefreshBuffers {
    std::vector<GameObject*> objs;
    std::vector<Ref<Component>> comps;
  };
  std::vector<std::unique_ptr<RefreshBuffers>> refresh_buffers_;
  size_t refresh_depth_ = 0;
  std::vector<std::unique_ptr<Module>> modules_;
  std::unordered_map<std::type_index, Module*> module_index_;
  std::map<int, std::string> layers_;
  int build_depth_ = 0;
  Scene* build_target_ = nullptr;
  std::vector<Ref<GameObject>> build_objects_;  // weak: a builder may destroy what it made
  std::vector<Ref<GameObject>> build_refresh_;
  bool quit_done_ = false;
  Engine* previous_ = nullptr;
};

// Static facade over the current engine's clock, as game code reads it.
struct Time {
  static float deltaTime() { return Engine::Current().time().deltaTime; }
  static float unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
  static float time() { return static_cast<float>(Engine::Current().time().time); }
  static float unscaledTime() { return static_cast<float>(Engine::Current().time().unscaledTime); }
  static float realtimeSinceStartup() { return unscaledTime(); }
  static float timeScale() { return Engine::Current().time().timeScale; }
  static void set_timeScale(float s) { Engine::Current().time().timeScale = s < 0 ? 0 : s; }
  static float fixedDeltaTime() { return Engine::Current().time().fixedDeltaTime; }
  static int64_t frameCount() { return Engine::Current().time().frameCount; }
};

// Queue of actions posted from any thread, run on the main thread once per frame in arrival order.
class MainThreadQueue {
 public:
  static void Enqueue(std::function<void()> action);
  static void Drain();
  static size_t Pending();
  static void Clear();
};

}  // namespace eng
