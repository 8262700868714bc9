#include "engine/pool/instance_pool.h"

#include <algorithm>

namespace eng {

namespace {
// Listeners in the hierarchy, inactive ones too, depth-first in sibling order.
void CollectListeners(const GameObject* g, std::vector<Ref<IPoolListener>>& out) {
  for (const auto& c : g->components())
    if (!c->isDestroyed())
      if (auto* l = dynamic_cast<IPoolListener*>(c.get())) out.emplace_back(l);
  for (Transform* child : g->transform()->children()) CollectListeners(child->gameObject(), out);
}
}  // namespace

void InstancePool::Notify(GameObject* go, bool spawned) {
  // Refs first: a listener may destroy another before its turn. The list keeps its storage; a
  // listener that spawns or despawns meanwhile gets an empty one of its own.
  std::vector<Ref<IPoolListener>> listeners = std::move(notify_listeners_);
  listeners.clear();
  CollectListeners(go, listeners);
  for (auto& r : listeners) {
    IPoolListener* l = r.get();
    if (!l) continue;
    if (spawned)
      Guarded("OnSpawned", [&] { l->OnSpawned(); });
    else
      Guarded("OnDespawned", [&] { l->OnDespawned(); });
  }
  listeners.clear();
  notify_listeners_ = std::move(listeners);
}

Transform* InstancePool::Holder() {
  if (GameObject* h = holder_.get(); h && !h->IsDestroyPending()) return h->transform();
  Engine& e = Engine::Current();
  GameObject* h = e.CreateGameObject("[Pool]");
  e.DontDestroyOnLoad(h);
  holder_ = h;
  return h->transform();
}

GameObject* InstancePool::Spawn(const GameObject* templ, Vector3 position, Transform* parent,
                                bool worldPositionStays) {
  if (!templ) {
    Log::Error("InstancePool.Spawn: the template is null");
    return nullptr;
  }
  Engine& e = Engine::Current();
  GameObject* go = nullptr;
  // While a scene is being built, activity changes of existing objects wait for nobody, so only
  // a new copy (part of the build) is handed out then.
  auto& idle = idle_[templ];
  while (!e.building() && !idle.empty() && !go) {
    GameObject* candidate = idle.back();
    idle.pop_back();
    if (!candidate->IsDestroyPending()) go = candidate;
  }
  if (go) {
    Place(go, position, parent, worldPositionStays);
    go->SetActive(true);
  } else {
    // Hooks of a new copy wait until it is placed.
    e.BeginBuild(e.buildTarget());
    go = Instantiate(templ);
    if (go) {
      go->set_name(templ->name());
      entries_[go] = Entry{templ, Ref<GameObject>(go), false};
      Place(go, position, parent, worldPositionStays);
      go->SetActive(true);
    }
    e.EndBuild();
    if (!go) return nullptr;
  }
  entries_[go].spawned = true;
  spawned_order_.push_back(go);
  Notify(go, true);
  return go;
}

void InstancePool::Place(GameObject* go, Vector3 position, Transform* parent,
                         bool worldPositionStays) {
  Engine& e = Engine::Current();
  Transform* t = go->transform();
  if (parent) {
    t->SetParent(parent, false);
  } else if (t->parent()) {
    // Leave the kept-alive holder for the scene being played: a root keeps the scene of its old
    // root, so pass through a throwaway object there. The copy is inactive, so no hooks run.
    GameObject* bridge = e.CreateGameObject("[PoolBridge]");
    t->SetParent(bridge->transform(), false);
    t->SetParent(nullptr, false);
    e.DestroyImmediate(bridge);
  }
  if (worldPositionStays || !parent)
    t->set_position(position);
  else
    t->set_localPosition(position);
}

bool InstancePool::Despawn(GameObject* go) {
  auto it = go ? entries_.find(go) : entries_.end();
  if (it == entries_.end() || !it->second.spawned) {
    Log::Warning("InstancePool.Despawn: '{}' is not a spawned pool object",
                 go ? go->name() : std::string("null"));
    return false;
  }
  Notify(go, false);
  // A listener may have destroyed it; then it was forgotten already.
  it = entries_.find(go);
  if (it == entries_.end() || go->IsDestroyPending()) return true;
  it->second.spawned = false;
  std::erase(spawned_order_, go);
  if (!it->second.templ) {  // its template is gone: nothing can reuse it
    Object::Destroy(go);
    return true;
  }
  go->SetActive(false);
  go->transform()->SetParent(Holder(), false);
  idle_[it->second.templ].push_back(go);
  return true;
}

void InstancePool::DespawnAtEndOfFrame(GameObject* go) {
  if (go) end_of_frame_.emplace_back(go);
}

void InstancePool::OnPhase(Phase phase) {
  if (phase != Phase::EndOfFrame || end_of_frame_.empty()) return;
  // Swapped, so despawn listeners may queue more for the next frame; both keep their storage.
  end_of_frame_run_.swap(end_of_frame_);
  for (Ref<GameObject>& r : end_of_frame_run_)
    if (GameObject* go = r.get(); go && !go->IsDestroyPending() && IsSpawned(go)) Despawn(go);
  end_of_frame_run_.clear();
}

bool InstancePool::IsSpawned(const GameObject* go) const {
  auto it = entries_.find(go);
  return it != entries_.end() && it->second.spawned && it->second.ref;
}

void InstancePool::DespawnAll() {
  std::vector<Ref<GameObject>> live(spawned_order_.begin(), spawned_order_.end());
  for (auto& r : live)
    if (GameObject* go = r.get(); go && IsSpawned(go)) Despawn(go);
}

int InstancePool::CountSpawned() const { return static_cast<int>(spawned_order_.size()); }

int InstancePool::CountIdle(const GameObject* templ) const {
  auto it = idle_.find(templ);
  return it == idle_.end() ? 0 : static_cast<int>(it->second.size());
}

void InstancePool::OnObjectDestroyed(Object* o) {
  if (auto it = entries_.find(o); it != entries_.end()) {
    auto* go = static_cast<GameObject*>(o);
    if (it->second.templ)
      if (auto idle = idle_.find(it->second.templ); idle != idle_.end())
        std::erase(idle->second, go);
    std::erase(spawned_order_, go);
    entries_.erase(it);
    return;
  }
  // A template went away: its idle copies can never be asked for again.
  if (auto idle = idle_.find(o); idle != idle_.end()) {
    std::vector<GameObject*> orphans = std::move(idle->second);
    idle_.erase(idle);
    for (auto& [obj, entry] : entries_)
      if (entry.templ == o) entry.templ = nullptr;
    for (GameObject* go : orphans) Object::Destroy(go);
  }
}

}  // namespace eng
