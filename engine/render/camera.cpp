/*
 * Tracks enabled cameras in an engine module and converts between screen pixels and world units.
 * Enabling appends a camera, disabling removes it, and main() searches that list; both conversions
 * scale by unitsPerPixel around the camera's position.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"

namespace eng {

namespace {
// Enabled cameras of the current engine, in enable order.
struct CameraRegistry : Module {
  std::vector<Ref<Camera>> cameras;
};
}  // namespace

void Camera::OnEnable() {
  Engine::Current().GetModule<CameraRegistry>().cameras.emplace_back(this);
}
void Camera::OnDisable() {
  auto& v = Engine::Current().GetModule<CameraRegistry>().cameras;
  std::erase_if(v, [&](const Ref<Camera>& r) { return !r || r.get() == this; });
}

Camera* Camera::main() {
  if (!Engine::HasCurrent()) return nullptr;
  Camera* best = nullptr;
  // The strict comparison lets the camera enabled first win when depths are equal.
  for (auto& r : Engine::Current().GetModule<CameraRegistry>().cameras)
    if (Camera* c = r.get(); c && c->isActiveAndEnabled() && (!best || c->depth < best->depth))
      best = c;
  return best;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
  float u = unitsPerPixel();
  Vector3 p = transform()->position();
  // With the default size and height a pixel is 0.01 units, so x 640 lies 1 unit right of the
  // camera.
  return {p.x + (s.x - pixelWidth / 2) * u, p.y + (s.y - pixelHeight / 2) * u, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
  float u = unitsPerPixel();
  Vector3 p = transform()->position();
  return {(w.x - p.x) / u + pixelWidth / 2, (w.y - p.y) / u + pixelHeight / 2, w.z - p.z};
}

}  // namespace eng
