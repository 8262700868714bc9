#include "engine/physics/physics2d.h"

#include <algorithm>
#include <optional>

#include "engine/input/input.h"
#include "engine/physics/box2d_bridge.h"
#include "engine/render/camera.h"

namespace eng {

using namespace b2bridge;

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr int kIgnoreRaycastLayer = 2;

Collider2D* ColliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

detail::Pose2D WorldPose(const Transform* t) {
  if (!t->parent()) {  // most bodies: the local values are the world's
    Vector3 p = t->localPosition();
    return {p.x, p.y, t->localEulerAngles().z};
  }
  Vector3 p = t->position();
  return {p.x, p.y, t->eulerAngles().z};
}

bool PendingChain(const GameObject* go) {
  for (const Transform* t = go->transform(); t; t = t->parent())
    if (t->gameObject()->IsDestroyPending()) return true;
  return false;
}

// Being destroyed: calls about it stop now, though its body lives until the end of the frame.
bool Dying(const Collider2D* c) { return c->IsDestroyPending() || PendingChain(c->gameObject()); }

// Handlers run on live components of active objects, enabled or not.
bool Receives(const Component* c) {
  GameObject* go = c->gameObject();
  return !c->IsDestroyPending() && go && go->activeInHierarchy() && !PendingChain(go);
}

template <typename I, typename Alive, typename F>
void CallHandlers(GameObject* go, Alive&& alive, F&& call) {
  std::vector<Ref<Component>> handlers;
  for (auto& c : go->components())
    if (dynamic_cast<I*>(c.get())) handlers.emplace_back(c.get());
  for (auto& r : handlers) {
    Component* c = r.get();
    if (!c || !alive() || !Receives(c)) continue;
    call(*dynamic_cast<I*>(c));
  }
}

// Cheap pre-check so contacts between objects without handlers cost no handler search.
bool HasHandlers(const GameObject* go, detail::HandlerCache& h, bool trigger) {
  const auto& comps = go->components();
  uint64_t last = comps.empty() ? 0 : comps.back()->GetInstanceID();
  if (h.count != comps.size() || h.last != last) {
    h = {comps.size(), last, false, false};
    for (auto& c : comps) {
      h.collision = h.collision || dynamic_cast<ICollisionHandler2D*>(c.get());
      h.trigger = h.trigger || dynamic_cast<ITriggerHandler2D*>(c.get());
    }
  }
  return trigger ? h.trigger : h.collision;
}

// Local affine of a transform, as the scene graph composes it.
Affine2 LocalAffine(const Transform* t) {
  Vector3 e = t->localEulerAngles(), s = t->localScale(), p = t->localPosition();
  float sx = e.y == 0 ? s.x : s.x * std::cos(e.y * kDeg2Rad);
  float sy = e.x == 0 ? s.y : s.y * std::cos(e.x * kDeg2Rad);
  return Affine2::TRS({p.x, p.y}, e.z, {sx, sy});
}

// Maps collider space into the frame of the body on bodyT: the body's scale, then the local
// transforms between the two. Built from local values only, so it holds still while bodies move.
Affine2 ShapeKey(const Collider2D* c, const Transform* bodyT) {
  if (c->transform() == bodyT && !bodyT->parent()) {  // most colliders: on a root body's object
    Vector3 s = bodyT->localScale();
    return {s.x, 0, 0, s.y, 0, 0};
  }
  Affine2 chain;
  for (const Transform* t = c->transform(); t && t != bodyT; t = t->parent())
    chain = LocalAffine(t) * chain;
  Vector3 s = bodyT->lossyScale();
  return Affine2{s.x, 0, 0, s.y, 0, 0} * chain;
}

bool Same(const Affine2& m, const Affine2& n) {
  return m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d && m.tx == n.tx && m.ty == n.ty;
}

// Polygon points Box2D accepts: welded like Box2D does, at least 3, with some area.
bool CleanPolygon(std::vector<Vector2>& pts) {
  std::vector<Vector2> out;
  for (Vector2 p : pts) {
    bool near = std::any_of(out.begin(), out.end(), [&](Vector2 q) {
      return (p - q).SqrMagnitude() < b2_linearSlop * b2_linearSlop;
    });
    if (!near) out.push_back(p);
  }
  if (out.size() < 3 || out.size() > b2_maxPolygonVertices) return false;
  float area = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    Vector2 p = out[i], q = out[(i + 1) % out.size()];
    area += p.x * q.y - p.y * q.x;
  }
  pts = std::move(out);
  return std::fabs(area) * 0.5f > 1e-4f;
}

}  // namespace

