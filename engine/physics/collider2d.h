#pragma once
#include <vector>

#include "engine/core/game_object.h"

class b2Body;
class b2Fixture;

namespace eng {

class Rigidbody2D;
class Physics2D;
class ICollisionHandler2D;
class ITriggerHandler2D;

namespace detail {
// Runtime state that a copy (Instantiate) must not share: copies start empty.
template <typename T>
struct Fresh {
  T v{};
  Fresh() = default;
  Fresh(const Fresh&) {}
  Fresh& operator=(const Fresh&) { return *this; }
};
// World position and z rotation (degrees) a body was last synced with.
struct Pose2D {
  float x = 0, y = 0, angle = 0;
  bool operator==(const Pose2D&) const = default;
};
// When something worked out from a transform's chain (a world pose, a shape's mapping) was
// last worked out: good while the transform's move stamp stays below `at`.
struct Seen {
  uint64_t at = 0;
  bool underRect = false;  // a RectTransform in the chain moves with its layout: redone each step
  bool Stale(const Transform* t) const { return underRect || t->movedAt() >= at; }
};
// A body's parent's mapping to the world, shared by the bodies under one parent and kept while
// the parent does not move.
struct ParentFrame {
  const Transform* parent = nullptr;
  Affine2 toWorld, toLocal;  // the parent's localToWorld() and worldToLocal()
  bool flat = false;         // no ancestor has a rotation or a z offset
  Seen seen;
};
// An object's contact handlers, in component order, valid while its component list is unchanged
// (same count and same last component: components are only ever appended) and no handler has
// since shown that it takes no stay calls (`unheardAt`, the module's count of those).
struct HandlerCache {
  struct Entry {
    Ref<Component> component;
    ICollisionHandler2D* collision = nullptr;
    ITriggerHandler2D* trigger = nullptr;
  };
  size_t count = 0;
  uint64_t last = 0, unheardAt = ~uint64_t{0};
  bool collision = false, trigger = false;
  bool collisionStay = false, triggerStay = false;  // a handler of the kind may take stay calls
  std::vector<Entry> entries;
};
}  // namespace detail

// Shape data in the frame of the body it goes on; the physics module turns it into fixtures.
struct ColliderShape {
  enum Kind { Polygon, Circle, Line } kind = Polygon;
  std::vector<Vector2> points;  // convex polygon (<= 8 points) or the vertices of a line
  Vector2 center;
  float radius = 0;
};

// Base of the 2D colliders. A collider goes on the nearest enabled Rigidbody2D up the
// hierarchy, or on a static body of its own when there is none. Shapes follow the transform's
// scale. Setters rebuild the shape before the next step or query.
class Collider2D : public Component {
 public:
  Collider2D() = default;
  Collider2D(const Collider2D&) = default;
  bool IsPassive() const override { return true; }

  bool isTrigger() const { return is_trigger_; }
  void set_isTrigger(bool t);
  Vector2 offset() const { return offset_; }
  void set_offset(Vector2 o);
  // The body this collider is on, once built (null for a collider without a rigidbody).
  Rigidbody2D* attachedRigidbody() const { return rt_.v.rigidbody; }

  void OnEnable() final;
  void OnDisable() final;

  // Appends this collider's shapes, mapped into the body frame by toBody.
  virtual void BuildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const = 0;

 protected:
  void MarkDirty();

 private:
  friend class Physics2D;
  struct Runtime {
    std::vector<b2Fixture*> fixtures;
    b2Body* ownBody = nullptr;  // static body when no rigidbody carries us
    Rigidbody2D* rigidbody = nullptr;
    bool registered = false, dirty = false;
    Affine2 shapeKey;  // body-frame mapping the fixtures were built with
    int layer = 0;
    detail::Pose2D pose;               // synced world pose of ownBody
    detail::Seen seen;                 // of the pose and the shape key
    detail::HandlerCache handlers[2];  // the collider's object, its body's object
  };
  bool is_trigger_ = false;
  Vector2 offset_;
  detail::Fresh<Runtime> rt_;
};

class BoxCollider2D : public Collider2D {
  ENG_COMPONENT(BoxCollider2D, "BoxCollider2D")
 public:
  Vector2 size() const { return size_; }
  void set_size(Vector2 s);
  void BuildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const override;

 private:
  Vector2 size_{1, 1};
};

class CircleCollider2D : public Collider2D {
  ENG_COMPONENT(CircleCollider2D, "CircleCollider2D")
 public:
  float radius() const { return radius_; }
  void set_radius(float r);
  void BuildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const override;

 private:
  float radius_ = 0.5f;
};

// A closed outline; concave outlines are split into triangles.
class PolygonCollider2D : public Collider2D {
  ENG_COMPONENT(PolygonCollider2D, "PolygonCollider2D")
 public:
  const std::vector<Vector2>& points() const { return points_; }
  void set_points(std::vector<Vector2> p);
  void BuildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const override;

 private:
  std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

// An open line through its points (no inside: point queries never hit it).
class EdgeCollider2D : public Collider2D {
  ENG_COMPONENT(EdgeCollider2D, "EdgeCollider2D")
 public:
  const std::vector<Vector2>& points() const { return points_; }
  void set_points(std::vector<Vector2> p);
  void BuildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const override;

 private:
  std::vector<Vector2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace eng
