/*
 * Measures where scene objects sit on screen, decides whether a tap at an object's centre would
 * land on it, and turns the result into log text. LogDump calls DumpObjects, which hands each root
 * to Walk; Walk measures a UI object by its RectTransform and other objects by their renderers and
 * colliders. ReachForTap asks a similar question about one object and stops at the first reason to
 * refuse. Results use a top-left origin while raycasts and the camera use a bottom-left one, so y
 * is flipped between the two.
 */
#include "app/dump.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/renderer.h"
#ifdef SNACK_HAVE_UI
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#endif

namespace app {

namespace {

using eng::GameObject;
using eng::Rect;
using eng::Vector2;

// An empty `a` means nothing has been gathered yet, so a caller can start from nullopt and fold
// rectangles in. {0, 0, 10, 10} with {20, 5, 10, 10} gives {0, 0, 30, 15}.
Rect Union(std::optional<Rect> a, const Rect& b) {
  if (!a) return b;
  float x0 = std::min(a->x, b.x), y0 = std::min(a->y, b.y);
  float x1 = std::max(a->x + a->width, b.x + b.width);
  float y1 = std::max(a->y + a->height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 ToBottomLeft(Vector2 topLeft) { return {topLeft.x, eng::kReferenceHeight - topLeft.y}; }

#ifdef SNACK_HAVE_UI
// H is a handler interface rather than a component type, hence the dynamic_cast over the whole
// component list. Disabled handlers do not count.
template <typename H>
bool HasActiveHandler(const GameObject* go) {
  for (auto& c : go->components())
    if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
  return false;
}

// The object that takes a press, click or drag on `hit`, as the event system bubbles them.
template <typename H>
GameObject* HandlerFrom(GameObject* hit) {
  for (eng::Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
    if (HasActiveHandler<H>(t->gameObject())) return t->gameObject();
  return nullptr;
}

// The topmost hit is often a child without handlers, such as a button's label, so the hit is
// bubbled up to the nearest handler. `go` passes if it is that handler for at least one of press,
// click or drag.
bool UiTapReaches(GameObject* go, const Rect& rect) {
  auto* ui = eng::Engine::Current().FindModule<eng::UISystem>();
  if (!ui || !go->activeInHierarchy()) return false;
  auto hits = ui->RaycastAll(ToBottomLeft(rect.center()));
  if (hits.empty()) return false;
  GameObject* top = hits.front().gameObject;
  if (HandlerFrom<eng::IPointerDownHandler>(top) != go &&
      HandlerFrom<eng::IPointerClickHandler>(top) != go &&
      HandlerFrom<eng::IDragHandler>(top) != go)
    return false;
  // A switched-off widget hears the press and ignores it.
  for (auto* s : go->GetComponents<eng::Selectable>())
    if (s->isActiveAndEnabled() && !s->IsInteractable()) return false;
  return true;
}

// Any UI hit counts, even one with no handler: a plain picture over the world still blocks a world
// tap.
bool UiCovers(Vector2 topLeft) {
  auto* ui = eng::Engine::Current().FindModule<eng::UISystem>();
  return ui && !ui->RaycastAll(ToBottomLeft(topLeft)).empty();
}
#else
bool UiCovers(Vector2) { return false; }
#endif

// Screen bounds of an object's own world renderers and colliders.
std::optional<Rect> WorldRect(GameObject* go, const eng::WorldView& view) {
  std::optional<Rect> out;
  if (go->activeInHierarchy()) {
    std::vector<eng::DrawCommand> draws;
    for (auto* r : go->GetComponents<eng::Renderer>())
      if (r->isActiveAndEnabled()) r->EmitDraws(view, draws);
    for (auto& d : draws) out = Union(out, Rect::Bounds(d.corners, 4));
  }
  // Unlike the renderers above, colliders are asked for their shapes even when the object is
  // inactive, so an inactive object can still get a rectangle and be listed with active=0.
  std::vector<eng::ColliderShape> shapes;
  for (auto* c : go->GetComponents<eng::Collider2D>())
    c->BuildShapes(go->transform()->localToWorld(), shapes);
  for (auto& s : shapes) {
    std::vector<Vector2> pts;
    // Two opposite corners of the enclosing square stand for the circle: centre (2, 1) with radius
    // 0.5 gives (1.5, 0.5) and (2.5, 1.5).
    if (s.kind == eng::ColliderShape::Circle) {
      pts = {view.ToScreen(s.center - Vector2{s.radius, s.radius}),
             view.ToScreen(s.center + Vector2{s.radius, s.radius})};
    } else {
      for (Vector2 p : s.points) pts.push_back(view.ToScreen(p));
    }
    if (!pts.empty()) out = Union(out, Rect::Bounds(pts.data(), pts.size()));
  }
  return out;
}

// The topmost collider a world tap at the centre finds is the object's own, and no UI is over it.
bool WorldTapReaches(GameObject* go, const Rect& rect, const eng::Camera& cam) {
  if (!go->activeInHierarchy() || go->GetComponents<eng::Collider2D>().empty()) return false;
  if (!eng::Engine::Current().FindModule<eng::Physics2D>() || UiCovers(rect.center())) return false;
  Vector2 c = ToBottomLeft(rect.center());
  eng::Vector3 world = cam.ScreenToWorldPoint({c.x, c.y, 0});
  // Objects the camera does not draw, and those on the Ignore Raycast layer, must not count as the
  // hit.
  uint32_t mask =
      cam.cullingMask & ~eng::LayerMask::Bit(eng::Engine::Current().NameToLayer("Ignore Raycast"));
  eng::Collider2D* hit = eng::Physics2D::OverlapPoint({world.x, world.y}, mask);
  // The match is exact: a child's collider on top makes this false, whereas ReachForTap accepts
  // children.
  return hit && hit->gameObject() == go;
}

// An object counts as under itself, and a null `go` is under nothing.
bool IsUnder(const GameObject* go, const GameObject* top) {
  for (const eng::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    if (t->gameObject() == top) return true;
  return false;
}

// Some world picture of the object or its children shows.
bool WorldDrawn(GameObject* go, const eng::Camera* cam) {
  if (!cam) return false;
  eng::WorldView view{cam};
  std::vector<eng::DrawCommand> draws;
  std::vector<eng::Transform*> stack{go->transform()};
  while (!stack.empty()) {
    eng::Transform* t = stack.back();
    stack.pop_back();
    // Skipping here also drops the whole subtree, as the children are pushed only further down.
    if (!t->gameObject()->activeInHierarchy()) continue;
    for (auto* r : t->gameObject()->GetComponents<eng::Renderer>())
      if (r->isActiveAndEnabled()) r->EmitDraws(view, draws);
    for (eng::Transform* c : t->children()) stack.push_back(c);
  }
  return std::any_of(draws.begin(), draws.end(),
                     [](const eng::DrawCommand& d) { return d.color.a > 0; });
}

}  // namespace

// Climbs from the object to its root, putting each name in front. Null gives an empty path.
std::string PathOf(const GameObject* go) {
  std::string path;
  for (const eng::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
  return path;
}

// The checks run in a fixed order: active, drawn, on screen, then topmost target. Each later one
// relies on `point` or `drawn` from the earlier ones, and the first failure supplies the refusal
// text.
TapReach ReachForTap(GameObject* go) {
  if (!go || !go->activeInHierarchy()) return {std::nullopt, "no active object of that name"};
  auto at = [](Vector2 p) { return fmt::format("{} {}", std::lround(p.x), std::lround(p.y)); };
  Vector2 point;
  bool drawn = false;
  const eng::Camera* cam = eng::Camera::main();
#ifdef SNACK_HAVE_UI
  auto* ui = eng::Engine::Current().FindModule<eng::UISystem>();
  auto* rt = dynamic_cast<eng::RectTransform*>(go->transform());
  if (rt) {
    point = rt->screenRect().center();
    point.y = eng::kReferenceHeight - point.y;
    if (ui) {
      std::vector<eng::UISystem::Node> nodes;
      ui->CollectNodes(nodes);
      // A clear hit area of its own counts (an invisible button over its picture); a group
      // faded to nothing or a scale of zero does not.
      drawn = std::any_of(nodes.begin(), nodes.end(), [&](const eng::UISystem::Node& n) {
        // A zero determinant means the transform squashes the graphic to a line or a point: a=1,
        // d=0, b=c=0 gives 0, so nothing shows.
        const eng::Affine2& w = n.world;
        const eng::Graphic& g = *n.graphic;
        bool shows = g.color.a * g.tint().a > 0 || (g.gameObject() == go && g.raycastTarget);
        return n.alpha > 0 && shows && w.a * w.d - w.b * w.c != 0 && IsUnder(g.gameObject(), go);
      });
    }
  }
#endif
  // Reached by world objects, and by UI objects for which no visible graphic was found; those may
  // still carry world renderers.
  if (!drawn) {
    if (!cam) return {std::nullopt, "there is no camera to see it"};
    eng::Vector3 s = cam->WorldToScreenPoint(go->transform()->position());
#ifdef SNACK_HAVE_UI
    // A RectTransform keeps the rectangle centre found above; only a plain transform takes its
    // point from the projected position.
    if (!rt)
#endif
      point = {s.x, cam->pixelHeight - s.y};
    drawn = WorldDrawn(go, cam);
  }
  if (!drawn) return {std::nullopt, "it is not drawn"};
  if (point.x < 0 || point.x > eng::kReferenceWidth || point.y < 0 ||
      point.y > eng::kReferenceHeight)
    return {std::nullopt, fmt::format("it is off screen at {}", at(point))};
  GameObject* top = nullptr;
#ifdef SNACK_HAVE_UI
  // UI is asked first because it lies over the world. The colliders are consulted only when no UI
  // is hit.
  if (ui) {
    auto hits = ui->RaycastAll(ToBottomLeft(point));
    if (!hits.empty()) top = hits.front().gameObject;
  }
#endif
  if (!top && cam && eng::Engine::Current().FindModule<eng::Physics2D>()) {
    Vector2 c = ToBottomLeft(point);
    eng::Vector3 world = cam->ScreenToWorldPoint({c.x, c.y, 0});
    uint32_t mask = cam->cullingMask &
                    ~eng::LayerMask::Bit(eng::Engine::Current().NameToLayer("Ignore Raycast"));
    if (eng::Collider2D* hit = eng::Physics2D::OverlapPoint({world.x, world.y}, mask))
      top = hit->gameObject();
  }
  if (!top) return {std::nullopt, fmt::format("nothing takes a tap at its centre {}", at(point))};
  // A child on top is fine: a tap that finds a button's label still belongs to the button.
  if (!IsUnder(top, go))
    return {std::nullopt, fmt::format("{} covers its centre {}", PathOf(top), at(point))};
  return {point, {}};
}

namespace {

// Lists a parent before its children and passes the path down, so it is not rebuilt from the root
// for each object. A nameless object gets no entry, but its children are still visited.
void Walk(GameObject* go, const std::string& parentPath, const eng::Camera* cam,
          std::vector<DumpEntry>& out) {
  std::string path = parentPath.empty() ? go->name() : parentPath + "/" + go->name();
  std::optional<DumpEntry> e;
#ifdef SNACK_HAVE_UI
  if (auto* rt = dynamic_cast<eng::RectTransform*>(go->transform())) {
    Rect r = rt->screenRect();  // bottom-left origin
    // The flipped y must name the top edge, so the height is subtracted too: y=100 with height 50
    // becomes the reference height minus 150.
    e = DumpEntry{path, {r.x, eng::kReferenceHeight - r.y - r.height, r.width, r.height}};
    e->interactable = UiTapReaches(go, e->rect);
  }
#endif
  // Without a camera, objects that are not UI have no screen place and are left out.
  if (!e && cam) {
    eng::WorldView view{cam};
    if (std::optional<Rect> r = WorldRect(go, view)) {
      e = DumpEntry{path, *r};
      e->interactable = WorldTapReaches(go, *r, *cam);
    }
  }
  if (e && !go->name().empty()) {
    e->active = go->activeInHierarchy();
    out.push_back(std::move(*e));
  }
  for (eng::Transform* child : go->transform()->children())
    Walk(child->gameObject(), path, cam, out);
}

}  // namespace

// The tap checks find their modules through Engine::Current(), so `engine` has to be the current
// one. With no active scene, only the kept-alive objects are listed.
std::vector<DumpEntry> DumpObjects(eng::Engine& engine) {
  std::vector<DumpEntry> out;
  const eng::Camera* cam = eng::Camera::main();
  if (eng::Scene* s = engine.scenes().GetActiveScene())
    for (GameObject* root : s->GetRootGameObjects()) Walk(root, "", cam, out);
  for (GameObject* root : engine.keptAliveScene().GetRootGameObjects()) Walk(root, "", cam, out);
  return out;
}

// Each number is rounded on its own, halves away from zero, so x + w can differ by a pixel from
// the rounded right edge: x=0.4 and w=0.4 print as 0 and 0, though the edge at 0.8 rounds to 1.
std::string FormatDumpEntry(const DumpEntry& e) {
  auto px = [](float v) { return static_cast<long>(std::lround(v)); };
  return fmt::format("dump: {} x={} y={} w={} h={} active={} interactable={}", e.path, px(e.rect.x),
                     px(e.rect.y), px(e.rect.width), px(e.rect.height), e.active ? 1 : 0,
                     e.interactable ? 1 : 0);
}

void LogDump(eng::Engine& engine) {
  std::vector<DumpEntry> entries = DumpObjects(engine);
  eng::Scene* s = engine.scenes().GetActiveScene();
  eng::Log::Info("dump at {:.2f} s, scene {}: {} objects", engine.time().unscaledTime,
                 s ? s->name() : std::string("none"), entries.size());
  // The line goes in as an argument, not as the format string, so braces in an object's name are
  // printed as they are.
  for (const DumpEntry& e : entries) eng::Log::Info("{}", FormatDumpEntry(e));
}

}  // namespace app