// ---- Box2D callbacks ----

class Physics2D::Listener : public b2ContactListener, public b2ContactFilter {
 public:
  explicit Listener(Physics2D* p) : p_(p) {}
  void BeginContact(b2Contact* c) override { p_->BeginContact(c); }
  void EndContact(b2Contact* c) override { p_->EndContact(c); }
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    Collider2D *ca = ColliderOf(a), *cb = ColliderOf(b);
    return ca && cb && p_->ShouldCollide(ca, cb);
  }

 private:
  Physics2D* p_;
};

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
  PairPtr& p = pairs_[key];
  if (p && p->contacts.empty() && p->trigger != trigger) {
    // Rebuilt as (or from) a trigger: the old kind of contact ends, the new one begins.
    events_.push_back({Event::Exit, p, va, vb});
    p = nullptr;
  }
  if (!p) {
    p = std::make_shared<Pair>();
    p->key = key;
    p->a = ca;
    p->b = cb;
    p->trigger = trigger;
    p->began = step_;
    events_.push_back({Event::Enter, p, va, vb});
  }
  p->contacts.push_back(contact);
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
  pairs_.erase(it);
}

bool Physics2D::ShouldCollide(const Collider2D* a, const Collider2D* b) const {
  int la = a->rt_.v.layer, lb = b->rt_.v.layer;
  return !LayerMask::Bit(la) || !LayerMask::Contains(ignore_[la], lb);
}

// ---- module ----

Physics2D::Physics2D()
    : world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))),
      listener_(std::make_unique<Listener>(this)),
      engine_(Engine::Current()) {
  world_->SetContactListener(listener_.get());
  world_->SetContactFilter(listener_.get());
}

Physics2D::~Physics2D() {
  // Objects normally go first; anything left forgets its Box2D handles.
  for (Rigidbody2D* rb : bodies_) rb->body_.v = nullptr, rb->registered_.v = false;
  for (Collider2D* c : colliders_) c->rt_.v = {};
  pairs_.clear();
  world_.reset();
}

Physics2D& Physics2D::Get() { return Engine::Current().GetModule<Physics2D>(); }

Vector2 Physics2D::gravity() { return V2(Get().world_->GetGravity()); }
void Physics2D::set_gravity(Vector2 g) { Get().world_->SetGravity(B2(g)); }
bool Physics2D::queriesHitTriggers() { return Get().queries_hit_triggers_; }
void Physics2D::set_queriesHitTriggers(bool hit) { Get().queries_hit_triggers_ = hit; }
void Physics2D::SetPointerBlocker(std::function<bool()> b) {
  Get().pointer_blocker_ = std::move(b);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!LayerMask::Bit(a) || !LayerMask::Bit(b)) {
    Log::Error("IgnoreLayerCollision: layers must be 0..31 (got {} and {})", a, b);
    return;
  }
  Physics2D& p = Get();
  auto set = [&](int row, int col) {
    p.ignore_[row] =
        ignore ? p.ignore_[row] | LayerMask::Bit(col) : p.ignore_[row] & ~LayerMask::Bit(col);
  };
  set(a, b);
  set(b, a);
  p.Refilter();
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
  return LayerMask::Bit(a) && LayerMask::Contains(Get().ignore_[a], b);
}

void Physics2D::Refilter() {
  for (Collider2D* c : colliders_)
    for (b2Fixture* f : c->rt_.v.fixtures) f->Refilter();
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t m = 0;
  for (std::string_view n : names) m |= Bit(NameToLayer(n));
  return m;
}
int LayerMask::NameToLayer(std::string_view n) { return Engine::Current().NameToLayer(n); }
std::string LayerMask::LayerToName(int l) { return Engine::Current().LayerToName(l); }

