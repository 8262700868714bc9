// The buoyancy area: each step, dynamic bodies touching an effector's trigger collider are
// pushed up by how deep below its surface they are and slowed by its drag.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/physics/box2d_bridge.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics2d_detail.h"

namespace eng {

using physics_detail::ColliderOf;

void BuoyancyEffector2D::OnEnable() { Physics2D::Get().Register(this); }
void BuoyancyEffector2D::OnDisable() {
  if (auto* p = Engine::Current().FindModule<Physics2D>()) p->Unregister(this);
}

void Physics2D::ApplyBuoyancy(BuoyancyEffector2D* e) {
  auto* zone = e->GetComponent<Collider2D>();
  if (!zone || !zone->rt_.v.registered) return;
  auto& cached = e->surface_.v;
  // A zone on a body moves with poses written back, which leave its own stamp as it was. The
  // level is compared bit for bit: written again with the same value it keeps the height.
  if (zone->rt_.v.rigidbody || cached.seen.Stale(e->transform()) ||
      std::bit_cast<uint32_t>(cached.level) != std::bit_cast<uint32_t>(e->surfaceLevel)) {
    cached.level = e->surfaceLevel;
    cached.y = e->transform()->TransformPoint({0, e->surfaceLevel, 0}).y;
    cached.seen = physics_detail::SeenNow(e->transform(), Transform::Stamp());
  }
  const float surface = cached.y;
  b2Vec2 g = world_->GetGravity();
  uint64_t id = zone->GetInstanceID();
  std::vector<b2Body*>& done = buoyant_;
  done.clear();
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

}  // namespace eng
