#pragma once
#include "engine/physics/collider2d.h"

namespace eng {

// A body of fluid over the trigger collider on the same object. Each step, dynamic bodies
// touching it are pushed up in proportion to how deep below the surface they are (taken from
// their bounding boxes) and slowed by the drag terms.
class BuoyancyEffector2D : public Component {
  ENG_COMPONENT(BuoyancyEffector2D, "BuoyancyEffector2D")
 public:
  bool IsPassive() const override { return true; }
  float surfaceLevel = 0;  // local y of the surface; read every step
  float density = 2;       // fluid mass per unit area
  float linearDrag = 2;    // per second, scaled by the submerged fraction
  float angularDrag = 1;

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class Physics2D;
  // The surface's world height, worked out for this surfaceLevel under the move stamp seen.
  struct Surface {
    float level = 0, y = 0;
    detail::Seen seen;
  };
  detail::Fresh<Surface> surface_;
};

}  // namespace eng
