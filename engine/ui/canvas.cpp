/*
 * Settles how nested canvases relate and what canvas groups allow for an object. Canvas climbs the
 * parents to find the enabled canvas above it, and is listed with UISystem from enable to disable.
 * Group state is worked out from the root down by GroupStateOfTransform and kept on rectangles
 * until CanvasGroup::SettingChanged marks the subtree stale.
 */
#include "engine/ui/canvas.h"

#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"

namespace eng {

namespace {
// Starts at the parent, so a canvas never finds itself, and climbs past disabled canvases.
Canvas* EnabledCanvasAbove(const Transform* t) {
  for (t = t->parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return c;
  return nullptr;
}
}  // namespace

void Canvas::Awake() {
  if (!UI::RectOf(gameObject())) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  UISystem::Get().AddCanvas(this);
  EventSystem::Get();  // pointer events start with the first canvas
}

void Canvas::OnDisable() {
  if (auto* ui = Engine::Current().FindModule<UISystem>()) ui->RemoveCanvas(this);
}

void Canvas::OnDestroy() { OnDisable(); }

bool Canvas::isRootCanvas() const { return EnabledCanvasAbove(transform()) == nullptr; }

Canvas* Canvas::rootCanvas() {
  Canvas* c = this;
  while (Canvas* up = EnabledCanvasAbove(c->transform())) c = up;
  return c;
}

// An override ends the climb: below a root of order 5, a plain nested canvas gives 5, while one
// overriding with 9 gives 9 to itself and to plain canvases inside it.
int Canvas::effectiveSortingOrder() const {
  if (overrideSorting) return sortingOrder;
  Canvas* up = EnabledCanvasAbove(transform());
  return up ? up->effectiveSortingOrder() : sortingOrder;
}

// Each setting is rebuilt with this group as owner; GroupSetting's own copy has no owner, so its
// changes would leave the cache below stale.
CanvasGroup::CanvasGroup(const CanvasGroup& o)
    : Component(o),
      alpha(this, o.alpha),
      interactable(this, o.interactable),
      blocksRaycasts(this, o.blocksRaycasts),
      ignoreParentGroups(this, o.ignoreParentGroups) {}

void CanvasGroup::SettingChanged() {
  Transform::NoteLayoutChange();
  if (Transform* t = transform()) t->InvalidateSubtree();
}

// Worked out top-down and kept on each rectangle; a plain transform on the way keeps nothing
// but is marked too, so a later change above still reaches the rectangles below it.
GroupState GroupStateOfTransform(const Transform* t) {
  // Being marked valid is not enough, as a plain transform is marked but stores nothing. The
  // recursion stops at the nearest valid rectangle or at the root.
  if (t->derivedStateValid() && t->isRect())
    return static_cast<const RectTransform*>(t)->group_state_;
  GroupState s = t->parent() ? GroupStateOfTransform(t->parent()) : GroupState{};
  const auto& comps = t->gameObject()->components();
  // The reset needs its own pass before the combining one; otherwise a later group on this object
  // could wipe out what an earlier one contributed.
  for (auto& c : comps)
    if (c->ShapesSubtree())
      if (auto* g = dynamic_cast<const CanvasGroup*>(c.get());
          g && g->enabled() && g->ignoreParentGroups)
        s = {};
  for (auto& c : comps) {
    if (!c->ShapesSubtree()) continue;
    auto* g = dynamic_cast<const CanvasGroup*>(c.get());
    if (!g || !g->enabled()) continue;
    s.alpha *= g->alpha;
    s.interactable = s.interactable && g->interactable;
    s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
  }
  if (t->isRect()) static_cast<const RectTransform*>(t)->group_state_ = s;
  t->MarkDerivedStateValid();
  return s;
}

GroupState GroupStateOf(const GameObject* go) { return GroupStateOfTransform(go->transform()); }

namespace UI {
Canvas* CreateCanvas(std::string name, int sortingOrder, Transform* parent) {
  RectTransform* rt = CreateElement(std::move(name), parent);
  rt->StretchToParent();
  // The element already has its RectTransform here, so Canvas::Awake need not add one.
  auto* c = rt->gameObject()->AddComponent<Canvas>();
  c->sortingOrder = sortingOrder;
  return c;
}
}  // namespace UI

}  // namespace eng
