#pragma once
#include "engine/core/math.h"

// The drag contract of edible food in the live shows: OnMouseDownHandle when a press starts on
// the food, OnMouseDragHandle on every frame of the press with the world position of the
// character's mouth, OnMouseUpHandle on release. Each food decides its own bites.
class IDraggable {
 public:
  virtual ~IDraggable() = default;
  virtual void OnMouseDownHandle() = 0;
  virtual void OnMouseUpHandle() = 0;
  virtual void OnMouseDragHandle(eng::Vector3 targetPosition) = 0;
};
