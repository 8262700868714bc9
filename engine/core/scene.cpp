/*
 * Swaps the one active scene in two stages: a request only records a pending load, and a later
 * Tick carries it out. Find turns a name or path into a registry entry, LoadSceneAsync stores it,
 * and Tick raises the progress until Activate tears down the old scene and runs the new one's
 * builder. Signals fire in the order sceneUnloaded (if a scene was active), sceneLoaded, then the
 * operation's completed.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace eng {

SceneManager::SceneManager(Engine& e) : engine_(e) {}
SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, std::string path, SceneBuilder builder) {
  // Registering a known name again swaps its path and builder but keeps its index, so build
  // indices stay stable.
  for (auto& e : registry_)
    if (e.name == name) {
      e.path = std::move(path);
      e.builder = std::move(builder);
      return;
    }
  int index = static_cast<int>(registry_.size());
  registry_.push_back({std::move(name), std::move(path), std::move(builder), index});
}

static std::string_view StripExtension(std::string_view p) {
  size_t slash = p.find_last_of('/');
  size_t dot = p.find_last_of('.');
  // A dot counts only after the last slash: "Scenes/Home.unity" gives "Scenes/Home", while
  // "v1.2/Home" stays whole.
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash))
    return p.substr(0, dot);
  return p;
}

const SceneManager::Entry* SceneManager::Find(std::string_view q) const {
  // The first registered match wins. The result points into registry_, so it is good only until
  // the vector grows.
  for (auto& e : registry_)
    if (e.name == q || e.path == q ||
        (!e.path.empty() && StripExtension(e.path) == StripExtension(q)))
      return &e;
  return nullptr;
}

bool SceneManager::IsRegistered(std::string_view q) const { return Find(q) != nullptr; }
std::string SceneManager::Resolve(std::string_view q) const {
  const Entry* e = Find(q);
  return e ? e->name : std::string();
}

Scene* SceneManager::CreateScene(std::string name, std::string path) {
  scenes_.push_back(std::make_unique<Scene>(std::move(name), std::move(path), next_handle_++));
  return scenes_.back().get();
}

Scene* SceneManager::EnsureDefaultScene() {
  if (!active_) {
    active_ = CreateScene("Untitled", "");
    active_->loaded_ = true;
  }
  return active_;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
  std::vector<Scene*> out;
  if (active_) out.push_back(active_);
  return out;
}

std::shared_ptr<AsyncOperation> SceneManager::Rejected(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  op->rejected_ = true;
  op->done_ = true;
  op->scene_ = std::string(name);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view q) {
  const Entry* e = Find(q);
  if (!e) {
    Log::Error("Scene '{}' couldn't be loaded because it is not registered", q);
    return Rejected(q);
  }
  if (pending_) {
    Log::Warning("Scene load of '{}' ignored: '{}' is still loading", e->name, pending_->scene_);
    return Rejected(e->name);
  }
  pending_ = std::make_shared<AsyncOperation>();
  pending_->scene_ = e->name;
  pending_entry_ = e;
  pending_immediate_ = false;
  return pending_;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadScene(std::string_view q) {
  auto op = LoadSceneAsync(q);
  // A refused request must not touch the flag, which would then belong to the other load still
  // pending.
  if (!op->rejected()) pending_immediate_ = true;
  return op;
}

void SceneManager::Tick() {
  if (!pending_) return;
  auto op = pending_;
  if (pending_immediate_) {
    op->progress_ = 0.9f;
  } else {
    op->elapsed_ += engine_.time().unscaledDeltaTime;
    // With loadSeconds 0.25 and 0.125 s elapsed this gives 0.45; zero or less skips the wait.
    float p = loadSeconds <= 0 ? 0.9f : static_cast<float>(0.9 * op->elapsed_ / loadSeconds);
    op->progress_ = std::min(0.9f, p);
  }
  if (op->progress_ < 0.9f || !op->allowSceneActivation) return;
  // Copied because the builder may call Register, which can move the registry's entries. Clearing
  // the pending state before Activate lets builders and sceneLoaded handlers request the next
  // load.
  const Entry entry = *pending_entry_;
  pending_.reset();
  pending_entry_ = nullptr;
  Activate(entry);
  op->progress_ = 1.0f;
  op->done_ = true;
  op->completed.Emit();
}

void SceneManager::Activate(const Entry& e) {
  if (Scene* old = active_) {
    std::vector<GameObject*> roots = old->roots_;
    engine_.DestroyNow(roots);
    old->loaded_ = false;
    active_ = nullptr;
    // Handlers still get a live Scene here, though no scene is active; the erase below frees it.
    sceneUnloaded.Emit(old);
    std::erase_if(scenes_, [&](auto& s) { return s.get() == old; });
  }
  Scene* s = CreateScene(e.name, e.path);
  engine_.NoteHierarchyChanged();
  s->build_index_ = e.index;
  s->loaded_ = true;
  active_ = s;
  engine_.BeginBuild(s);
  Guarded(std::string("building scene ") + e.name, e.builder);
  engine_.EndBuild();
  Log::Info("scene activated: {}", e.name);
  sceneLoaded.Emit(s);
}

}  // namespace eng