// ---- registration ----

void Physics2D::Register(Collider2D* c) {
  colliders_.push_back(c);
  c->rt_.v.registered = true;
  c->rt_.v.dirty = true;
  colliders_dirty_ = true;
}

void Physics2D::Unregister(Collider2D* c) {
  Release(c);
  std::erase(colliders_, c);
  c->rt_.v.registered = false;
  c->rt_.v.dirty = false;
  if (pressed_ == c) pressed_ = nullptr;
  EndPairsOf(c);
}

void Physics2D::Register(Rigidbody2D* rb) {
  bodies_.push_back(rb);
  rb->registered_.v = true;
  bodies_pending_ = true;
}

void Physics2D::Unregister(Rigidbody2D* rb) {
  std::erase(bodies_, rb);
  rb->registered_.v = false;
  b2Body* b = rb->body_.v;
  if (!b) return;
  rb->velocity_ = V2(b->GetLinearVelocity());
  rb->angular_velocity_ = b->GetAngularVelocity() * kRad2Deg;
  for (Collider2D* c : colliders_) {
    if (c->rt_.v.rigidbody != rb) continue;
    Release(c);
    c->rt_.v.dirty = colliders_dirty_ = true;
  }
  dead_bodies_.push_back(b);
  rb->body_.v = nullptr;
  attach_check_ = true;
}

void Collider2D::OnEnable() { Physics2D::Get().Register(this); }
void Collider2D::OnDisable() {
  if (auto* p = Engine::Current().FindModule<Physics2D>()) p->Unregister(this);
}
void Collider2D::MarkDirty() {
  if (!rt_.v.registered) return;
  rt_.v.dirty = true;
  Physics2D::Get().colliders_dirty_ = true;
}
void Rigidbody2D::OnEnable() { Physics2D::Get().Register(this); }
void Rigidbody2D::OnDisable() {
  if (auto* p = Engine::Current().FindModule<Physics2D>()) p->Unregister(this);
}
void BuoyancyEffector2D::OnEnable() { Physics2D::Get().Register(this); }
void BuoyancyEffector2D::OnDisable() {
  if (auto* p = Engine::Current().FindModule<Physics2D>()) p->Unregister(this);
}

// ---- building ----

Rigidbody2D* Physics2D::ResolveBody(const Collider2D* c) const {
  for (Transform* t = c->transform(); t; t = t->parent())
    if (auto* rb = t->gameObject()->GetComponent<Rigidbody2D>(); rb && rb->registered_.v) return rb;
  return nullptr;
}

void Physics2D::CreateBody(Rigidbody2D* rb) {
  detail::Pose2D pose = WorldPose(rb->transform());
  b2BodyDef d;
  d.type = ToB2(rb->type_);
  d.position = {pose.x, pose.y};
  d.angle = pose.angle * kDeg2Rad;
  if (d.type != b2_staticBody) {
    d.linearVelocity = B2(rb->velocity_);
    d.angularVelocity = rb->angular_velocity_ * kDeg2Rad;
  }
  d.gravityScale = rb->gravity_scale_;
  d.fixedRotation = HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezeRotation);
  d.enabled = rb->simulated_;
  rb->body_.v = world_->CreateBody(&d);
  rb->pose_.v = pose;
  rb->body_pose_.v = {d.position.x, d.position.y, d.angle};
  attach_check_ = true;
}

// Drops the collider's fixtures (destroyed at the next safe point). Its contact pairs stay, with
// no contacts, until the next step shows whether the rebuilt shape still touches.
void Physics2D::Release(Collider2D* c) {
  auto& rt = c->rt_.v;
  for (b2Fixture* f : rt.fixtures) {
    f->GetUserData().pointer = 0;
    if (!rt.ownBody) dead_fixtures_.push_back(f);
  }
  if (rt.ownBody) dead_bodies_.push_back(rt.ownBody);
  bool hadShapes = !rt.fixtures.empty();
  rt.fixtures.clear();
  rt.ownBody = nullptr;
  rt.rigidbody = nullptr;
  if (!hadShapes) return;
  uint64_t id = c->GetInstanceID();
  for (auto& [k, p] : pairs_)
    if (k.a == id || k.b == id) {
      p->contacts.clear();
      stale_pairs_ = true;
    }
}

