#include "engine/render/draw_list_module.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace eng {

namespace {
// One step of a renderer's sort path: its sorting groups from the outermost, then itself.
struct SortStep {
  int layer, order;
  uint32_t index;  // scene order
  auto operator<=>(const SortStep&) const = default;
};

struct WorldItem {
  Renderer* renderer;
  uint32_t first, count;  // its steps in the shared step list
};

bool Valid(const Rect& r) { return r.width >= 0 && r.height >= 0; }

Rect Union(const Rect& a, const Rect& b) {
  if (!Valid(a)) return b;
  float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(const Rect& a, const Rect& b) {
  if (!Valid(a)) return b;
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Gathers the world in scene order: renderers with their sort paths, and the masks.
class WorldWalk {
 public:
  explicit WorldWalk(const Camera& cam) : cam_(cam) {}
  std::vector<SortStep> steps;
  std::vector<WorldItem> items;
  std::vector<SpriteMask*> masks;

  void Visit(GameObject* g) {
    if (!g->activeSelf() || g->IsDestroyPending()) return;
    const bool seen = (cam_.cullingMask >> (g->layer() & 31)) & 1u;
    SortingGroup* group = g->GetComponent<SortingGroup>();
    if (group && !group->enabled()) group = nullptr;
    if (group)
      path_.push_back({SortingLayers::GetLayerValueFromID(group->sortingLayerID),
                       group->sortingOrder, next_++});
    for (auto& c : g->components()) {
      if (!c->enabled()) continue;
      if (auto* r = dynamic_cast<Renderer*>(c.get()); r && seen) {
        auto first = static_cast<uint32_t>(steps.size());
        steps.insert(steps.end(), path_.begin(), path_.end());
        steps.push_back(
            {SortingLayers::GetLayerValueFromID(r->sortingLayerID), r->sortingOrder, next_++});
        items.push_back({r, first, static_cast<uint32_t>(path_.size() + 1)});
      } else if (auto* m = dynamic_cast<SpriteMask*>(c.get())) {
        masks.push_back(m);
      }
    }
    for (Transform* ch : g->transform()->children()) Visit(ch->gameObject());
    if (group) path_.pop_back();
  }

 private:
  const Camera& cam_;
  std::vector<SortStep> path_;
  uint32_t next_ = 0;
};

void BuildWorld(const Camera& cam, std::vector<DrawCommand>& out) {
  WorldWalk walk(cam);
  for (GameObject* root : Engine::Current().AllRoots()) walk.Visit(root);
  const auto& steps = walk.steps;
  std::sort(walk.items.begin(), walk.items.end(), [&](const WorldItem& a, const WorldItem& b) {
    return std::lexicographical_compare(steps.begin() + a.first, steps.begin() + a.first + a.count,
                                        steps.begin() + b.first, steps.begin() + b.first + b.count);
  });

  WorldView view{&cam};
  Rect maskRect{0, 0, -1, -1};
  for (SpriteMask* m : walk.masks) {
    Rect r = m->ScreenRect(view);
    if (Valid(r)) maskRect = Union(maskRect, r);
  }
  const bool haveMask = Valid(maskRect);
  int64_t rank = 0;
  uint64_t sequence = 0;
  for (const WorldItem& item : walk.items) {
    Renderer* r = item.renderer;
    if (r->maskInteraction == SpriteMaskInteraction::VisibleInsideMask && !haveMask) continue;
    size_t begin = out.size();
    Guarded(r->TypeName(), [&] { r->EmitDraws(view, out); });
    size_t keep = begin;
    for (size_t i = begin; i < out.size(); ++i) {
      DrawCommand& c = out[i];
      float x0 = c.corners[0].x, x1 = x0, y0 = c.corners[0].y, y1 = y0;
      for (const Vector2& p : c.corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
      }
      if (x1 < 0 || y1 < 0 || x0 > cam.pixelWidth || y0 > cam.pixelHeight) continue;
      if (r->maskInteraction == SpriteMaskInteraction::VisibleInsideMask)
        c.clip = Intersect(c.clip, maskRect);
      else if (r->maskInteraction == SpriteMaskInteraction::VisibleOutsideMask && haveMask)
        c.exclude = maskRect;
      c.sortKey = rank;
      c.sequence = sequence++;
      if (keep != i) out[keep] = std::move(c);
      ++keep;
    }
    out.resize(keep);
    ++rank;
  }
}
}  // namespace

void DrawList::Register(DrawSource* source) {
  if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end())
    sources_.push_back(source);
}

void DrawList::Unregister(DrawSource* source) { std::erase(sources_, source); }

void DrawList::OnObjectDestroyed(Object* o) {
  if (auto* s = dynamic_cast<DrawSource*>(o)) Unregister(s);
}

std::vector<DrawCommand> DrawList::Build() {
  std::vector<DrawCommand> out;
  Build(out);
  return out;
}

void DrawList::Build(std::vector<DrawCommand>& out) {
  out.clear();
  if (Camera* cam = Camera::main()) BuildWorld(*cam, out);
  const auto worldEnd = static_cast<std::ptrdiff_t>(out.size());
  auto sources = sources_;  // a source may unregister while drawing
  for (DrawSource* s : sources)
    if (std::find(sources_.begin(), sources_.end(), s) != sources_.end())
      Guarded("draw source", [&] { s->CollectDraws(out); });
  std::stable_sort(
      out.begin() + worldEnd, out.end(),
      [](const DrawCommand& a, const DrawCommand& b) { return a.sortKey < b.sortKey; });
}

Color DrawList::backgroundColor() const {
  Camera* cam = Camera::main();
  return cam ? cam->backgroundColor : Color::black();
}

}  // namespace eng
