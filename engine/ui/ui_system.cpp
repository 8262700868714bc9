/*
 * Walks the canvases to lay out groups, produce draw commands and answer hit tests. Root canvases
 * are sorted by order and then by hierarchy path, and one depth-first walk resolves each rectangle
 * from its parent's and emits a node per enabled graphic, carrying its transform, clip, alpha and
 * order. Drawing repeats that walk on every call, while hit tests keep their node list until a
 * counter or a remembered value differs. Layouts run at LateUpdate from a list of groups that is
 * likewise rebuilt only on change.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_list_module.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/widgets.h"

namespace eng {

namespace {

// Below this size in reference pixels a text is too small to read: it is not drawn.
constexpr float kMinTextSize = 0.5f;

// A negative width stands for no clip at all. Rectangles that don't overlap must therefore give
// zero size: spans 0 to 10 and 20 to 30 would otherwise yield -10, which reads as unclipped.
Rect Intersect(const Rect& a, const Rect& b) {
  if (a.width < 0) return b;
  if (b.width < 0) return a;
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Screen bounding box of a local rectangle.
Rect Bounds(const Affine2& w, const Rect& r) {
  Vector2 c[4] = {w.Apply({r.x, r.y}), w.Apply({r.x, r.y + r.height}),
                  w.Apply({r.x + r.width, r.y + r.height}), w.Apply({r.x + r.width, r.y})};
  return Rect::Bounds(c, 4);
}

// Appends the sibling-index path from the list of all roots down to the object (hierarchy
// order) to out.
void AppendHierarchyPath(const Transform* t, std::vector<int>& out) {
  // Several paths share out, so only the part appended here may be reversed.
  const size_t begin = out.size();
  for (; t->parent(); t = t->parent()) out.push_back(t->GetSiblingIndex());
  int index = 0, found = -1;
  Engine::Current().ForEachRoot([&](GameObject* r) {
    if (r == t->gameObject() && found < 0) found = index;
    ++index;
  });
  out.push_back(found < 0 ? index : found);
  std::reverse(out.begin() + static_cast<std::ptrdiff_t>(begin), out.end());
}

// What a level passes down. Every visit works on its own copy, so a change made for one child's
// subtree does not reach its siblings.
struct Walk {
  Affine2 world;
  Rect rect;  // the enclosing rectangle, in the local space of the level being visited
  GroupState group;
  Rect clip{0, 0, -1, -1};
  const RectTransform* viewport = nullptr;  // clip once the walk reaches it
  int order = 0;
};

}  // namespace

UISystem::UISystem() { DrawList::Get().Register(this); }

UISystem::~UISystem() {
  if (auto* dl = Engine::Current().FindModule<DrawList>()) dl->Unregister(this);
}

const RectTransform::UIParts& UISystem::PartsOf(const RectTransform* rt) {
  const auto& comps = rt->gameObject()->components();
  // An equal component count means the cached parts still hold; OnObjectDestroyed zeroes the
  // stored count to force a new lookup. Where an object has several components of one kind, the
  // first is kept.
  if (rt->parts_count_ == comps.size()) return rt->parts_;
  RectTransform::UIParts p;
  for (auto& up : comps) {
    Component* c = up.get();
    if (!p.canvas) p.canvas = dynamic_cast<Canvas*>(c);
    if (!p.group) p.group = dynamic_cast<CanvasGroup*>(c);
    if (!p.graphic) p.graphic = dynamic_cast<Graphic*>(c);
    if (!p.scroll) p.scroll = dynamic_cast<ScrollRect*>(c);
    if (!p.layout) p.layout = dynamic_cast<LayoutGroup*>(c);
  }
  rt->parts_ = p;
  rt->parts_count_ = comps.size();
  return rt->parts_;
}

RectTransform* UISystem::AsRect(Transform* t) {
  return t->isRect() ? static_cast<RectTransform*>(t) : nullptr;
}

void UISystem::AddCanvas(Canvas* c) {
  hit_valid_ = false;
  if (std::find(canvases_.begin(), canvases_.end(), c) != canvases_.end()) return;
  canvases_.push_back(c);
  roots_dirty_ = true;
}

void UISystem::RemoveCanvas(Canvas* c) {
  hit_valid_ = false;
  if (std::erase(canvases_, c)) roots_dirty_ = true;
}

void UISystem::OnObjectDestroyed(Object* o) {
  auto* c = dynamic_cast<Component*>(o);
  if (!c) return;
  hit_valid_ = false;  // the kept hit list may hold it
  if (auto* canvas = dynamic_cast<Canvas*>(c)) RemoveCanvas(canvas);
  // Its address may be reused by a component of another type: look the parts up again.
  if (RectTransform* rt = UI::RectOf(c->gameObject())) rt->parts_count_ = 0;
}

bool UISystem::RootsCurrent() const {
  // The dirty flag is tested before the loop because RemoveCanvas may have left a pointer to a
  // destroyed canvas in roots_. Sorting orders are compared with the values used at the last sort.
  if (roots_dirty_ || roots_version_ != Engine::Current().hierarchyVersion()) return false;
  for (size_t i = 0; i < roots_.size(); ++i)
    if (roots_[i]->sortingOrder != root_orders_[i]) return false;
  return true;
}

// Sorted again only when the set of canvases, the hierarchy or a root's sorting order changed;
// the work reuses kept storage.
const std::vector<Canvas*>& UISystem::RootCanvases() {
  if (RootsCurrent()) return roots_;
  roots_dirty_ = false;
  roots_version_ = Engine::Current().hierarchyVersion();
  keyed_.clear();
  paths_.clear();
  for (Canvas* c : canvases_) {
    if (!c->isActiveAndEnabled() || !c->isRootCanvas() || !UI::RectOf(c->gameObject())) continue;
    // Paths are kept as offsets, since paths_ may reallocate while it grows; the pointer for the
    // sort is taken once all are in.
    const auto begin = static_cast<uint32_t>(paths_.size());
    AppendHierarchyPath(c->transform(), paths_);
    keyed_.push_back({c->sortingOrder, begin, static_cast<uint32_t>(paths_.size()) - begin, c});
  }
  const int* p = paths_.data();
  std::sort(keyed_.begin(), keyed_.end(), [p](const RootKey& a, const RootKey& b) {
    if (a.order != b.order) return a.order < b.order;
    // Paths compare index by index, and a path that is a prefix of another comes first: {0, 1},
    // then {0, 1, 0}, then {0, 2}.
    return std::lexicographical_compare(p + a.path, p + a.path + a.length, p + b.path,
                                        p + b.path + b.length);
  });
  // The hit list and the layout list each remember this number and rebuild when it has moved on.
  ++roots_generation_;
  roots_.clear();
  root_orders_.clear();
  for (const RootKey& k : keyed_) {
    roots_.push_back(k.canvas);
    root_orders_.push_back(k.order);
  }
  return roots_;
}

void UISystem::CollectNodes(std::vector<Node>& out) { CollectNodes(out, nullptr); }

void UISystem::CollectNodes(std::vector<Node>& out, HitMarks* marks) {
  out.clear();
  if (marks) {
    marks->canvases.clear();
    marks->scrolls.clear();
    marks->parents.clear();
  }
  uint64_t seq = 0;
  // Depth-first in sibling order: later siblings draw on top.
  auto visit = [&](auto& self, RectTransform* rt, const Walk& up) -> void {
    const auto& parts = PartsOf(rt);
    if (parts.canvas && !parts.canvas->enabled()) return;  // hides its subtree
    if (marks && parts.canvas)
      marks->canvases.push_back(
          {parts.canvas, parts.canvas->sortingOrder, parts.canvas->overrideSorting});
    Walk me = up;
    // The order passes to the whole subtree. A nested canvas that does not override keeps the
    // order of the canvas around it.
    if (parts.canvas && parts.canvas->overrideSorting) me.order = parts.canvas->sortingOrder;
    Affine2 local = rt->Resolve(up.rect, &me.rect);
    me.world = up.world * local;
    if (parts.group && parts.group->enabled()) {
      const CanvasGroup& g = *parts.group;
      // The reset comes before this group's own values are applied, so they still count. Otherwise
      // alphas multiply, 0.5 inside 0.5 giving 0.25, and one false flag above turns the flag off
      // below.
      if (g.ignoreParentGroups) me.group = {};
      me.group.alpha *= g.alpha;
      me.group.interactable = me.group.interactable && g.interactable;
      me.group.blocksRaycasts = me.group.blocksRaycasts && g.blocksRaycasts;
    }
    if (parts.scroll && parts.scroll->enabled()) {
      // The clip is not narrowed here but when the walk reaches the viewport, so the scroll
      // object's own graphic stays unclipped unless it is the viewport itself. Nested viewports
      // intersect.
      me.viewport = parts.scroll->viewRect();
      if (marks) marks->scrolls.push_back({parts.scroll, me.viewport});
    }
    if (rt == me.viewport) me.clip = Intersect(me.clip, Bounds(me.world, me.rect));
    if (parts.graphic && parts.graphic->enabled()) {
      out.push_back({parts.graphic, me.world, me.rect, me.clip, me.group.alpha,
                     me.group.blocksRaycasts, me.order, seq++});
    }
    for (Transform* child : rt->children()) {
      GameObject* go = child->gameObject();
      if (!go->activeSelf()) continue;
      if (RectTransform* crt = AsRect(child)) self(self, crt, me);  // only rectangles count
    }
  };
  const std::vector<Canvas*>& roots = RootCanvases();
  for (size_t i = 0; i < roots.size(); ++i) {  // by index: a graphic's draw may hit-test
    Canvas* c = roots[i];
    RectTransform* rt = UI::RectOf(c->gameObject());
    Walk w;
    if (Transform* p = rt->parent()) {
      // The walk starts below this parent and never visits it, so its transform is recorded for
      // HitNodesCurrent to compare.
      w.world = p->localToWorld();
      if (marks) marks->parents.push_back({p, w.world});
    } else {
      rt->StretchToParent();  // a root canvas spans the screen
    }
    w.rect = rt->ParentRect();
    w.order = c->sortingOrder;
    visit(visit, rt, w);
  }
  // Overriding canvases can put nodes out of order. The sort must be stable so that nodes of equal
  // order keep their walk order, which is their drawing order.
  auto byOrder = [](const Node& a, const Node& b) { return a.sortingOrder < b.sortingOrder; };
  if (!std::is_sorted(out.begin(), out.end(), byOrder))
    std::stable_sort(out.begin(), out.end(), byOrder);
}

bool UISystem::HitNodesCurrent() const {
  // The flag and counters come before the marks, whose raw pointers may be dead once a component
  // has been destroyed; OnObjectDestroyed clears hit_valid_ for that reason.
  if (!hit_valid_ || hit_layout_ != Transform::layoutChangeCount() ||
      hit_hierarchy_ != Engine::Current().hierarchyVersion() || hit_roots_ != roots_generation_ ||
      !RootsCurrent())
    return false;
  for (const CanvasMark& m : hit_marks_.canvases)
    if (m.canvas->sortingOrder != m.order || m.canvas->overrideSorting != m.overrideSorting)
      return false;
  for (const ScrollMark& m : hit_marks_.scrolls)
    if (m.scroll->viewRect() != m.view) return false;
  for (const ParentMark& m : hit_marks_.parents) {
    const Affine2 w = m.parent->localToWorld();
    if (!(w.a == m.world.a && w.b == m.world.b && w.c == m.world.c && w.d == m.world.d &&
          w.tx == m.world.tx && w.ty == m.world.ty))
      return false;
  }
  return true;
}

std::vector<RaycastResult> UISystem::RaycastAll(Vector2 p) {
  std::vector<RaycastResult> hits;
  RaycastAll(p, hits);
  return hits;
}

void UISystem::RaycastAll(Vector2 p, std::vector<RaycastResult>& hits) {
  hits.clear();
  if (!HitNodesCurrent()) {
    CollectNodes(hit_nodes_, &hit_marks_);
    hit_valid_ = true;
    // The counters are read after the walk because the walk can change them itself, by stretching
    // a root canvas or sorting the roots again. Read earlier, they would make the new list look
    // stale at once.
    hit_layout_ = Transform::layoutChangeCount();
    hit_hierarchy_ = Engine::Current().hierarchyVersion();
    hit_roots_ = roots_generation_;
  }
  // Nodes are in drawing order, so going backwards lists the topmost hit first.
  for (auto it = hit_nodes_.rbegin(); it != hit_nodes_.rend(); ++it) {
    const Node& n = *it;
    if (!n.graphic->raycastTarget || !n.blocksRaycasts) continue;
    if (n.clip.width >= 0 && !n.clip.Contains(p)) continue;
    const Affine2& w = n.world;
    // Without rotation or skew the inverse is one division per axis: with scale 2 and offset 100,
    // screen x 140 is local 20. A zero scale is kept away from these divisions.
    bool axisAligned = w.b == 0 && w.c == 0 && w.a != 0 && w.d != 0;
    Vector2 local =
        axisAligned ? Vector2{(p.x - w.tx) / w.a, (p.y - w.ty) / w.d} : w.Inverse().Apply(p);
    if (!n.rect.Contains(local)) continue;
    hits.push_back({n.graphic->gameObject(), n.graphic, n.sortingOrder, n.sequence});
  }
}

void UISystem::CollectDraws(std::vector<DrawCommand>& out) {
  CollectNodes(draw_nodes_);
  // World space has y up from the bottom, draw commands have y down from the top.
  auto toScreen = [](Vector2 v) { return Vector2{v.x, kReferenceHeight - v.y}; };
  for (const Node& n : draw_nodes_) {
    if (n.alpha <= 0) continue;  // a group faded it out: nothing to build
    DrawCommand cmd;
    Rect r = n.rect;
    // Stays false if BuildDraw does not finish, and the command is then dropped.
    bool draw = false;
    Guarded("UI draw", [&] { draw = n.graphic->BuildDraw(r, cmd); });
    // Group alpha is applied after the build because BuildDraw assigns the whole colour.
    cmd.color.a *= n.alpha;
    if (!draw || cmd.color.a <= 0) {
      RecycleDrawText(cmd);
      continue;
    }
    if (cmd.kind == DrawCommand::Text) {
      // A text takes its transform's scale as a picture does: a label scaled to nothing (a
      // button waiting to pop in) shows nothing, a pulsing one grows with its button.
      cmd.fontSize *= std::hypot(n.world.c, n.world.d);
      if (cmd.fontSize < kMinTextSize) {
        RecycleDrawText(cmd);
        continue;
      }
    }
    // Top-left, top-right, bottom-right, bottom-left, taken from r because BuildDraw may have
    // narrowed it.
    cmd.corners[0] = toScreen(n.world.Apply({r.x, r.y + r.height}));
    cmd.corners[1] = toScreen(n.world.Apply({r.x + r.width, r.y + r.height}));
    cmd.corners[2] = toScreen(n.world.Apply({r.x + r.width, r.y}));
    cmd.corners[3] = toScreen(n.world.Apply({r.x, r.y}));
    if (n.clip.width >= 0)
      cmd.clip = {n.clip.x, kReferenceHeight - n.clip.y - n.clip.height, n.clip.width,
                  n.clip.height};
    cmd.sortKey = SortKeyFor(n.sortingOrder);
    cmd.sequence = n.sequence;
    out.push_back(std::move(cmd));
  }
}

// The walk the layouts were once applied by each frame, now made only when something changed.
void UISystem::GatherLayouts() {
  layouts_.clear();
  auto visit = [&](auto& self, RectTransform* rt) -> void {
    const auto& parts = PartsOf(rt);
    if (parts.canvas && !parts.canvas->enabled()) return;
    // A group is added before its children are visited, so an outer layout sizes an inner group
    // before that one places its own children.
    if (parts.layout && parts.layout->enabled()) layouts_.emplace_back(parts.layout);
    for (Transform* child : rt->children()) {
      RectTransform* crt = AsRect(child);
      if (crt && child->gameObject()->activeSelf()) self(self, crt);
    }
  };
  const std::vector<Canvas*>& roots = RootCanvases();
  for (size_t i = 0; i < roots.size(); ++i) visit(visit, UI::RectOf(roots[i]->gameObject()));
  layouts_dirty_ = false;
  layouts_roots_ = roots_generation_;
  layouts_version_ = Engine::Current().hierarchyVersion();
}

void UISystem::ApplyLayouts() {
  // Must precede the test below, since a new sort changes roots_generation_.
  RootCanvases();  // brings the roots up to date
  if (layouts_dirty_ || layouts_roots_ != roots_generation_ ||
      layouts_version_ != Engine::Current().hierarchyVersion())
    GatherLayouts();
  for (size_t i = 0; i < layouts_.size(); ++i)  // by index: a layout may switch another
    if (LayoutGroup* g = layouts_[i].get()) Guarded("layout", [&] { g->ApplyLayout(); });
}

void UISystem::OnPhase(Phase p) {
  if (p == Phase::LateUpdate) ApplyLayouts();
}

}  // namespace eng
