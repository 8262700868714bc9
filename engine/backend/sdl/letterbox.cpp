/*
 * Fits the portrait reference screen into a window and maps window points back to it. Fit computes
 * the picture's rectangle, the two mapping methods undo its offset and scale, and FitToDisplay
 * reuses Fit to shrink a window that is too large.
 */
#include "engine/backend/sdl/letterbox.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"

namespace eng::sdl {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight) {
  const int w = std::max(windowWidth, 1), h = std::max(windowHeight, 1);
  // The tighter axis sets the scale: a 1280 x 720 window gives min(1.185, 0.375) = 0.375, so the
  // picture is 405 x 720 at x = 437.
  const double scale = std::min(w / double{kReferenceWidth}, h / double{kReferenceHeight});
  Letterbox box;
  box.width = std::clamp(static_cast<int>(std::lround(kReferenceWidth * scale)), 1, w);
  box.height = std::clamp(static_cast<int>(std::lround(kReferenceHeight * scale)), 1, h);
  box.x = (w - box.width) / 2;
  box.y = (h - box.height) / 2;
  return box;
}

std::optional<Vector2> Letterbox::ToReference(Vector2 p) const {
  if (p.x < static_cast<float>(x) || p.x >= static_cast<float>(x + width) ||
      p.y < static_cast<float>(y) || p.y >= static_cast<float>(y + height))
    return std::nullopt;
  return ToReferenceClamped(p);
}

Vector2 Letterbox::ToReferenceClamped(Vector2 p) const {
  const float rx = (p.x - static_cast<float>(x)) * kReferenceWidth / static_cast<float>(width);
  const float ry = (p.y - static_cast<float>(y)) * kReferenceHeight / static_cast<float>(height);
  return {std::clamp(rx, 0.0f, kReferenceWidth), std::clamp(ry, 0.0f, kReferenceHeight)};
}

WindowSize FitToDisplay(WindowSize wanted, WindowSize available) {
  if (available.width <= 0 || available.height <= 0) return wanted;
  if (wanted.width <= available.width && wanted.height <= available.height) return wanted;
  // Wanting 1080 x 1920 where 1920 x 1080 is available means fitting into 1080 x 1080, which gives
  // 608 x 1080.
  Letterbox box = Letterbox::Fit(std::min(wanted.width, available.width),
                                 std::min(wanted.height, available.height));
  return {box.width, box.height};
}

}  // namespace eng::sdl