void Physics2D::Build(Collider2D* c) {
  auto& rt = c->rt_.v;
  rt.dirty = false;
  ++builds_;  // its body, and so who hears its contacts, may have changed
  Release(c);
  Rigidbody2D* rb = ResolveBody(c);
  Transform* bodyT = rb ? rb->transform() : c->transform();
  b2Body* body;
  if (rb) {
    if (!rb->body_.v) CreateBody(rb);
    body = rb->body_.v;
  } else {
    rt.pose = WorldPose(bodyT);
    b2BodyDef d;
    d.position = {rt.pose.x, rt.pose.y};
    d.angle = rt.pose.angle * kDeg2Rad;
    body = rt.ownBody = world_->CreateBody(&d);
  }
  rt.rigidbody = rb;
  rt.shapeKey = ShapeKey(c, bodyT);
  rt.layer = c->gameObject()->layer();
  std::vector<ColliderShape> shapes;
  c->BuildShapes(rt.shapeKey, shapes);
  b2FixtureDef fd;
  fd.density = 1;
  fd.friction = 0.4f;
  fd.restitution = 0;
  fd.isSensor = c->isTrigger();
  fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
  for (ColliderShape& s : shapes) {
    b2CircleShape circle;
    b2PolygonShape poly;
    if (s.kind == ColliderShape::Circle) {
      if (!(s.radius > 0)) continue;
      circle.m_p = B2(s.center);
      circle.m_radius = s.radius;
      fd.shape = &circle;
    } else if (s.kind == ColliderShape::Polygon) {
      if (!CleanPolygon(s.points)) {
        Log::Warning("{} on '{}': shape too small or malformed, skipped", c->TypeName(),
                     c->gameObject()->name());
        continue;
      }
      std::vector<b2Vec2> v;
      for (Vector2 p : s.points) v.push_back(B2(p));
      poly.Set(v.data(), static_cast<int32>(v.size()));
      fd.shape = &poly;
    } else {
      // Two-sided segments: Box2D chains only collide from one side.
      for (size_t i = 0; i + 1 < s.points.size(); ++i) {
        b2Vec2 v1 = B2(s.points[i]), v2 = B2(s.points[i + 1]);
        if (b2DistanceSquared(v1, v2) <= b2_linearSlop * b2_linearSlop) continue;
        b2EdgeShape edge;
        edge.SetTwoSided(v1, v2);
        fd.shape = &edge;
        rt.fixtures.push_back(body->CreateFixture(&fd));
      }
      continue;
    }
    rt.fixtures.push_back(body->CreateFixture(&fd));
  }
  if (rb) rb->ApplyMass();
}

void Physics2D::Flush() {
  if (world_->IsLocked()) return;
  if (bodies_pending_) {
    bodies_pending_ = false;
    for (Rigidbody2D* rb : bodies_)
      if (!rb->body_.v) CreateBody(rb);
  }
  if (attach_check_) {
    attach_check_ = false;
    for (Collider2D* c : colliders_)
      if (!c->rt_.v.dirty && ResolveBody(c) != c->rt_.v.rigidbody)
        c->rt_.v.dirty = colliders_dirty_ = true;
  }
  if (colliders_dirty_) {
    colliders_dirty_ = false;
    for (size_t i = 0; i < colliders_.size(); ++i)
      if (colliders_[i]->rt_.v.dirty) Build(colliders_[i]);
  }
  // Box2D objects go only outside contact calls, so nothing a call holds goes stale under it.
  if (dispatching_ || (dead_fixtures_.empty() && dead_bodies_.empty())) return;
  for (b2Fixture* f : dead_fixtures_) f->GetBody()->DestroyFixture(f);
  for (b2Body* b : dead_bodies_) world_->DestroyBody(b);
  bool lostFixtures = !dead_fixtures_.empty();
  dead_fixtures_.clear();
  dead_bodies_.clear();
  if (lostFixtures)
    for (Rigidbody2D* rb : bodies_) rb->ApplyMass();
}

