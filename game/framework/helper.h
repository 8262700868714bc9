#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/event_system.h"

// Pointer helpers for world taps that must ignore touches on the user interface.
class Helper {
 public:
  // The pointer's screen position in the main camera's world, as a 2D point.
  static eng::Vector2 GetWorldMousePosition2D();
  // UI elements under the pointer, topmost first.
  static std::vector<eng::RaycastResult> GetEventSystemRaycastResults();
  static bool IsPointerOverUIElement();
  // True when some result's object is on the layer named "UI".
  static bool IsPointerOverUIElement(
      const std::vector<eng::RaycastResult>& eventSystemRaysastResults);
};
