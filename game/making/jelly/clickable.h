#pragma once

namespace Jelly {

// The press contract of tappable world objects found by a 2D ray cast at the pointer.
class IClickable {
 public:
  virtual ~IClickable() = default;
  virtual void OnMouseButtonDown() = 0;
  virtual void OnMouseButtonDrag() = 0;
  virtual void OnMouseButtonUp() = 0;
};

}  // namespace Jelly