void Physics2D::SyncFromTransforms() {
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_.v;
    if (!b) continue;
    detail::Pose2D p = WorldPose(rb->transform());
    if (p == rb->pose_.v) continue;
    b->SetTransform({p.x, p.y}, p.angle * kDeg2Rad);
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
    rb->pose_.v = p;
    rb->body_pose_.v = {p.x, p.y, b->GetAngle()};
  }
  for (Collider2D* c : colliders_) {
    auto& rt = c->rt_.v;
    if (rt.dirty) continue;
    if (rt.ownBody) {
      detail::Pose2D p = WorldPose(c->transform());
      if (!(p == rt.pose)) {
        rt.ownBody->SetTransform({p.x, p.y}, p.angle * kDeg2Rad);
        rt.pose = p;
      }
    }
    const Transform* bodyT = rt.rigidbody ? rt.rigidbody->transform() : c->transform();
    if (!Same(ShapeKey(c, bodyT), rt.shapeKey)) rt.dirty = colliders_dirty_ = true;
    if (int layer = c->gameObject()->layer(); layer != rt.layer) {
      rt.layer = layer;
      for (b2Fixture* f : rt.fixtures) f->Refilter();
    }
  }
}

void Physics2D::Prepare() {
  Flush();
  SyncFromTransforms();
  if (colliders_dirty_) Flush();
}

// ---- stepping ----

void Physics2D::OnPhase(Phase phase) {
  if (phase == Phase::Update) {
    UpdatePointer();
    return;
  }
  if (phase != Phase::Physics) return;
  float dt = Engine::Current().time().fixedDeltaTime;
  ++step_;
  Prepare();
  PreStep(dt);
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  PostStep();
  Dispatch();
  Flush();
}

void Physics2D::PreStep(float dt) {
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_.v;
    auto& target = rb->move_target_.v;
    if (!b || !b->IsEnabled() || b->GetType() == b2_staticBody) {
      target.reset();
      continue;
    }
    b2Vec2 v = b->GetLinearVelocity();
    if (target) {
      b2Vec2 delta = B2(*target) - b->GetPosition();
      if (delta.Length() > 0.9f * b2_maxTranslation) {
        // Box2D caps a step's travel: a move that far is a jump.
        b->SetTransform(B2(*target), b->GetAngle());
      } else {
        moved_.push_back({rb, V2(v)});
        b->SetLinearVelocity((1 / dt) * delta);
      }
      b->SetAwake(true);
      target.reset();
    }
    bool fx = HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionX);
    bool fy = HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionY);
    if (fx || fy) {
      held_.push_back({rb, V2(b->GetPosition())});
      v = b->GetLinearVelocity();
      b->SetLinearVelocity({fx ? 0 : v.x, fy ? 0 : v.y});
    }
  }
  for (BuoyancyEffector2D* e : effectors_) ApplyBuoyancy(e);
}

void Physics2D::PostStep() {
  for (auto& [rb, held] : held_) {
    b2Body* b = rb->body_.v;
    b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
    if (HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionX)) p.x = held.x, v.x = 0;
    if (HasFlag(rb->constraints_, RigidbodyConstraints2D::FreezePositionY)) p.y = held.y, v.y = 0;
    if (p != b->GetPosition()) b->SetTransform(p, b->GetAngle());
    b->SetLinearVelocity(v);
  }
  for (auto& [rb, v] : moved_) rb->body_.v->SetLinearVelocity(B2(v));
  held_.clear();
  moved_.clear();
  // Write simulated poses back; bodies that did not move are skipped.
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_.v;
    if (!b || b->GetType() == b2_staticBody) continue;
    detail::Pose2D bp{b->GetPosition().x, b->GetPosition().y, b->GetAngle()};
    if (bp == rb->body_pose_.v) continue;
    rb->body_pose_.v = bp;
    Transform* t = rb->transform();
    if (!t->parent()) {  // most bodies: straight into the local values
      t->set_localPosition({bp.x, bp.y, t->localPosition().z});
      Vector3 e = t->localEulerAngles();
      e.z = bp.angle * kRad2Deg;
      t->set_localEulerAngles(e);
    } else {
      t->set_position({bp.x, bp.y, t->position().z});
      Vector3 e = t->eulerAngles();
      e.z = bp.angle * kRad2Deg;
      t->set_eulerAngles(e);
    }
    rb->pose_.v = WorldPose(t);
  }
}

