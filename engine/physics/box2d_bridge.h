#pragma once
// Conversions between engine and Box2D types, for the physics sources only.
#include <box2d/box2d.h>

#include "engine/core/math.h"
#include "engine/physics/rigidbody2d.h"

namespace eng::b2bridge {

inline b2Vec2 B2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 V2(b2Vec2 v) { return {v.x, v.y}; }

inline b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

}  // namespace eng::b2bridge
