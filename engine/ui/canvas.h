#pragma once
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace eng {

// Root of a UI tree drawn over the world in screen space. A root canvas spans the reference
// screen. A nested canvas draws with its parent's sorting order unless overrideSorting is set.
// A disabled canvas hides its whole subtree from drawing and hit tests.
class Canvas : public Component {
  ENG_COMPONENT(Canvas, "Canvas")
 public:
  int sortingOrder = 0;
  bool overrideSorting = false;

  bool IsPassive() const override { return true; }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // No parent canvas above it (enabled).
  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // The sorting order this canvas draws with (its own, or the parent canvas's).
  int effectiveSortingOrder() const;
  // Canvas units per screen pixel: overlay canvases are laid out in reference pixels.
  float scaleFactor() const { return 1; }
};

// Opacity and input switches for a subtree. Alphas multiply down the tree; interactable and
// blocksRaycasts are AND-ed, and ignoreParentGroups starts afresh at this group.
class CanvasGroup : public Component {
  ENG_COMPONENT(CanvasGroup, "CanvasGroup")
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
  bool IsPassive() const override { return true; }
};

// The effect of every enabled CanvasGroup from an object up to the root.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
GroupState GroupStateOf(const GameObject* go);

namespace UI {
// A root canvas object (RectTransform spanning the screen, Canvas) on the "UI" layer.
Canvas* CreateCanvas(std::string name, int sortingOrder = 0, Transform* parent = nullptr);
}  // namespace UI

}  // namespace eng
