#pragma once
#include "engine/core/game_object.h"

namespace eng {

// Orthographic camera over the reference screen. orthographicSize is half the visible world
// height; the screen is kReferenceWidth x kReferenceHeight pixels (see input.h).
class Camera : public Component {
  ENG_COMPONENT(Camera, "Camera")
 public:
  float orthographicSize = 9.6f;
  Color backgroundColor{0.18f, 0.2f, 0.26f, 1};
  int depth = 0;
  uint32_t cullingMask = 0xffffffffu;
  float pixelWidth = 1080, pixelHeight = 1920;

  void OnEnable() override;
  void OnDisable() override;
  // The enabled camera with the lowest depth, or null.
  static Camera* main();

  // Screen pixels are bottom-left origin (y up), as Input reports them; z is passed through.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  float unitsPerPixel() const { return 2 * orthographicSize / pixelHeight; }
};

}  // namespace eng
