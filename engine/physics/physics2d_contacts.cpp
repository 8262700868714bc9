// Contact and trigger calls: Box2D's begin and end of contacts collected during a step as pairs
// and events, then dispatched after it to the handlers of both sides.
#include <algorithm>
#include <memory>

#include "engine/physics/box2d_bridge.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics2d_detail.h"

namespace eng {

using namespace b2bridge;
using physics_detail::CallKept;
using physics_detail::ColliderOf;
using physics_detail::Dying;

uint64_t Physics2D::unheard_ = 0;

void ICollisionHandler2D::OnCollisionStay2D(const Collision2D& /*collision*/) {
  if (!stay_unheard_) stay_unheard_ = true, ++Physics2D::unheard_;
}

void ITriggerHandler2D::OnTriggerStay2D(Collider2D* /*other*/) {
  if (!stay_unheard_) stay_unheard_ = true, ++Physics2D::unheard_;
}

// The object's handlers, looked for again only when its components changed or a handler was
// found to take no stay calls: contacts between objects without handlers cost no search.
const detail::HandlerCache& Physics2D::Handlers(const GameObject* go, detail::HandlerCache& h) {
  const uint64_t unheard = unheard_;
  const auto& comps = go->components();
  uint64_t last = comps.empty() ? 0 : comps.back()->GetInstanceID();
  if (h.count == comps.size() && h.last == last && h.unheardAt == unheard) return h;
  h.count = comps.size();
  h.last = last;
  h.unheardAt = unheard;
  h.collision = h.trigger = h.collisionStay = h.triggerStay = false;
  h.entries.clear();
  for (auto& c : comps) {
    auto* collision = dynamic_cast<ICollisionHandler2D*>(c.get());
    auto* trigger = dynamic_cast<ITriggerHandler2D*>(c.get());
    if (!collision && !trigger) continue;
    h.entries.push_back({c.get(), collision, trigger});
    h.collision = h.collision || collision;
    h.trigger = h.trigger || trigger;
    h.collisionStay = h.collisionStay || (collision && !collision->stay_unheard_);
    h.triggerStay = h.triggerStay || (trigger && !trigger->stay_unheard_);
  }
  return h;
}

// ---- Box2D callbacks ----

void Physics2D::BeginContact(b2Contact* contact) {
  b2Fixture *fa = contact->GetFixtureA(), *fb = contact->GetFixtureB();
  Collider2D *ca = ColliderOf(fa), *cb = ColliderOf(fb);
  if (!ca || !cb) return;
  if (ca->GetInstanceID() > cb->GetInstanceID()) {
    std::swap(ca, cb);
    std::swap(fa, fb);
  }
  PairKey key{ca->GetInstanceID(), cb->GetInstanceID()};
  bool trigger = fa->IsSensor() || fb->IsSensor();
  Vector2 va = V2(fa->GetBody()->GetLinearVelocity()), vb = V2(fb->GetBody()->GetLinearVelocity());
  auto it = pairs_.find(key);
  bool begins = it == pairs_.end();
  if (begins && !spare_.empty()) {
    PairMap::node_type node = std::move(spare_.back());
    spare_.pop_back();
    node.key() = key;
    std::vector<b2Contact*> kept = std::move(node.mapped()->contacts);
    *node.mapped() = Pair{};
    node.mapped()->contacts = std::move(kept);
    it = pairs_.insert(std::move(node)).position;
  } else if (begins) {
    it = pairs_.emplace(key, std::make_shared<Pair>()).first;
  } else if (it->second->contacts.empty() && it->second->trigger != trigger) {
    // Rebuilt as (or from) a trigger: the old kind of contact ends, the new one begins.
    events_.push_back({Event::Exit, it->second, va, vb});
    it->second = std::make_shared<Pair>();
    begins = true;
  }
  Pair& p = *it->second;
  if (begins) {
    p.key = key;
    p.a = ca;
    p.b = cb;
    p.trigger = trigger;
    p.began = step_;
    events_.push_back({Event::Enter, it->second, va, vb});
  }
  p.contacts.push_back(contact);
}

void Physics2D::EndContact(b2Contact* contact) {
  Collider2D *ca = ColliderOf(contact->GetFixtureA()), *cb = ColliderOf(contact->GetFixtureB());
  if (!ca || !cb) return;
  auto it = pairs_.find({std::min(ca->GetInstanceID(), cb->GetInstanceID()),
                         std::max(ca->GetInstanceID(), cb->GetInstanceID())});
  if (it == pairs_.end()) return;
  std::erase(it->second->contacts, contact);
  if (!it->second->contacts.empty()) return;
  events_.push_back({Event::Exit, it->second, {}, {}});
  ErasePair(it);
}

Physics2D::PairMap::iterator Physics2D::ErasePair(PairMap::iterator it) {
  auto next = std::next(it);
  ended_.push_back(pairs_.extract(it));
  return next;
}

// Ended pairs that nothing holds any more are ready to begin again.
void Physics2D::RecyclePairs() {
  size_t held = 0;
  for (size_t i = 0; i < ended_.size(); ++i) {
    if (ended_[i].mapped().use_count() == 1)
      spare_.push_back(std::move(ended_[i]));
    else if (i != held)
      ended_[held++] = std::move(ended_[i]);
    else
      ++held;
  }
  ended_.erase(ended_.begin() + static_cast<std::ptrdiff_t>(held), ended_.end());
}

bool Physics2D::ShouldCollide(const Collider2D* a, const Collider2D* b) const {
  int la = a->rt_.v.layer, lb = b->rt_.v.layer;
  return !LayerMask::Bit(la) || !LayerMask::Contains(ignore_[la], lb);
}

// ---- contact calls ----

// The object that hears about a collider's contacts: its own [0], then its body's [1] when that
// is elsewhere; null when that object has no handler of the kind.
GameObject* Physics2D::Receiver(Collider2D* c, int k, bool trigger, bool stay) {
  if (!c) return nullptr;
  GameObject* go = c->gameObject();
  if (k == 1) {
    Rigidbody2D* rb = c->attachedRigidbody();
    if (!rb || rb->gameObject() == go) return nullptr;
    go = rb->gameObject();
  }
  const detail::HandlerCache& h = Handlers(go, c->rt_.v.handlers[k]);
  bool heard =
      trigger ? (stay ? h.triggerStay : h.trigger) : (stay ? h.collisionStay : h.collision);
  return heard ? go : nullptr;
}

b2Body* Physics2D::BodyOf(const Collider2D* c) {
  return c->rt_.v.rigidbody ? c->rt_.v.rigidbody->body_.v : c->rt_.v.ownBody;
}

// Fills a kept Collision2D, so a call reuses its storage (the contact points, the tag).
void Physics2D::MakeCollision(Collision2D& col, const Pair& p, int side, Call call,
                              const Event* ev) {
  Collider2D* self = (side ? p.b : p.a).get();
  Collider2D* other = (side ? p.a : p.b).get();
  col.contacts.clear();
  col.collider = other;
  col.otherCollider = self;
  col.rigidbody = other->attachedRigidbody();
  col.gameObject = other->gameObject();
  col.transform = other->transform();
  col.layer = col.gameObject->layer();
  col.tag = col.gameObject->tag();
  if (call == Call::Enter && ev) {
    col.relativeVelocity = side ? ev->va - ev->vb : ev->vb - ev->va;
  } else {
    b2Body *bs = BodyOf(self), *bo = BodyOf(other);
    col.relativeVelocity = (bo ? V2(bo->GetLinearVelocity()) : Vector2{}) -
                           (bs ? V2(bs->GetLinearVelocity()) : Vector2{});
  }
  if (call == Call::Exit) return;
  for (b2Contact* k : p.contacts) {
    b2WorldManifold wm;
    k->GetWorldManifold(&wm);
    // Box2D's normal points from fixture A to B; the receiver wants it pointing at itself.
    Vector2 n = V2(wm.normal);
    if (ColliderOf(k->GetFixtureA()) == self) n = -n;
    for (int32 i = 0; i < k->GetManifold()->pointCount; ++i)
      col.contacts.push_back({V2(wm.points[i]), n, wm.separations[i]});
  }
}

void Physics2D::Dispatch() {
  dispatching_ = true;
  if (stale_pairs_) {
    // Pairs whose shapes were rebuilt and no longer touch.
    stale_pairs_ = false;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
      if (!it->second->contacts.empty()) {
        ++it;
        continue;
      }
      events_.push_back({Event::Exit, it->second, {}, {}});
      it = ErasePair(it);
    }
  }
  DrainEvents();
  // Stay calls, in pair order; a world with no handler taking them skips the walk.
  if (AnyListener()) {
    stay_.clear();
    for (auto& [k, p] : pairs_) {
      if (p->began == step_ || p->contacts.empty() || !Heard(*p)) continue;
      // No stay calls while both bodies sleep.
      b2Contact* c = p->contacts.front();
      if (c->GetFixtureA()->GetBody()->IsAwake() || c->GetFixtureB()->GetBody()->IsAwake())
        stay_.push_back(p);
    }
    for (size_t i = 0; i < stay_.size(); ++i) {
      PairPtr p = stay_[i];
      if (Heard(*p) && !p->contacts.empty()) Deliver(p, Call::Stay, nullptr);
    }
    stay_.clear();
  }
  DrainEvents();
  events_.clear();
  event_cursor_ = 0;
  dispatching_ = false;
  RecyclePairs();
}

