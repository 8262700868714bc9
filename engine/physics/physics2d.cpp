// The 2D world: settings, registration, building Box2D bodies and fixtures from the colliders,
// syncing transforms both ways and stepping. Contact calls, queries and the buoyancy area have
// files of their own.
#include <algorithm>
#include <cmath>

#include "engine/physics/box2d_bridge.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics2d_detail.h"

namespace eng {

using namespace b2bridge;
using physics_detail::ColliderOf;
using physics_detail::SeenNow;

namespace {

constexpr int kVelocityIterations = 8;
// Below this scale a collider is taken as popping in or out, not as a malformed shape.
constexpr float kCollapsedScale = 0.05f;
constexpr int kPositionIterations = 3;

detail::Pose2D WorldPose(const Transform* t) {
  if (!t->parent()) {  // most bodies: the local values are the world's
    Vector3 p = t->localPosition();
    return {p.x, p.y, t->localEulerAngles().z};
  }
  Vector3 p = t->position();
  return {p.x, p.y, t->eulerAngles().z};
}

// No ancestor from t up rotates (about any axis) or lies off z = 0.
bool FlatChain(const Transform* t) {
  for (; t; t = t->parent())
    if (!(t->localEulerAngles() == Vector3{}) || t->localPosition().z != 0) return false;
  return true;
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
  ended_.clear();
  spare_.clear();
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

// ---- building ----

Rigidbody2D* Physics2D::ResolveBody(const Collider2D* c) const {
  for (Transform* t = c->transform(); t; t = t->parent())
    if (auto* rb = t->gameObject()->GetComponent<Rigidbody2D>(); rb && rb->registered_.v) return rb;
  return nullptr;
}

// Checked on the body's own stamp: a pose written back to a parent body leaves the parent's
// stamp as it was but stamps what lies below.
const detail::ParentFrame* Physics2D::FrameOf(Rigidbody2D* rb) {
  const Transform* t = rb->transform();
  const Transform* p = t->parent();
  if (!p || rb->seen_.v.underRect) return nullptr;
  detail::ParentFrame& f = rb->frame_.v;
  if (f.parent == p && !f.seen.Stale(t)) return &f;
  if (last_frame_.parent == p && !last_frame_.seen.Stale(t)) {
    f = last_frame_;
    return &f;
  }
  f.parent = p;
  f.toWorld = p->localToWorld();
  f.toLocal = f.toWorld.Inverse();  // as worldToLocal() makes it
  f.flat = FlatChain(p);
  f.seen = {Transform::Stamp(), false};
  last_frame_ = f;
  return &f;
}

// WorldPose of the body's transform, its parent's mapping taken from the frame: the same values.
detail::Pose2D Physics2D::BodyPose(Rigidbody2D* rb) {
  const Transform* t = rb->transform();
  const detail::ParentFrame* f = FrameOf(rb);
  if (!f) return WorldPose(t);
  Vector3 lp = t->localPosition();
  Vector2 p = f->toWorld.Apply({lp.x, lp.y});
  if (!f->flat) return {p.x, p.y, t->eulerAngles().z};
  Vector3 e;  // the chain's sum of angles, every term after the first a zero
  e += t->localEulerAngles();
  return {p.x, p.y, e.z};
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
  rb->seen_.v = SeenNow(rb->transform(), Transform::Stamp());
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
  rt.seen = SeenNow(c->transform(), Transform::Stamp());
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
        // A shape scaled to nothing (popping in from scale 0) is no fault: it is rebuilt as
        // it grows.
        Vector3 scale = c->transform()->lossyScale();
        if (std::abs(scale.x) > kCollapsedScale && std::abs(scale.y) > kCollapsedScale)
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

// Only what a move stamp says may have moved is worked out again.
void Physics2D::SyncFromTransforms() {
  const uint64_t now = Transform::Stamp();
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_.v;
    if (!b) continue;
    const Transform* t = rb->transform();
    if (!rb->seen_.v.Stale(t)) continue;
    rb->seen_.v = SeenNow(t, now);
    detail::Pose2D p = BodyPose(rb);
    if (p == rb->pose_.v) continue;
    b->SetTransform({p.x, p.y}, p.angle * kDeg2Rad);
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
    rb->pose_.v = p;
    rb->body_pose_.v = {p.x, p.y, b->GetAngle()};
  }
  for (Collider2D* c : colliders_) {
    auto& rt = c->rt_.v;
    if (rt.dirty) continue;
    if (rt.seen.Stale(c->transform())) {
      rt.seen = SeenNow(c->transform(), now);
      if (rt.ownBody) {
        detail::Pose2D p = WorldPose(c->transform());
        if (!(p == rt.pose)) {
          rt.ownBody->SetTransform({p.x, p.y}, p.angle * kDeg2Rad);
          rt.pose = p;
        }
      }
      const Transform* bodyT = rt.rigidbody ? rt.rigidbody->transform() : c->transform();
      if (!Same(ShapeKey(c, bodyT), rt.shapeKey)) rt.dirty = colliders_dirty_ = true;
    }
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
    // Moves what lies below; this body's colliders keep their shapes, which a pose never changes.
    Transform* t = rb->transform();
    const detail::ParentFrame* f = FrameOf(rb);
    t->SetSimulatedPose(bp.x, bp.y, bp.angle * kRad2Deg, f && f->flat ? &f->toLocal : nullptr);
    rb->pose_.v = BodyPose(rb);
    rb->seen_.v.at = Transform::Stamp();  // after the write: a later write above still counts
  }
}

}  // namespace eng
