#pragma once
#include "engine/core/math.h"

// The drag contract of edible food in the live show: a press starts on the food, every frame of
// the press passes the world position of the character's mouth, and the release ends it.
class IDraggable {
 public:
  virtual ~IDraggable() = default;
  virtual void OnMouseDownHandle() = 0;
  virtual void OnMouseUpHandle() = 0;
  virtual void OnMouseDragHandle(eng::Vector3 targetPosition) = 0;
};