uint64_t Physics2D::ListenerVersion() const {
  return engine_.componentsVersion() + builds_ + unheard_;
}

bool Physics2D::Heard(Pair& p) {
  const uint64_t v = ListenerVersion();
  if (p.heardAt != v) {
    p.heardAt = v;
    p.heard = false;
    for (int k = 0; k < 2 && !p.heard; ++k)
      p.heard = Receiver(p.a.get(), k, p.trigger, true) || Receiver(p.b.get(), k, p.trigger, true);
  }
  return p.heard;
}

bool Physics2D::AnyListener() {
  const uint64_t v = ListenerVersion();
  if (any_listener_at_ == v) return any_listener_;
  any_listener_at_ = v;
  any_listener_ = false;
  for (Collider2D* c : colliders_)
    for (int k = 0; k < 2 && !any_listener_; ++k)
      any_listener_ = Receiver(c, k, false, true) || Receiver(c, k, true, true);
  return any_listener_;
}

void Physics2D::DrainEvents() {
  while (event_cursor_ < events_.size()) {
    Event e = events_[event_cursor_++];
    if (e.kind != Event::None)
      Deliver(e.pair, e.kind == Event::Enter ? Call::Enter : Call::Exit, &e);
  }
}

// The contacts of a collider that leaves end now, while both sides can still be looked at.
void Physics2D::EndPairsOf(Collider2D* c) {
  uint64_t id = c->GetInstanceID();
  std::vector<Event> exits;
  for (size_t i = event_cursor_; i < events_.size(); ++i) {
    Event& e = events_[i];
    if (e.kind == Event::None || (e.pair->key.a != id && e.pair->key.b != id)) continue;
    if (e.kind == Event::Exit) exits.push_back(e);
    e.pair->cut = true;
    e.kind = Event::None;
  }
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->first.a != id && it->first.b != id) {
      ++it;
      continue;
    }
    it->second->cut = true;
    exits.push_back({Event::Exit, it->second, {}, {}});
    it = ErasePair(it);
  }
  for (Event& e : exits) Deliver(e.pair, Call::Exit, &e);
}

