#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"

namespace eng {

// Named sorting layers, drawn in the order they were added. "Default" (id 0) is always first.
// Process-wide, like the project's layer settings.
class SortingLayers {
 public:
  // Appends a layer above the others; an existing name gives its id back.
  static int Add(std::string_view name);
  static int NameToID(std::string_view name);  // -1 when unknown
  static std::string IDToName(int id);         // empty when unknown
  static int GetLayerValueFromID(int id);      // draw position; unknown ids draw as Default
  static int count();
  static void Reset();  // back to "Default" alone (tests)
};

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// How a world renderer maps world units to the reference screen (top-left origin, y down).
struct WorldView {
  const Camera* camera = nullptr;
  Vector2 ToScreen(Vector2 world) const {
    Vector3 s = camera->WorldToScreenPoint(Vector3(world.x, world.y, 0));
    return {s.x, camera->pixelHeight - s.y};
  }
  float pixelsPerUnit() const { return 1.0f / camera->unitsPerPixel(); }
  // Corners of a local rectangle (x0..x1, y0..y1 in the transform's space, y up) as a
  // DrawCommand wants them: top-left, top-right, bottom-right, bottom-left.
  void Quad(const Affine2& toWorld, float x0, float y0, float x1, float y1, Vector2 out[4]) const;
};

// Base of everything drawn in the world. The draw list collects active renderers seen by the
// main camera, sorts them by sorting group, layer, order and scene order, and applies masks.
class Renderer : public Component {
 public:
  // What the draw list's walk looks for (Component::walkTag), without a cast per component.
  static constexpr uint8_t kWalkRenderer = 1, kWalkSortingGroup = 2, kWalkMask = 4;
  Renderer() { walk_tag_ = kWalkRenderer; }

  int sortingLayerID = 0;
  int sortingOrder = 0;
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

  std::string sortingLayerName() const { return SortingLayers::IDToName(sortingLayerID); }
  // An unknown name logs a warning and keeps the current layer.
  void set_sortingLayerName(std::string_view name);

  // Appends this frame's commands in reference pixels. Sort keys, sequence and mask clips are
  // filled in by the draw list afterwards.
  virtual void EmitDraws(const WorldView& view, std::vector<DrawCommand>& out) = 0;
};

// Children of a sorting group sort together as one unit at the group's layer and order; inside
// the group they sort among themselves as usual.
class SortingGroup : public Component {
  ENG_COMPONENT(SortingGroup, "SortingGroup")
 public:
  SortingGroup() { walk_tag_ = Renderer::kWalkSortingGroup; }
  int sortingLayerID = 0;
  int sortingOrder = 0;
  std::string sortingLayerName() const { return SortingLayers::IDToName(sortingLayerID); }
  void set_sortingLayerName(std::string_view name);
  bool IsPassive() const override { return true; }
};

// A sprite-shaped area; renderers with a mask interaction that lie under the mask's parent (the
// parent itself, its children and theirs; everything, for a mask at a scene root) are clipped
// to the bounding rectangle of their masks (inside) or have it cut out (outside). So a cup's
// mask clips that cup's tea alone, and each piece of a pizza is seen through its own mask.
// Masks are invisible themselves.
class SpriteMask : public Component {
  ENG_COMPONENT(SpriteMask, "SpriteMask")
 public:
  SpriteMask() { walk_tag_ = Renderer::kWalkMask; }
  const Sprite* sprite() const { return sprite_; }
  void set_sprite(const Sprite* s) { sprite_ = s; }
  void SetSprite(const std::string& name);
  bool IsPassive() const override { return true; }
  // Axis-aligned bounds on screen, in reference pixels (top-left origin).
  Rect ScreenRect(const WorldView& view) const;

 private:
  const Sprite* sprite_ = nullptr;
};

}  // namespace eng
