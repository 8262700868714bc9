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

class CanvasGroup;

// One setting of a canvas group. It reads and assigns like the plain value it holds; a change
// marks what the objects below derive from their groups stale, so a button under the group sees
// the new state at once.
template <typename T>
class GroupSetting {
 public:
  GroupSetting(CanvasGroup* owner, T value) : owner_(owner), value_(value) {}
  // A copy is a snapshot of the value, tied to no group (a lambda returning a setting makes one).
  GroupSetting(const GroupSetting& o) : owner_(nullptr), value_(o.value_) {}
  GroupSetting& operator=(const GroupSetting& o) { return *this = o.value_; }
  GroupSetting& operator=(T value);
  operator T() const { return value_; }  // NOLINT: reads like the field it stands for
  T value() const { return value_; }

 private:
  CanvasGroup* owner_;
  T value_;
};

// Opacity and input switches for a subtree. Alphas multiply down the tree; interactable and
// blocksRaycasts are AND-ed, and ignoreParentGroups starts afresh at this group. A group counts
// while its component is enabled. What the groups allow is cached per subtree (see
// GroupStateOf): a change of a setting, of the enabled switch, of a parent, or a group added or
// removed marks the cache below stale.
class CanvasGroup : public Component {
  ENG_COMPONENT(CanvasGroup, "CanvasGroup")
 public:
  CanvasGroup() = default;
  CanvasGroup(const CanvasGroup& o);

  GroupSetting<float> alpha{this, 1};
  GroupSetting<bool> interactable{this, true};
  GroupSetting<bool> blocksRaycasts{this, true};
  GroupSetting<bool> ignoreParentGroups{this, false};

  bool IsPassive() const override { return true; }
  bool ShapesSubtree() const override { return true; }
  // Marks the cached group state of this object's subtree stale.
  void SettingChanged();
};

template <typename T>
GroupSetting<T>& GroupSetting<T>::operator=(T value) {
  if (value_ == value) return *this;
  value_ = value;
  if (owner_) owner_->SettingChanged();
  return *this;
}

// What the enabled canvas groups from an object up to the root allow. Cached on each rectangle
// and worked out again only after a change above it, so asking costs nothing per frame.
GroupState GroupStateOf(const GameObject* go);
GroupState GroupStateOfTransform(const Transform* t);

namespace UI {
// A root canvas object (RectTransform spanning the screen, Canvas) on the "UI" layer.
Canvas* CreateCanvas(std::string name, int sortingOrder = 0, Transform* parent = nullptr);
}  // namespace UI

}  // namespace eng
