/*
 * Copies a GameObject and its children into the current engine. CloneTree goes through the
 * hierarchy parent first, copying components and recording each old object with its new one in
 * map; Instantiate then passes the map to CloneContext::Finish, which re-points the noted Refs.
 * That waits for the whole tree, since a Ref may name an object cloned later than its holder.
 */
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace eng {

namespace {

GameObject* CloneTree(Engine& e, const GameObject* src, Transform* parent,
                      std::unordered_map<const Object*, Object*>& map, CloneContext& ctx) {
  GameObject* dst = e.CreateGameObject(src->name(), parent);
  map[src] = dst;
  dst->set_layer(src->layer());
  dst->set_tag(src->tag());
  if (!src->activeSelf()) dst->SetActive(false);
  const auto& comps = src->components();
  for (size_t i = 0; i < comps.size(); ++i) {
    const Component* c = comps[i].get();
    // Component 0 is the transform, which the copied children are parented to, so it is copied
    // even when its destruction is pending; other dying components are left out.
    if (c->IsDestroyPending() && i > 0) continue;
    ctx.Begin();
    std::unique_ptr<Component> copy = c->CloneComponent();
    ctx.Suspend();
    Component* raw = copy.get();
    if (i == 0) {
      std::unique_ptr<Transform> t(static_cast<Transform*>(copy.release()));
      dst->ReplaceTransform(std::move(t), false);
    } else {
      dst->AttachRaw(std::move(copy));
    }
    map[c] = raw;
  }
  for (Transform* child : src->transform()->children())
    CloneTree(e, child->gameObject(), dst->transform(), map, ctx);
  return dst;
}

}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  if (!original) {
    Log::Error("Instantiate: the object to copy is null");
    return nullptr;
  }
  Engine& e = Engine::Current();
  std::unordered_map<const Object*, Object*> map;
  CloneContext ctx;
  e.BeginBuild(e.buildTarget());
  GameObject* copy = CloneTree(e, original, nullptr, map, ctx);
  copy->set_name(original->name() + "(Clone)");
  ctx.Finish(map);
  if (parent) copy->transform()->SetParent(parent, worldPositionStays);
  e.EndBuild();
  return copy;
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Transform* parent) {
  // A null original goes straight to the other overload, which logs the error and returns null,
  // before any build is begun.
  if (!original) return Instantiate(original, parent);
  Engine& e = Engine::Current();
  e.BeginBuild(e.buildTarget());
  GameObject* copy = Instantiate(original, parent, false);
  if (copy) copy->transform()->set_position(position);
  e.EndBuild();
  return copy;
}

}  // namespace eng
