/*
 * Owns the game objects and drives their components through creation, frame hooks and destruction.
 * New objects go into owned_ and are listed by a scene or a parent; their components pass through
 * ApplyActivity, which calls Awake, OnEnable and OnDisable and queues Start. Step then advances
 * time and runs the queued starts, the hook lists and the module phases in a fixed order, leaving
 * queued destruction to the end. Hooks may create, destroy or switch objects while the engine is
 * looping, which is why many loops work on Ref copies, re-read sizes or leave holes to be
 * compacted later. Between BeginBuild and EndBuild the hooks are held back until the whole set
 * exists.
 */
#include "engine/core/engine.h"

#include <algorithm>

#include "engine/core/scene.h"

namespace eng {

namespace {
// One per thread: an engine made on one thread is not current on another.
thread_local Engine* g_current = nullptr;

// The barrier around lifecycle calls; the label is only built when something goes wrong.
template <typename F>
void Hook(Component* c, const char* hook, F&& f) {
  // An exception ends this one call only, so the caller's loop goes on to the next component.
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error("{}.{} on '{}': {}", c->TypeName(), hook,
               c->gameObject() ? c->gameObject()->name() : std::string("?"), e.what());
  } catch (...) {
    Log::Error("{}.{}: unknown error", c->TypeName(), hook);
  }
}
}  // namespace

const char* PhaseName(Phase p) {
  // Indexed by the enum's value, so the names must stay in the order of Phase.
  static const char* names[] = {"Input",     "SceneActivation", "Start",     "Physics",
                                "Update",    "Routines",        "Tweens",    "LateUpdate",
                                "Animation", "Render",          "EndOfFrame"};
  return names[static_cast<int>(p)];
}

// Remembers the engine that was current and restores it in the destructor, so nested engines must
// be destroyed in reverse order of creation.
Engine::Engine() : previous_(g_current) {
  g_current = this;
  scenes_ = std::make_unique<SceneManager>(*this);
  kept_alive_ = scenes_->CreateScene("DontDestroyOnLoad", "");
  kept_alive_->loaded_ = true;
  templates_ = scenes_->CreateScene("Templates", "");
  layers_ = {{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}};
}

Engine::~Engine() {
  // Tear down with hooks so components can let go of what they hold.
  std::vector<GameObject*> roots = AllRoots();
  // AllRoots leaves out the template set, so its roots are added here.
  for (GameObject* r : templates_->roots_) roots.push_back(r);
  DestroyNow(roots);
  // OnDisable and OnDestroy hooks may have created new objects. Each round destroys the whole tree
  // around one survivor until nothing is owned.
  while (!owned_.empty()) {
    GameObject* any = owned_.begin()->first;
    DestroyNow(any->transform()->root()->gameObject());
  }
  while (!modules_.empty()) modules_.pop_back();
  // Modules go after the objects, because destroying an object notifies them, and in reverse order
  // so that a later module can still use an earlier one. The scenes follow, since destruction
  // edits their root lists.
  module_index_.clear();
  scenes_.reset();
  g_current = previous_;
}

Engine& Engine::Current() {
  if (!g_current) throw std::logic_error("no engine is running");
  return *g_current;
}
bool Engine::HasCurrent() { return g_current != nullptr; }

// ---- objects ----

GameObject* Engine::CreateGameObject(std::string name, Transform* parent) {
  auto go = std::make_unique<GameObject>(std::move(name), this);
  GameObject* raw = go.get();
  // owned_ holds the object's lifetime; scene and parent lists store plain pointers and must be
  // cleaned before the entry is erased.
  owned_[raw] = std::move(go);
  ++hierarchy_version_;
  if (parent) {
    raw->transform_->parent_ = parent;
    parent->children_.push_back(raw->transform_);
  } else {
    // A root goes to the scene being built, else to the active scene, else to a default one. A
    // child gets no scene entry of its own.
    Scene* s = build_target_ ? build_target_ : scenes_->GetActiveScene();
    if (!s) s = scenes_->EnsureDefaultScene();
    raw->scene_ = s;
    s->roots_.push_back(raw);
  }
  // EndBuild later runs the creation hooks for the objects recorded here.
  if (building()) build_objects_.push_back(raw);
  return raw;
}

