#pragma once
#include <optional>

#include "engine/physics/collider2d.h"

namespace eng {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

enum class RigidbodyConstraints2D : unsigned {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePosition = 3,
  FreezeRotation = 4,
  FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return static_cast<RigidbodyConstraints2D>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

enum class ForceMode2D { Force, Impulse };

// A simulated body. Colliders on this object and on children without a rigidbody of their own
// are its shapes. Settings made before the body exists are applied when it is built. Angles and
// angular velocity are in degrees.
class Rigidbody2D : public Component {
  ENG_COMPONENT(Rigidbody2D, "Rigidbody2D")
 public:
  bool IsPassive() const override { return true; }

  RigidbodyType2D bodyType() const { return type_; }
  void set_bodyType(RigidbodyType2D t);
  bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
  void set_isKinematic(bool k) {
    set_bodyType(k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
  }
  // Off: the body and its colliders leave the simulation and queries.
  bool simulated() const { return simulated_; }
  void set_simulated(bool s);
  float gravityScale() const { return gravity_scale_; }
  void set_gravityScale(float g);
  Vector2 velocity() const;
  void set_velocity(Vector2 v);
  float angularVelocity() const;
  void set_angularVelocity(float degreesPerSecond);
  // Mass from the colliders' areas, unless set explicitly.
  float mass() const;
  void set_mass(float m);
  bool useAutoMass() const { return !mass_; }
  void set_useAutoMass(bool a);
  // Local centre of mass; the shapes' own until set.
  Vector2 centerOfMass() const;
  void set_centerOfMass(Vector2 c);
  RigidbodyConstraints2D constraints() const { return constraints_; }
  void set_constraints(RigidbodyConstraints2D c);

  // World pose of the body as last simulated.
  Vector2 position() const;
  float rotation() const;
  // Moves the body to p over the next step, pushing what is in the way.
  void MovePosition(Vector2 p) { move_target_.v = p; }
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class Physics2D;
  void ApplyMass();
  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  bool simulated_ = true;
  float gravity_scale_ = 1;
  Vector2 velocity_;
  float angular_velocity_ = 0;
  std::optional<float> mass_;
  std::optional<Vector2> center_;
  RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
  detail::Fresh<b2Body*> body_;
  detail::Fresh<bool> registered_;
  detail::Fresh<std::optional<Vector2>> move_target_;
  detail::Fresh<detail::Pose2D> pose_;  // transform side, as last synced
  detail::Fresh<detail::Seen> seen_;    // of pose_
  detail::Fresh<detail::ParentFrame> frame_;
  detail::Fresh<detail::Pose2D> body_pose_;  // body side (radians), as last synced
};

}  // namespace eng