void Physics2D::Deliver(const PairPtr& pair, Call call, const Event* ev) {
  PairPtr p = pair;  // handlers may drop the pair from the map
  // A handler's call can deliver again (a collider it disables ends its contacts): one kept
  // Collision2D per depth.
  const size_t depth = deliver_depth_++;
  struct Leave {
    size_t& d;
    ~Leave() { --d; }
  } leave{deliver_depth_};
  if (collisions_.size() <= depth) collisions_.push_back(std::make_unique<Collision2D>());
  Collision2D& col = *collisions_[depth];
  auto alive = [&] {
    return p->a && p->b &&
           (call == Call::Exit || (!p->cut && !Dying(p->a.get()) && !Dying(p->b.get())));
  };
  for (int side = 0; side < 2; ++side) {
    if (!alive()) return;
    // Stay and exit calls only reach a side that had the enter call.
    if (call == Call::Enter)
      p->told[side] = true;
    else if (!p->told[side])
      continue;
    if (call == Call::Exit) p->told[side] = false;
    const Ref<Collider2D>& self = side ? p->b : p->a;
    const Ref<Collider2D>& other = side ? p->a : p->b;
    bool made = false;
    for (int k = 0; k < 2; ++k) {
      if (!alive()) return;
      if (!Receiver(self.get(), k, p->trigger, call == Call::Stay)) continue;
      const detail::HandlerCache& kept = self->rt_.v.handlers[k];
      using Entry = detail::HandlerCache::Entry;
      if (p->trigger) {
        CallKept<ITriggerHandler2D>(kept, &Entry::trigger, alive, [&](ITriggerHandler2D& h) {
          if (call == Call::Stay && h.stay_unheard_) return;
          Collider2D* o = other.get();
          switch (call) {
            case Call::Enter:
              Guarded("OnTriggerEnter2D", [&] { h.OnTriggerEnter2D(o); });
              break;
            case Call::Stay:
              Guarded("OnTriggerStay2D", [&] { h.OnTriggerStay2D(o); });
              break;
            case Call::Exit:
              Guarded("OnTriggerExit2D", [&] { h.OnTriggerExit2D(o); });
              break;
          }
        });
      } else {
        CallKept<ICollisionHandler2D>(kept, &Entry::collision, alive, [&](ICollisionHandler2D& h) {
          if (call == Call::Stay && h.stay_unheard_) return;
          if (!made) MakeCollision(col, *p, side, call, ev);
          made = true;
          const Collision2D& c = col;
          switch (call) {
            case Call::Enter:
              Guarded("OnCollisionEnter2D", [&] { h.OnCollisionEnter2D(c); });
              break;
            case Call::Stay:
              Guarded("OnCollisionStay2D", [&] { h.OnCollisionStay2D(c); });
              break;
            case Call::Exit:
              Guarded("OnCollisionExit2D", [&] { h.OnCollisionExit2D(c); });
              break;
          }
        });
      }
    }
  }
}

}  // namespace eng