GameObject* Engine::CreateTemplate(std::string name) {
  // Directly into the template set, whatever build is running.
  auto go = std::make_unique<GameObject>(std::move(name), this);
  GameObject* raw = go.get();
  owned_[raw] = std::move(go);
  ++hierarchy_version_;
  // Unlike CreateGameObject, this does not record the object for EndBuild, and ApplyActivity skips
  // templates, so their components get no hooks while they stay in this set.
  raw->scene_ = templates_;
  templates_->roots_.push_back(raw);
  return raw;
}

bool Engine::IsTemplate(const GameObject* go) const { return go->scene() == templates_; }

void Engine::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  // Scenes list roots only, so asking to keep a child keeps its whole tree.
  go = go->transform()->root()->gameObject();
  if (go->scene_ == kept_alive_ || go->scene_ == templates_) return;
  if (go->scene_) {
    auto& r = go->scene_->roots_;
    r.erase(std::remove(r.begin(), r.end(), go), r.end());
  }
  go->scene_ = kept_alive_;
  kept_alive_->roots_.push_back(go);
  ++hierarchy_version_;
}

void Engine::MoveGameObjectToScene(GameObject* go, Scene* scene) {
  // A child is ignored, as it follows its root; detach it first to move it alone.
  if (!go || !scene || go->transform()->parent()) return;
  if (go->scene_ == scene) return;
  if (go->scene_) {
    auto& r = go->scene_->roots_;
    r.erase(std::remove(r.begin(), r.end(), go), r.end());
  }
  go->scene_ = scene;
  scene->roots_.push_back(go);
  ++hierarchy_version_;
}

Scene* Engine::ActiveSceneForRoots() const { return scenes_->GetActiveScene(); }
const std::vector<GameObject*>& Engine::RootsOf(const Scene& s) { return s.roots_; }

std::vector<GameObject*> Engine::AllRoots() const {
  std::vector<GameObject*> out;
  for (Scene* s : scenes_->LoadedScenes())
    out.insert(out.end(), s->roots_.begin(), s->roots_.end());
  out.insert(out.end(), kept_alive_->roots_.begin(), kept_alive_->roots_.end());
  return out;
}

// Searches depth first in hierarchy order; pushing in reverse makes the first child come off the
// stack first. With roots P and Q, where P has children R and S, the visit order is P, R, S, Q.
GameObject* Engine::FindGameObject(std::string_view name) const {
  std::vector<GameObject*> stack;
  auto roots = AllRoots();
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    // An inactive object hides its whole subtree. One pending destruction is merely not returned,
    // and its children are still looked at.
    if (!g->activeSelf()) continue;
    if (g->name() == name && !g->IsDestroyPending()) return g;
    auto& ch = g->transform()->children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject());
  }
  return nullptr;
}

int Engine::NameToLayer(std::string_view name) const {
  for (auto& [n, s] : layers_)
    if (s == name) return n;
  // Layer 0 is a real layer, so -1 marks an unknown name.
  return -1;
}
std::string Engine::LayerToName(int layer) const {
  auto it = layers_.find(layer);
  return it == layers_.end() ? std::string() : it->second;
}
void Engine::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer > 31) return;
  layers_[layer] = std::move(name);
}

void Engine::CollectSubtree(GameObject* go, std::vector<GameObject*>& out) const {
  // Parents are listed before their children, and hooks run over the list follow that order.
  out.push_back(go);
  for (Transform* c : go->transform()->children()) CollectSubtree(c->gameObject(), out);
}

// ---- lifecycle ----

void Engine::OnComponentAttached(Component* c) {
  ++components_version_;
  if (c->ShapesSubtree()) c->transform()->InvalidateSubtree();
  if (!c->IsPassive()) {
    // A class without its own ENG_COMPONENT has its parent's answer: then every hook is called.
    const uint8_t mask = typeid(*c) == c->FrameHooksClass() ? c->FrameHooks() : 0xff;
    // Bit 0 stands for Update, bit 1 for FixedUpdate and bit 2 for LateUpdate, the same indices
    // RunBehaviours uses. A mask of 5 enters the component in the first and third lists. The
    // stored index lets DropBehaviour find the entry without a search.
    for (int k = 0; k < 3; ++k) {
      if (!(mask & (1u << k))) continue;
      c->hook_index_[k] = static_cast<int>(hooks_[k].items.size());
      hooks_[k].items.push_back(c);
    }
  }
  // During a build the component may lack siblings it looks for in Awake, so its hooks wait for
  // EndBuild.
  if (building()) return;
  ApplyActivity(c);
}

