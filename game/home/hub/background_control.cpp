/*
 * Widens the home background at start until its sprite spans the orthographic camera's view, and
 * can switch its renderer on or off.
 */
#include "game/home/hub/background_control.h"

void BackgroundControl::ScaleFit() {
  if (!_scaleFit) return;
  _renderer = GetComponent<eng::SpriteRenderer>();
  _mainCamera = eng::Camera::main();
  if (!_renderer || !_renderer->sprite() || !_mainCamera) return;
  // Orthographic size 5 at 1080 by 1920 pixels gives 2 * 5 * 1080 / 1920 = 5.625 units.
  const float viewWidth =
      2 * _mainCamera->orthographicSize * _mainCamera->pixelWidth / _mainCamera->pixelHeight;
  const float scale = Home::FullWidthScale(_renderer->sprite()->worldSize().x, viewWidth);
  transform()->set_localScale(eng::Vector3{scale, 1, 1});
}

void BackgroundControl::SetActive(bool active) {
  if (_renderer) _renderer->set_enabled(active);
}
