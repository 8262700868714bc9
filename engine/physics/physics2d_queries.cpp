// Queries of the world (rays, points, circles) and the pointer calls on colliders, which pick
// with the same point query.
#include <algorithm>

#include "engine/input/input.h"
#include "engine/physics/box2d_bridge.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics2d_detail.h"
#include "engine/render/camera.h"

namespace eng {

using namespace b2bridge;
using physics_detail::CallHandlers;
using physics_detail::ColliderOf;

namespace {
// Taken out of the camera's mask for pointer picks alone; the ray, point and circle queries go by
// the mask their caller gives.
constexpr int kIgnoreRaycastLayer = 2;
}  // namespace

// ---- queries ----

namespace {
// Lets a lambda serve as Box2D's query callback; its result goes back to Box2D, where true keeps
// the search going and false ends it.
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
    // The result steers the cast: -1 passes over this fixture, 1 goes on at full length, 0 stops,
    // and a fraction shortens the ray to that point.
    return f(x, p, n, fraction);
  }
};

// Nearest the camera first (lowest z), then the most recently created.
void SortTopmost(std::vector<Collider2D*>& v) {
  std::stable_sort(v.begin(), v.end(), [](Collider2D* a, Collider2D* b) {
    // With z of -1, 0 and 0 and ids 4, 5 and 9, the order is 4, 9, 5.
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

// The null test comes first because a fixture may carry no collider.
bool Physics2D::Accepts(const Collider2D* c, uint32_t mask) const {
  return c && LayerMask::Contains(mask, c->gameObject()->layer()) &&
         (queries_hit_triggers_ || !c->isTrigger());
}

// Gives each collider once, however many of its fixtures hold the point, topmost first. It does
// not call Prepare, so callers do that before it.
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
  // The small box only gathers candidates by their bounds; TestPoint above decides.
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
  // Box2D's cast does not report a solid shape that the ray starts inside, so colliders under the
  // origin are added here at distance 0, with a normal facing back along the ray.
  for (Collider2D* c : P.PointHits(origin, mask)) hits.push_back(MakeHit(c, origin, -dir, 0, 0));
  float len = std::min(distance, kMaxRayLength);
  // Without a direction or a positive length only the hits at the origin count. Written as a
  // negation, the test also turns away a NaN distance.
  if (zero || !(len > 0)) return hits;
  RayFn ray([&](b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) -> float {
    Collider2D* c = ColliderOf(f);
    if (!P.Accepts(c, mask)) return -1;
    auto same = std::find_if(hits.begin(), hits.end(), [&](auto& h) { return h.collider == c; });
    // The fraction is of the capped length: 0.25 of a ray of 20 gives distance 5. A collider with
    // several fixtures keeps its nearest hit, and one found at the origin stays at 0.
    RaycastHit2D h = MakeHit(c, V2(p), V2(n), fraction * len, fraction);
    if (same == hits.end())
      hits.push_back(h);
    else if (h.distance < same->distance)
      *same = h;
    return 1;
  });
  P.world_->RayCast(&ray, B2(origin), B2(origin + dir * len));
  // Box2D reports fixtures in no useful order, hence the sort; being stable, it leaves the hits at
  // distance 0 topmost first.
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

// Picks the topmost collider touching the circle, not the one nearest its centre.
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
    // A chain shape has one child per edge, and each must be tested by itself; one overlap is
    // enough.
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
  // Runs at the press and again at the release, so the second pick sees the world as OnMouseUp
  // left it.
  auto pick = [&]() -> Collider2D* {
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    Vector3 w = cam->ScreenToWorldPoint(Vector3(in->mousePosition()));
    Prepare();
    auto hits = PointHits({w.x, w.y}, cam->cullingMask & ~LayerMask::Bit(kIgnoreRaycastLayer));
    return hits.empty() ? nullptr : hits.front();
  };
  // The reference is tested again before each handler, so the calls stop once it reads as empty.
  auto send = [](const Ref<Collider2D>& c, void (IMouseHandler2D::*fn)(), const char* what) {
    if (!c) return;
    CallHandlers<IMouseHandler2D>(
        c->gameObject(), [&] { return bool(c); },
        [&](IMouseHandler2D& h) { Guarded(what, [&] { (h.*fn)(); }); });
  };
  if (in->GetMouseButtonDown(0)) {
    // Cleared before the blocker is asked: a blocked press leaves nothing pressed, so no drag or
    // release calls follow from it.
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
  // Cleared before the calls go out, so the press is over even if a handler looks at it; a press
  // that ended without a button-up is dropped silently.
  Ref<Collider2D> c = pressed_;
  pressed_ = nullptr;
  if (!in->GetMouseButtonUp(0)) return;
  send(c, &IMouseHandler2D::OnMouseUp, "OnMouseUp");
  // The handler above may have destroyed the collider, hence the new test. Pressed on one collider
  // and released over another, the first gets OnMouseUp but not this call.
  if (c && pick() == c.get()) send(c, &IMouseHandler2D::OnMouseUpAsButton, "OnMouseUpAsButton");
}

}  // namespace eng