void Engine::CallAwake(Component* c) {
  // Set before the call, so an activity change made inside Awake cannot call it again.
  c->awoken_ = true;
  Hook(c, "Awake", [&] { c->Awake(); });
}

void Engine::ApplyActivity(Component* c) {
  // Brings a component's hooks in line with its current state. enable_called_ records which side
  // was last reported, so calling this again without a change does nothing.
  if (building() || c->destroyed_ || !c->game_object_) return;
  GameObject* go = c->game_object_;
  if (IsTemplate(go)) return;
  bool goActive = go->activeInHierarchy();
  if (goActive && !c->awoken_) {
    CallAwake(c);
    if (c->destroyed_) return;
    // Awake may have switched the object off, so its activity is read again.
    goActive = go->activeInHierarchy();
  }
  bool should = c->enabled_ && goActive && c->awoken_;
  if (should && !c->enable_called_) {
    // Set before the hook for the same reason as awoken_: a nested call must see the new state.
    c->enable_called_ = true;
    Hook(c, "OnEnable", [&] { c->OnEnable(); });
    // Start is queued, not called, so it runs in the Start step of a frame. start_queued_ keeps a
    // component that is toggled several times from being queued twice.
    if (!c->started_ && !c->start_queued_ && !c->IsPassive()) {
      c->start_queued_ = true;
      start_queue_.emplace_back(c);
    }
  } else if (!should && c->enable_called_) {
    // The component hears first, then the modules, then the listeners of componentDisabled.
    c->enable_called_ = false;
    Hook(c, "OnDisable", [&] { c->OnDisable(); });
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->OnComponentDisabled(c);
    componentDisabled.Emit(c);
  }
}

void Engine::RefreshActivity(GameObject* root) {
  if (building()) {
    // Objects made during the build are handled by EndBuild; others are refreshed after it.
    build_refresh_.emplace_back(root);
    return;
  }
  // Kept buffers, one set per nesting depth (the hooks called below may change activity again),
  // so switching an object on or off allocates nothing.
  if (refresh_depth_ == refresh_buffers_.size())
    refresh_buffers_.push_back(std::make_unique<RefreshBuffers>());
  // The reference holds even if a nested call grows refresh_buffers_, since the vector stores
  // pointers to the buffers.
  RefreshBuffers& buf = *refresh_buffers_[refresh_depth_++];
  // Gives the nesting level back on every way out of the function, an exception included.
  struct Leave {
    size_t& depth;
    ~Leave() { --depth; }
  } leave{refresh_depth_};
  buf.objs.clear();
  buf.comps.clear();
  CollectSubtree(root, buf.objs);
  for (GameObject* g : buf.objs)
    for (auto& c : g->components_) buf.comps.emplace_back(c.get());
  // Components are held as Refs because an earlier hook may have destroyed a later one, whose Ref
  // then yields null.
  for (auto& r : buf.comps)
    if (Component* c = r.get()) ApplyActivity(c);
  buf.comps.clear();
}

void Engine::BeginBuild(Scene* target) {
  if (build_depth_++ == 0) {
    build_target_ = target;
    build_objects_.clear();
  } else if (target) {
    // An inner build that names a scene redirects new roots until the outermost EndBuild; the
    // earlier target is not restored. An inner build without one keeps the current target.
    build_target_ = target;
  }
}

void Engine::EndBuild() {
  // Just the outermost call does the work; inner ones lower the depth.
  if (--build_depth_ > 0) return;
  build_target_ = nullptr;
  // Both lists are moved out first, so a hook that starts a build of its own begins with empty
  // ones.
  std::vector<Ref<GameObject>> objs = std::move(build_objects_);
  build_objects_.clear();
  std::vector<Ref<GameObject>> refresh = std::move(build_refresh_);
  build_refresh_.clear();
  // Creation hooks over the whole set first, then enable hooks.
  for (auto& r : objs) {
    GameObject* g = r.get();
    if (!g || IsTemplate(g) || !g->activeInHierarchy()) continue;
    // A copy, since Awake may add components to or remove them from the object being walked.
    std::vector<Ref<Component>> comps;
    for (auto& c : g->components_) comps.emplace_back(c.get());
    for (auto& rc : comps)
      if (Component* c = rc.get(); c && !c->awoken_ && !c->destroyed_ && g->activeInHierarchy())
        CallAwake(c);
  }
  // By now the set's active components have had Awake, so OnEnable can rely on its neighbours.
  // Components added meanwhile are picked up by the fresh copy.
  for (auto& r : objs) {
    GameObject* g = r.get();
    if (!g) continue;
    std::vector<Ref<Component>> comps;
    for (auto& c : g->components_) comps.emplace_back(c.get());
    for (auto& rc : comps)
      if (Component* c = rc.get()) ApplyActivity(c);
  }
  // Last come the objects whose activity changed during the build; any destroyed since then yield
  // null.
  for (auto& r : refresh)
    if (GameObject* g = r.get()) RefreshActivity(g);
}

