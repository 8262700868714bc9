#pragma once
#include <optional>

#include "engine/core/math.h"

namespace eng::sdl {

// Where the reference screen (1080 x 1920) sits in a window of any size: scaled uniformly to fit,
// centred, with bars on the other two sides, so the picture keeps its proportions.
struct Letterbox {
  int x = 0, y = 0, width = 1, height = 1;  // the picture, in window pixels

  static Letterbox Fit(int windowWidth, int windowHeight);

  // A window point as top-left reference pixels; none on a bar.
  std::optional<Vector2> ToReference(Vector2 windowPoint) const;
  // The same, held to the picture's edge (a drag that leaves the picture goes on along it).
  Vector2 ToReferenceClamped(Vector2 windowPoint) const;
};

struct WindowSize {
  int width = 0, height = 0;
  bool operator==(const WindowSize&) const = default;
};

// The wanted window size, shrunk with the reference proportions to fit the space a display
// offers (an unknown space, width or height <= 0, keeps the wanted size).
WindowSize FitToDisplay(WindowSize wanted, WindowSize available);

}  // namespace eng::sdl
