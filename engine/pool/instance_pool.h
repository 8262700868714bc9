#pragma once
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"

namespace eng {

// Implemented by components that want to hear when their pooled object is handed out or put back.
class IPoolListener {
 public:
  virtual ~IPoolListener() = default;
  virtual void OnSpawned() {}
  virtual void OnDespawned() {}
};

// Reuses copies of templates. Idle copies wait, inactive, under a kept-alive `[Pool]` object, so
// they survive scene loads. A copy destroyed by its user is forgotten and never handed out again.
class InstancePool : public Module {
 public:
  static InstancePool& Instance() { return Engine::Current().GetModule<InstancePool>(); }

  // An idle copy of `templ`, or a new one. It is parented and placed before it turns active:
  // with `worldPositionStays` `position` is a world position, otherwise local to `parent`.
  // Listeners in the copy (inactive children included) then hear OnSpawned. While a scene is
  // being built a new copy is always made; its hooks run with the scene's, after OnSpawned.
  GameObject* Spawn(const GameObject* templ, Vector3 position, Transform* parent = nullptr,
                    bool worldPositionStays = true);
  // Listeners hear OnDespawned, then the copy turns inactive and moves under `[Pool]`.
  // False (warning) for objects this pool did not hand out or that are already idle.
  bool Despawn(GameObject* go);
  // Despawns it in this frame's end-of-frame phase, when a destroyed object would go: it is
  // still drawn in this frame. Nothing happens if it is idle or destroyed by then.
  void DespawnAtEndOfFrame(GameObject* go);
  bool IsSpawned(const GameObject* go) const;
  void DespawnAll();

  int CountSpawned() const;
  int CountIdle(const GameObject* templ) const;

  void OnObjectDestroyed(Object* o) override;
  void OnPhase(Phase phase) override;

 private:
  struct Entry {
    const GameObject* templ;
    Ref<GameObject> ref;
    bool spawned;
  };
  Transform* Holder();
  static void Place(GameObject* go, Vector3 position, Transform* parent, bool worldPositionStays);
  void Notify(GameObject* go, bool spawned);

  std::unordered_map<const Object*, Entry> entries_;
  std::unordered_map<const Object*, std::vector<GameObject*>> idle_;  // by template
  std::vector<GameObject*> spawned_order_;  // DespawnAll goes in spawn order
  std::vector<Ref<GameObject>> end_of_frame_;
  std::vector<Ref<GameObject>> end_of_frame_run_;
  std::vector<Ref<IPoolListener>> notify_listeners_;
  Ref<GameObject> holder_;
};

}  // namespace eng