// ---- destruction ----

void Engine::DestroyObject(Object* obj, float delay) {
  if (!obj) return;
  // An undelayed request marks the object at once but leaves it in place until the end of the
  // step. With a delay of 2.5 at time 10, it is due at 12.5 and stays unmarked until then.
  if (delay <= 0) obj->destroy_pending_ = true;
  destroy_queue_.push_back({Ref<Object>(obj), time_.time + std::max(0.0f, delay)});
}

void Engine::DestroyImmediate(Object* obj) {
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    // An object this engine does not own is ignored.
    if (owned_.count(go)) DestroyNow(go);
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    DestroyComponentNow(c);
  }
}

void Engine::DestroyComponentNow(Component* c) {
  if (c->destroyed_) return;
  // An object cannot exist without its Transform, so that goes only together with the object.
  if (dynamic_cast<Transform*>(c) && c->gameObject()->transform() == c) {
    Log::Warning("Can't destroy the Transform of '{}'", c->gameObject()->name());
    return;
  }
  if (c->enable_called_) {
    c->enable_called_ = false;
    Hook(c, "OnDisable", [&] { c->OnDisable(); });
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->OnComponentDisabled(c);
    componentDisabled.Emit(c);
  }
  // A component that never had Awake gets no OnDestroy either.
  if (c->awoken_) Hook(c, "OnDestroy", [&] { c->OnDestroy(); });
  // Both hooks have run on a live component; from here on it counts as gone, and the modules are
  // told to let go of it.
  c->destroyed_ = true;
  ++components_version_;
  for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->OnObjectDestroyed(c);
  DropBehaviour(c);
  c->KillToken();
  GameObject* go = c->game_object_;
  if (c->ShapesSubtree()) go->transform()->InvalidateSubtree();
  auto& v = go->components_;
  auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == c; });
  // Erasing the entry gives up the object's ownership of the component, so nothing may use c
  // afterwards.
  if (it != v.end()) v.erase(it);
}

void Engine::DestroyNow(GameObject* root) { DestroyNow(std::vector<GameObject*>{root}); }

// All disable hooks of the set run before any destroy hook.
void Engine::DestroyNow(const std::vector<GameObject*>& roots) {
  std::vector<GameObject*> objs;
  for (GameObject* root : roots)
    if (owned_.count(root)) CollectSubtree(root, objs);
  if (objs.empty()) return;
  // Marked before any hook runs, so FindGameObject and RunBehaviours already pass over the whole
  // set.
  for (GameObject* g : objs) g->destroy_pending_ = true;
  std::vector<Component*> comps;
  for (GameObject* g : objs)
    for (auto& c : g->components_) comps.push_back(c.get());
  for (Component* c : comps) {
    if (c->enable_called_) {
      c->enable_called_ = false;
      Hook(c, "OnDisable", [&] { c->OnDisable(); });
      for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->OnComponentDisabled(c);
      componentDisabled.Emit(c);
    }
  }
  for (Component* c : comps)
    if (c->awoken_ && !c->destroyed_) Hook(c, "OnDestroy", [&] { c->OnDestroy(); });
  // Detach the roots from their parents or scenes.
  ++hierarchy_version_;
  for (GameObject* root : roots) {
    if (!owned_.count(root)) continue;
    Transform* t = root->transform();
    // A child root leaves its parent's list and a scene root leaves its scene's list. Objects
    // deeper in the tree keep their links, since they go together.
    if (t->parent_) {
      auto& v = t->parent_->children_;
      v.erase(std::remove(v.begin(), v.end(), t), v.end());
      t->parent_ = nullptr;
      t->MarkSubtreeMoved();
    } else if (root->scene_) {
      auto& r = root->scene_->roots_;
      r.erase(std::remove(r.begin(), r.end(), root), r.end());
      root->scene_ = nullptr;
    }
  }
  ++components_version_;
  // Modules hear about the components first and the objects next, while the memory of all of them
  // is still valid.
  for (Component* c : comps) {
    c->destroyed_ = true;
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->OnObjectDestroyed(c);
    DropBehaviour(c);
    c->KillToken();
  }
  for (GameObject* g : objs) {
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->OnObjectDestroyed(g);
    g->KillToken();
  }
  // Freed last, after the hooks and notices that may still look at other objects of the set.
  for (GameObject* g : objs) owned_.erase(g);
}

