#pragma once
// What the physics sources share: fixture lookups, the rules for who hears a call, and the
// Box2D callback object. For engine/physics only.
#include <box2d/box2d.h>

#include <array>
#include <vector>

#include "engine/physics/physics2d.h"

namespace eng::physics_detail {

inline Collider2D* ColliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

inline bool PendingChain(const GameObject* go) {
  for (const Transform* t = go->transform(); t; t = t->parent())
    if (t->gameObject()->IsDestroyPending()) return true;
  return false;
}

// Worked out under `stamp` (Transform::Stamp()): good until the chain next moves.
inline detail::Seen SeenNow(const Transform* t, uint64_t stamp) {
  detail::Seen s{stamp, false};
  for (; t && !s.underRect; t = t->parent()) s.underRect = t->isRect();
  return s;
}

// Being destroyed: calls about it stop now, though its body lives until the end of the frame.
inline bool Dying(const Collider2D* c) {
  return c->IsDestroyPending() || PendingChain(c->gameObject());
}

// Handlers run on live components of active objects, enabled or not.
inline bool Receives(const Component* c) {
  GameObject* go = c->gameObject();
  return !c->IsDestroyPending() && go && go->activeInHierarchy() && !PendingChain(go);
}

// Calls the handlers of kind I that `gather` offers (each as add(component, handler)), as they
// were before the first call (a call may add or remove some). A few fit on the stack, so a call
// allocates nothing.
template <typename I, typename Gather, typename Alive, typename F>
void CallGathered(Gather&& gather, Alive&& alive, F&& call) {
  constexpr size_t kOnStack = 8;
  struct Held {
    Ref<Component> component;
    I* handler = nullptr;
  };
  std::array<Held, kOnStack> first;
  std::vector<Held> more;
  size_t n = 0;
  gather([&](Component* c, I* handler) {
    if (n < kOnStack)
      first[n] = {c, handler};
    else
      more.push_back({c, handler});
    ++n;
  });
  for (size_t i = 0; i < n; ++i) {
    const Held& held = i < kOnStack ? first[i] : more[i - kOnStack];
    Component* c = held.component.get();
    if (!c || !alive() || !Receives(c)) continue;
    call(*held.handler);
  }
}

// Calls every handler of kind I on the object, as the object's components were when it began.
template <typename I, typename Alive, typename F>
void CallHandlers(GameObject* go, Alive&& alive, F&& call) {
  CallGathered<I>(
      [go](auto&& add) {
        for (auto& c : go->components())
          if (auto* h = dynamic_cast<I*>(c.get())) add(c.get(), h);
      },
      alive, call);
}

// The same over the contact handlers an object was last seen with (fresh from Receiver), `kind`
// picking an entry's handler of the interface wanted.
template <typename I, typename Alive, typename F>
void CallKept(const detail::HandlerCache& h, I* detail::HandlerCache::Entry::*kind, Alive&& alive,
              F&& call) {
  CallGathered<I>(
      [&h, kind](auto&& add) {
        for (const detail::HandlerCache::Entry& e : h.entries)
          if (I* handler = e.*kind) add(e.component.get(), handler);
      },
      alive, call);
}

}  // namespace eng::physics_detail

namespace eng {

// Box2D's contact calls and pair filter, passed on to the module.
class Physics2D::Listener : public b2ContactListener, public b2ContactFilter {
 public:
  explicit Listener(Physics2D* p) : p_(p) {}
  void BeginContact(b2Contact* c) override { p_->BeginContact(c); }
  void EndContact(b2Contact* c) override { p_->EndContact(c); }
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    Collider2D *ca = physics_detail::ColliderOf(a), *cb = physics_detail::ColliderOf(b);
    return ca && cb && p_->ShouldCollide(ca, cb);
  }

 private:
  Physics2D* p_;
};

}  // namespace eng