void Physics2D::ApplyBuoyancy(BuoyancyEffector2D* e) {
  auto* zone = e->GetComponent<Collider2D>();
  if (!zone || !zone->rt_.v.registered) return;
  float surface = e->transform()->TransformPoint({0, e->surfaceLevel, 0}).y;
  b2Vec2 g = world_->GetGravity();
  uint64_t id = zone->GetInstanceID();
  std::vector<b2Body*> done;
  for (auto& [k, p] : pairs_) {
    if ((k.a != id && k.b != id) || p->contacts.empty()) continue;
    Collider2D* other = (k.a == id ? p->b : p->a).get();
    if (!other || other->isTrigger() || !other->rt_.v.rigidbody) continue;
    b2Body* b = other->rt_.v.rigidbody->body_.v;
    if (!b || b->GetType() != b2_dynamicBody) continue;
    if (std::find(done.begin(), done.end(), b) != done.end()) continue;
    done.push_back(b);
    // Vertical extent and area of the body's solid shapes.
    float bottom = std::numeric_limits<float>::max(), top = -bottom, area = 0;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      if (f->IsSensor() || !ColliderOf(f)) continue;
      for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, b->GetTransform(), i);
        bottom = std::min(bottom, box.lowerBound.y);
        top = std::max(top, box.upperBound.y);
      }
      b2MassData md;
      f->GetShape()->ComputeMass(&md, 1);
      area += md.mass;
    }
    if (!(top > bottom)) continue;
    float submerged = std::clamp((surface - bottom) / (top - bottom), 0.0f, 1.0f);
    if (submerged <= 0) continue;
    b->ApplyForceToCenter(-e->density * area * submerged * g, true);
    b->ApplyForceToCenter(-e->linearDrag * submerged * b->GetMass() * b->GetLinearVelocity(), true);
    b->ApplyTorque(-e->angularDrag * submerged * b->GetInertia() * b->GetAngularVelocity(), true);
  }
}

// ---- contact calls ----

// The object that hears about a collider's contacts: its own [0], then its body's [1] when that
// is elsewhere; null when that object has no handler of the kind.
GameObject* Physics2D::Receiver(Collider2D* c, int k, bool trigger) {
  if (!c) return nullptr;
  GameObject* go = c->gameObject();
  if (k == 1) {
    Rigidbody2D* rb = c->attachedRigidbody();
    if (!rb || rb->gameObject() == go) return nullptr;
    go = rb->gameObject();
  }
  return HasHandlers(go, c->rt_.v.handlers[k], trigger) ? go : nullptr;
}

b2Body* Physics2D::BodyOf(const Collider2D* c) {
  return c->rt_.v.rigidbody ? c->rt_.v.rigidbody->body_.v : c->rt_.v.ownBody;
}

Collision2D Physics2D::MakeCollision(const Pair& p, int side, Call call, const Event* ev) {
  Collider2D* self = (side ? p.b : p.a).get();
  Collider2D* other = (side ? p.a : p.b).get();
  Collision2D col;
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
  if (call == Call::Exit) return col;
  for (b2Contact* k : p.contacts) {
    b2WorldManifold wm;
    k->GetWorldManifold(&wm);
    // Box2D's normal points from fixture A to B; the receiver wants it pointing at itself.
    Vector2 n = V2(wm.normal);
    if (ColliderOf(k->GetFixtureA()) == self) n = -n;
    for (int32 i = 0; i < k->GetManifold()->pointCount; ++i)
      col.contacts.push_back({V2(wm.points[i]), n, wm.separations[i]});
  }
  return col;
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
      it = pairs_.erase(it);
    }
  }
  DrainEvents();
  // Stay calls, in pair order; a world with no handler at all skips the walk.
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
}

