/*
 * Keeps a rigid body's settings in step with its Box2D body, which may not exist yet. Setters
 * record the value and pass it on at once if there is a body; getters prefer the live body and
 * otherwise fall back on the stored value or the transform. A set mass or centre of mass goes
 * through ApplyMass, which must run again after Box2D recomputes the mass from the shapes.
 */
#include "engine/physics/rigidbody2d.h"

#include "engine/physics/box2d_bridge.h"
#include "engine/physics/physics2d.h"

namespace eng {

using b2bridge::ToB2;

void Rigidbody2D::set_bodyType(RigidbodyType2D t) {
  type_ = t;
  if (b2Body* b = body_.v; b && b->GetType() != ToB2(t)) {
    b->SetType(ToB2(t));  // ends the contacts Box2D no longer allows; resets the mass
    ApplyMass();
  }
}

void Rigidbody2D::set_simulated(bool s) {
  simulated_ = s;
  // Disabling ends the body's contacts inside this call, and Box2D forbids it during a step.
  if (b2Body* b = body_.v) b->SetEnabled(s);
}

void Rigidbody2D::set_gravityScale(float g) {
  gravity_scale_ = g;
  if (b2Body* b = body_.v) {
    b->SetGravityScale(g);
    // A sleeping body would not feel the new gravity.
    b->SetAwake(true);
  }
}

Vector2 Rigidbody2D::velocity() const {
  if (b2Body* b = body_.v) return {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
  return velocity_;
}

void Rigidbody2D::set_velocity(Vector2 v) {
  velocity_ = v;
  if (b2Body* b = body_.v) b->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
  if (b2Body* b = body_.v) return b->GetAngularVelocity() * kRad2Deg;
  return angular_velocity_;
}

void Rigidbody2D::set_angularVelocity(float w) {
  if (HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation)) w = 0;
  angular_velocity_ = w;
  if (b2Body* b = body_.v) b->SetAngularVelocity(w * kDeg2Rad);
}

float Rigidbody2D::mass() const {
  // Box2D gives bodies that are not dynamic a mass of 0, so the set value is returned for them.
  if (b2Body* b = body_.v; b && b->GetType() == b2_dynamicBody) return b->GetMass();
  return mass_.value_or(0);
}

void Rigidbody2D::set_mass(float m) {
  // Box2D would turn a mass of 0 or less into 1.
  mass_ = std::max(m, 1e-4f);
  ApplyMass();
}

void Rigidbody2D::set_useAutoMass(bool a) {
  if (a == useAutoMass()) return;
  if (a) {
    mass_.reset();
    if (b2Body* b = body_.v) b->ResetMassData();
    ApplyMass();  // a set centre of mass stays
  } else {
    mass_ = body_.v ? mass() : 1.0f;
  }
}

// Keeps the shape-derived centre and spread of the mass, rescaled to the set total.
void Rigidbody2D::ApplyMass() {
  b2Body* b = body_.v;
  if (!b || (!mass_ && !center_) || b->GetType() != b2_dynamicBody) return;
  b2MassData md;
  b->GetMassData(&md);
  float centralI = md.I - md.mass * b2Dot(md.center, md.center);
  if (mass_) {
    if (md.mass > 0) centralI *= *mass_ / md.mass;
    md.mass = *mass_;
  }
  if (center_) md.center = {center_->x, center_->y};
  md.I = centralI + md.mass * b2Dot(md.center, md.center);
  b->SetMassData(&md);
}

Vector2 Rigidbody2D::centerOfMass() const {
  if (b2Body* b = body_.v) return {b->GetLocalCenter().x, b->GetLocalCenter().y};
  return center_.value_or(Vector2{});
}

void Rigidbody2D::set_centerOfMass(Vector2 c) {
  center_ = c;
  ApplyMass();
}

void Rigidbody2D::set_constraints(RigidbodyConstraints2D c) {
  constraints_ = c;
  if (b2Body* b = body_.v) b->SetFixedRotation(HasFlag(c, RigidbodyConstraints2D::FreezeRotation));
}

Vector2 Rigidbody2D::position() const {
  if (b2Body* b = body_.v) return {b->GetPosition().x, b->GetPosition().y};
  return transform()->position();
}

float Rigidbody2D::rotation() const {
  if (b2Body* b = body_.v) return b->GetAngle() * kRad2Deg;
  return transform()->eulerAngles().z;
}

void Rigidbody2D::AddForce(Vector2 f, ForceMode2D mode) {
  // A force has no field to wait in, so a registered body is built now; without one the force is
  // dropped.
  if (!body_.v && registered_.v) Physics2D::Get().Flush();
  b2Body* b = body_.v;
  if (!b || b->GetType() != b2_dynamicBody) return;
  // An impulse of 6 on mass 2 adds 3 to the velocity at once; a force of 6 acts over the next
  // step, adding 0.06 in 0.02 seconds.
  if (mode == ForceMode2D::Impulse)
    b->ApplyLinearImpulseToCenter({f.x, f.y}, true);
  else
    b->ApplyForceToCenter({f.x, f.y}, true);
}

}  // namespace eng