void Engine::ProcessDestroyQueue() {
  if (destroy_queue_.empty()) return;
  // The due ones move to a kept list; the later ones stay, in order.
  destroy_due_.clear();
  size_t keep = 0;
  // Compacts in place: with due times 1, 5, 2 and the clock at 3, entries 1 and 2 move to
  // destroy_due_ and 5 moves from index 1 to 0. The keep test avoids moving an entry onto itself.
  for (size_t i = 0; i < destroy_queue_.size(); ++i) {
    if (destroy_queue_[i].at <= time_.time)
      destroy_due_.push_back(std::move(destroy_queue_[i]));
    else if (keep++ != i)
      destroy_queue_[keep - 1] = std::move(destroy_queue_[i]);
  }
  destroy_queue_.resize(keep);
  for (auto& p : destroy_due_) {
    // Null when an earlier entry already took it along, such as a child of a destroyed parent.
    // Requests made by hooks in this loop join destroy_queue_ and wait for the next step.
    Object* o = p.target.get();
    if (!o) continue;
    DestroyImmediate(o);
  }
  destroy_due_.clear();
}

// ---- frame ----

void Engine::Phase_(Phase p) {
  for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->OnPhase(p);
}

void Engine::RunStarts() {
  // The size is read each round, so components enabled by a Start are started in this same pass.
  for (size_t i = 0; i < start_queue_.size(); ++i) {
    Component* c = start_queue_[i].get();
    if (!c) continue;
    // Cleared even if the component is skipped as disabled, so that enabling it later can queue it
    // again.
    c->start_queued_ = false;
    if (c->started_ || !c->isActiveAndEnabled() || !c->enable_called_) continue;
    c->started_ = true;
    Hook(c, "Start", [&] { c->Start(); });
  }
  start_queue_.clear();
}

void Engine::RunBehaviours(Phase p) {
  // These indices must match the mask bits read in OnComponentAttached.
  const int k = p == Phase::Update ? 0 : p == Phase::Physics ? 1 : 2;
  const std::vector<Component*>& list = hooks_[k].items;
  // Hooks may append to the list while it runs. A component added now is reached but skipped, as
  // it has not had Start yet.
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    if (!c || !c->started_ || !c->enable_called_ || c->game_object_->destroy_pending_) continue;
    switch (p) {
      case Phase::Update:
        Hook(c, "Update", [&] { c->Update(); });
        break;
      case Phase::LateUpdate:
        Hook(c, "LateUpdate", [&] { c->LateUpdate(); });
        break;
      case Phase::Physics:
        Hook(c, "FixedUpdate", [&] { c->FixedUpdate(); });
        break;
      default:
        break;
    }
  }
}

void Engine::FixedSteps() {
  float fdt = time_.fixedDeltaTime;
  // A step of zero or less would never catch up with the clock, and the loop below would not end.
  if (fdt <= 0) return;
  // Runs as many whole steps as fit and carries the rest over: with a step of 0.02 and the clock
  // at 0.05, steps end at 0.02 and 0.04, and 0.01 remains. The small tolerance keeps rounding from
  // pushing a due step into the next frame.
  while (time_.fixedTime + fdt <= time_.time + 1e-9) {
    time_.fixedTime += fdt;
    time_.inFixedStep = true;
    RunBehaviours(Phase::Physics);
    Phase_(Phase::Physics);
    time_.inFixedStep = false;
  }
}

void Engine::DropBehaviour(Component* c) {
  for (int k = 0; k < 3; ++k) {
    int& i = c->hook_index_[k];
    if (i < 0) continue;
    // Leaves a hole instead of erasing, because RunBehaviours may be walking this list and the
    // other stored indices must stay right.
    hooks_[k].items[static_cast<size_t>(i)] = nullptr;
    ++hooks_[k].holes;
    i = -1;
  }
}

