#include "engine/ui/canvas.h"

#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"

namespace eng {

namespace {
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

int Canvas::effectiveSortingOrder() const {
  if (overrideSorting) return sortingOrder;
  Canvas* up = EnabledCanvasAbove(transform());
  return up ? up->effectiveSortingOrder() : sortingOrder;
}

GroupState GroupStateOf(const GameObject* go) {
  GroupState s;
  for (const Transform* t = go->transform(); t; t = t->parent()) {
    bool stop = false;
    for (auto& c : t->gameObject()->components()) {
      auto* g = dynamic_cast<const CanvasGroup*>(c.get());
      if (!g || !g->enabled()) continue;
      s.alpha *= g->alpha;
      s.interactable = s.interactable && g->interactable;
      s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) break;
  }
  return s;
}

namespace UI {
Canvas* CreateCanvas(std::string name, int sortingOrder, Transform* parent) {
  RectTransform* rt = CreateElement(std::move(name), parent);
  rt->StretchToParent();
  auto* c = rt->gameObject()->AddComponent<Canvas>();
  c->sortingOrder = sortingOrder;
  return c;
}
}  // namespace UI

}  // namespace eng