uint64_t Physics2D::ListenerVersion() const { return engine_.componentsVersion() + builds_; }

bool Physics2D::Heard(Pair& p) {
  const uint64_t v = ListenerVersion();
  if (p.heardAt != v) {
    p.heardAt = v;
    p.heard = false;
    for (int k = 0; k < 2 && !p.heard; ++k)
      p.heard = Receiver(p.a.get(), k, p.trigger) || Receiver(p.b.get(), k, p.trigger);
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
      any_listener_ = Receiver(c, k, false) || Receiver(c, k, true);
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
    it = pairs_.erase(it);
  }
  for (Event& e : exits) Deliver(e.pair, Call::Exit, &e);
}

void Physics2D::Deliver(const PairPtr& pair, Call call, const Event* ev) {
  PairPtr p = pair;  // handlers may drop the pair from the map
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
    std::optional<Collision2D> col;
    for (int k = 0; k < 2; ++k) {
      if (!alive()) return;
      GameObject* go = Receiver(self.get(), k, p->trigger);
      if (!go) continue;
      if (p->trigger) {
        CallHandlers<ITriggerHandler2D>(go, alive, [&](ITriggerHandler2D& h) {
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
        CallHandlers<ICollisionHandler2D>(go, alive, [&](ICollisionHandler2D& h) {
          if (!col) col = MakeCollision(*p, side, call, ev);
          const Collision2D& c = *col;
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

// ---- queries ----

namespace {
template <typename F>
struct QueryFn : b2QueryCallback {
  F f;
  explicit QueryFn(F fn) : f(std::move(fn)) {}
  bool ReportFixture(b2Fixture* x) override { return f(x); }
};
template <typename F>
struct RayFn : b2RayCastCallback {
  F f;
  explicit RayFn(F fn) : f(std::move(fn)) {}
  float ReportFixture(b2Fixture* x, const b2Vec2& p, const b2Vec2& n, float fraction) override {
    return f(x, p, n, fraction);
  }
};

// Nearest the camera first (lowest z), then the most recently created.
void SortTopmost(std::vector<Collider2D*>& v) {
  std::stable_sort(v.begin(), v.end(), [](Collider2D* a, Collider2D* b) {
    float za = a->transform()->position().z, zb = b->transform()->position().z;
    return za != zb ? za < zb : a->GetInstanceID() > b->GetInstanceID();
  });
}

RaycastHit2D MakeHit(Collider2D* c, Vector2 point, Vector2 normal, float distance, float fraction) {
  RaycastHit2D h;
  h.collider = c;
  h.rigidbody = c->attachedRigidbody();
  h.transform = c->transform();
  h.point = point;
  h.normal = normal;
  h.distance = distance;
  h.fraction = fraction;
  return h;
}
}  // namespace

bool Physics2D::Accepts(const Collider2D* c, uint32_t mask) const {
  return c && LayerMask::Contains(mask, c->gameObject()->layer()) &&
         (queries_hit_triggers_ || !c->isTrigger());
}

std::vector<Collider2D*> Physics2D::PointHits(Vector2 p, uint32_t mask) {
  std::vector<Collider2D*> out;
  QueryFn q([&](b2Fixture* f) {
    Collider2D* c = ColliderOf(f);
    if (Accepts(c, mask) && f->TestPoint(B2(p)) &&
        std::find(out.begin(), out.end(), c) == out.end())
      out.push_back(c);
    return true;
  });
  b2AABB box;
  box.lowerBound = B2(p) - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = B2(p) + b2Vec2(1e-4f, 1e-4f);
  world_->QueryAABB(&q, box);
  SortTopmost(out);
  return out;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                uint32_t mask) {
  Physics2D& P = Get();
  P.Prepare();
  bool zero = direction.SqrMagnitude() < 1e-12f;
  Vector2 dir = zero ? Vector2{} : direction.Normalized();
  std::vector<RaycastHit2D> hits;
  for (Collider2D* c : P.PointHits(origin, mask)) hits.push_back(MakeHit(c, origin, -dir, 0, 0));
  float len = std::min(distance, kMaxRayLength);
  if (zero || !(len > 0)) return hits;
  RayFn ray([&](b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) -> float {
    Collider2D* c = ColliderOf(f);
    if (!P.Accepts(c, mask)) return -1;
    auto same = std::find_if(hits.begin(), hits.end(), [&](auto& h) { return h.collider == c; });
    RaycastHit2D h = MakeHit(c, V2(p), V2(n), fraction * len, fraction);
    if (same == hits.end())
      hits.push_back(h);
    else if (h.distance < same->distance)
      *same = h;
    return 1;
  });
  P.world_->RayCast(&ray, B2(origin), B2(origin + dir * len));
  std::stable_sort(hits.begin(), hits.end(),
                   [](auto& a, auto& b) { return a.distance < b.distance; });
  return hits;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t mask) {
  auto hits = RaycastAll(origin, direction, distance, mask);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, uint32_t mask) {
  Physics2D& P = Get();
  P.Prepare();
  return P.PointHits(point, mask);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, uint32_t mask) {
  auto hits = OverlapPointAll(point, mask);
  return hits.empty() ? nullptr : hits.front();
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, uint32_t mask) {
  Physics2D& P = Get();
  P.Prepare();
  radius = std::max(radius, 0.0f);
  b2CircleShape circle;
  circle.m_radius = radius;
  b2Transform at(B2(center), b2Rot(0));
  std::vector<Collider2D*> out;
  QueryFn q([&](b2Fixture* f) {
    Collider2D* c = ColliderOf(f);
    if (!P.Accepts(c, mask) || std::find(out.begin(), out.end(), c) != out.end()) return true;
    for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i)
      if (b2TestOverlap(&circle, 0, f->GetShape(), i, at, f->GetBody()->GetTransform())) {
        out.push_back(c);
        break;
      }
    return true;
  });
  b2AABB box;
  box.lowerBound = B2(center) - b2Vec2(radius, radius);
  box.upperBound = B2(center) + b2Vec2(radius, radius);
  P.world_->QueryAABB(&q, box);
  SortTopmost(out);
  return out.empty() ? nullptr : out.front();
}

// ---- pointer ----

void Physics2D::UpdatePointer() {
  Input* in = Engine::Current().FindModule<Input>();
  if (!in) return;
  auto pick = [&]() -> Collider2D* {
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    Vector3 w = cam->ScreenToWorldPoint(Vector3(in->mousePosition()));
    Prepare();
    auto hits = PointHits({w.x, w.y}, cam->cullingMask & ~LayerMask::Bit(kIgnoreRaycastLayer));
    return hits.empty() ? nullptr : hits.front();
  };
  auto send = [](const Ref<Collider2D>& c, void (IMouseHandler2D::*fn)(), const char* what) {
    if (!c) return;
    CallHandlers<IMouseHandler2D>(
        c->gameObject(), [&] { return bool(c); },
        [&](IMouseHandler2D& h) { Guarded(what, [&] { (h.*fn)(); }); });
  };
  if (in->GetMouseButtonDown(0)) {
    pressed_ = nullptr;
    bool blocked = false;
    if (pointer_blocker_) Guarded("pointer blocker", [&] { blocked = pointer_blocker_(); });
    if (blocked) return;
    pressed_ = pick();
    send(pressed_, &IMouseHandler2D::OnMouseDown, "OnMouseDown");
    return;
  }
  if (!pressed_) return;
  if (in->GetMouseButton(0)) {
    send(pressed_, &IMouseHandler2D::OnMouseDrag, "OnMouseDrag");
    return;
  }
  Ref<Collider2D> c = pressed_;
  pressed_ = nullptr;
  if (!in->GetMouseButtonUp(0)) return;
  send(c, &IMouseHandler2D::OnMouseUp, "OnMouseUp");
  if (c && pick() == c.get()) send(c, &IMouseHandler2D::OnMouseUpAsButton, "OnMouseUpAsButton");
}

}  // namespace eng