// Only after something went: a steady frame leaves the lists and their indices alone.
void Engine::CompactBehaviours() {
  for (int k = 0; k < 3; ++k) {
    HookList& h = hooks_[k];
    if (h.holes == 0) continue;
    h.holes = 0;
    size_t w = 0;
    // Entries slide down in order and get their new index: for first, hole, third, the third moves
    // from 2 to 1.
    for (size_t r = 0; r < h.items.size(); ++r) {
      if (!h.items[r]) continue;
      h.items[r]->hook_index_[k] = static_cast<int>(w);
      h.items[w++] = h.items[r];
    }
    h.items.resize(w);
  }
}

void Engine::Step(double realDelta) {
  if (realDelta < 0) realDelta = 0;
  time_.unscaledDeltaTime = static_cast<float>(realDelta);
  time_.unscaledTime += realDelta;
  // The cap comes before the scale: a real delta of 0.5 with a maximum of 0.1 and a scale of 2
  // gives 0.2. unscaledTime still advances by the full 0.5.
  float dt = std::min(static_cast<float>(realDelta), time_.maximumDeltaTime) * time_.timeScale;
  time_.deltaTime = dt;
  time_.time += dt;
  time_.frameCount++;

  // Actions from other threads run first, so what they change is seen by the whole frame.
  MainThreadQueue::Drain();
  Phase_(Phase::Input);
  scenes_->Tick();
  Phase_(Phase::SceneActivation);
  // Starts come before the fixed steps and Update, both of which skip a component that has not
  // been started.
  RunStarts();
  Phase_(Phase::Start);
  FixedSteps();
  RunBehaviours(Phase::Update);
  Phase_(Phase::Update);
  Phase_(Phase::Routines);
  Phase_(Phase::Tweens);
  RunBehaviours(Phase::LateUpdate);
  Phase_(Phase::LateUpdate);
  Phase_(Phase::Animation);
  Phase_(Phase::Render);
  Phase_(Phase::EndOfFrame);
  // Objects destroyed during the frame last through its rendering. Compaction follows because
  // destruction leaves holes and no hook list is being walked any more.
  ProcessDestroyQueue();
  CompactBehaviours();
}

std::vector<Ref<Component>> Engine::LiveComponents() const {
  // Refs, since the hooks its callers run may destroy components further down the list.
  std::vector<Ref<Component>> out;
  std::vector<GameObject*> objs;
  for (GameObject* r : AllRoots()) CollectSubtree(r, objs);
  for (GameObject* g : objs)
    for (auto& c : g->components_)
      if (c->isActiveAndEnabled() && c->awoken_) out.emplace_back(c.get());
  return out;
}

void Engine::SetPaused(bool paused) {
  // Setting the same state again sends no hook.
  if (app_.paused == paused) return;
  app_.paused = paused;
  for (auto& r : LiveComponents())
    if (Component* c = r.get())
      Hook(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
}

void Engine::Quit() {
  if (quit_done_) return;
  // Set first, so a component that calls Quit from OnApplicationQuit does not start the round
  // again. The app flags change only after the hooks have run.
  quit_done_ = true;
  for (auto& r : LiveComponents())
    if (Component* c = r.get()) Hook(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
  app_.quitRequested = true;
  app_.isPlaying = false;
}

// ---- main-thread queue ----

namespace {
std::mutex g_queue_mu;
// One queue for the whole process, made on first use and guarded by g_queue_mu. An engine on any
// thread that drains it takes the actions of all.
std::vector<std::function<void()>>& Queue() {
  static std::vector<std::function<void()>> q;
  return q;
}
}  // namespace

void MainThreadQueue::Enqueue(std::function<void()> action) {
  std::lock_guard lock(g_queue_mu);
  Queue().push_back(std::move(action));
}
void MainThreadQueue::Drain() {
  // Actions posted while these run wait for the next frame.
  std::vector<std::function<void()>> run;
  {
    std::lock_guard lock(g_queue_mu);
    if (Queue().empty()) return;
    run.swap(Queue());
  }
  // Runs without the lock, so an action can call Enqueue without blocking on a mutex its own
  // thread holds.
  for (auto& a : run) Guarded("main-thread action", a);
  run.clear();
  // If new actions arrived meanwhile the queue is left alone, since the swap would throw them
  // away.
  std::lock_guard lock(g_queue_mu);
  if (Queue().empty()) Queue().swap(run);  // the storage serves the next frame's actions
}
size_t MainThreadQueue::Pending() {
  std::lock_guard lock(g_queue_mu);
  return Queue().size();
}
void MainThreadQueue::Clear() {
  std::lock_guard lock(g_queue_mu);
  Queue().clear();
}

}  // namespace eng
