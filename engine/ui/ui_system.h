#pragma once
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/draw_list.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace eng {

class Canvas;
class Graphic;

// The UI pass: walks the enabled canvases in draw order (canvas sorting order, then hierarchy
// order), applies layout groups after LateUpdate, and hands every visible graphic to the
// renderer as a DrawCommand. Hit tests use the same walk.
class UISystem : public Module, public DrawSource {
 public:
  UISystem();  // registers with the DrawList
  ~UISystem() override;
  static UISystem& Get() { return Engine::Current().GetModule<UISystem>(); }

  // One visible graphic as the walk saw it.
  struct Node {
    Graphic* graphic = nullptr;
    Affine2 world;            // local rectangle to canvas (screen) space
    Rect rect;                // local rectangle
    Rect clip{0, 0, -1, -1};  // screen, bottom-left origin; width < 0 means none
    float alpha = 1;          // product of the canvas groups above
    bool blocksRaycasts = true;
    int sortingOrder = 0;
    uint64_t sequence = 0;
  };

  // Visible graphics in draw order (bottom first).
  void CollectNodes(std::vector<Node>& out);
  void CollectDraws(std::vector<DrawCommand>& out) override;
  std::vector<RaycastResult> RaycastAll(Vector2 screenPos);
  // The same into kept storage (cleared first): a hit test each input frame allocates nothing.
  void RaycastAll(Vector2 screenPos, std::vector<RaycastResult>& out);
  // Applies every active layout group under the enabled canvases, parents first. The list of
  // groups is kept until a group is switched, a canvas is or the hierarchy changes.
  void ApplyLayouts();
  void LayoutsChanged() { layouts_dirty_ = true; }

  // Draw commands of the UI sort after every world command.
  static int64_t SortKeyFor(int sortingOrder) {
    return (int64_t{1} << 40) + int64_t{sortingOrder} * (int64_t{1} << 20);
  }

  void OnPhase(Phase p) override;
  void OnObjectDestroyed(Object* o) override;
  void AddCanvas(Canvas* c);
  void RemoveCanvas(Canvas* c);

 private:
  // The enabled root canvases in draw order: sorting order, then hierarchy order.
  const std::vector<Canvas*>& RootCanvases();
  bool RootsCurrent() const;
  static const RectTransform::UIParts& PartsOf(const RectTransform* rt);
  static RectTransform* AsRect(Transform* t);
  std::vector<Canvas*> canvases_;  // enabled canvases, root or nested
  std::vector<Canvas*> roots_;
  std::vector<int> root_orders_;  // the roots' sorting orders when they were sorted
  uint64_t roots_version_ = 0;    // the hierarchy version they were sorted at
  bool roots_dirty_ = true;       // a canvas was enabled or disabled since
  struct RootKey {
    int order;
    uint32_t path, length;  // in paths_
    Canvas* canvas;
  };
  std::vector<RootKey> keyed_;
  std::vector<int> paths_;
  uint64_t roots_generation_ = 0;  // grows each time the roots are sorted again
  // The layout groups to apply, parents first, and what they were gathered from.
  void GatherLayouts();
  std::vector<Ref<LayoutGroup>> layouts_;
  bool layouts_dirty_ = true;
  uint64_t layouts_roots_ = ~uint64_t{0}, layouts_version_ = ~uint64_t{0};
  // Kept between frames for their storage; drawing calls graphics, which may hit-test.
  std::vector<Node> draw_nodes_;
  // The hit test's walk, kept while nothing it depends on changed: the hierarchy, the layout
  // change count (rectangles, activations, switched components, canvas groups) and the values
  // read from plain fields on the way (canvas sorting, scroll views, a root canvas's parent).
  struct CanvasMark {
    Canvas* canvas;
    int order;
    bool overrideSorting;
  };
  struct ScrollMark {
    ScrollRect* scroll;
    const RectTransform* view;
  };
  struct ParentMark {
    Transform* parent;
    Affine2 world;
  };
  struct HitMarks {
    std::vector<CanvasMark> canvases;
    std::vector<ScrollMark> scrolls;
    std::vector<ParentMark> parents;
  };
  void CollectNodes(std::vector<Node>& out, HitMarks* marks);
  bool HitNodesCurrent() const;
  std::vector<Node> hit_nodes_;
  HitMarks hit_marks_;
  bool hit_valid_ = false;
  uint64_t hit_layout_ = 0, hit_hierarchy_ = 0, hit_roots_ = 0;
};

}  // namespace eng
