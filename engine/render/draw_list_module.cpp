/*
 * Builds the list of draw commands, world renderers first, then registered sources. The world pass
 * walks the object tree once, recording renderers with sort paths and masks with the objects they
 * cover, then sorts, emits, culls and masks. Sources append after it, and only their part is
 * sorted by key. The working vectors belong to the DrawList and keep their storage between builds,
 * so one build must not start inside another.
 */
#include "engine/render/draw_list_module.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace eng {

namespace {

bool Valid(const Rect& r) { return r.width >= 0 && r.height >= 0; }

// Smallest rectangle around both: x 0..10 with 20..30 gives 0..30. An invalid `a` counts as empty,
// so a running union can start from width -1.
Rect Union(const Rect& a, const Rect& b) {
  if (!Valid(a)) return b;
  float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

// An invalid `a` means no limit, so `b` is the result. Disjoint rectangles give a zero size, which
// is still valid and so is not mistaken for "no clip".
Rect Intersect(const Rect& a, const Rect& b) {
  if (!Valid(a)) return b;
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// One pool per thread, so no locking is needed.
std::vector<std::string>& TextPool() {
  static thread_local std::vector<std::string> pool;
  return pool;
}

}  // namespace

void SetDrawText(DrawCommand& cmd, std::string_view text) {
  auto& pool = TextPool();
  if (cmd.text.capacity() < text.size() && !pool.empty()) {
    cmd.text = std::move(pool.back());
    pool.pop_back();
  }
  // A slot that must grow takes room for a usual label at once, so the next, longer text (a
  // new comment in the same slot) fits.
  constexpr size_t kTextRoom = 64;
  // Checked again because the pooled string may be too short as well. When growing, 20 characters
  // reserve 64 and 100 reserve 100.
  if (cmd.text.capacity() < text.size()) cmd.text.reserve(std::max(text.size(), kTextRoom));
  cmd.text.assign(text);
}

void RecycleDrawText(DrawCommand& cmd) {
  // Strings with no more room than an empty one hold no storage worth keeping.
  if (cmd.text.capacity() > std::string().capacity()) TextPool().push_back(std::move(cmd.text));
}

// Gathers the world in scene order: renderers with their sort paths, and the masks with the
// part of the walk each one clips. Fills the draw list's kept vectors.
class DrawList::WorldWalk {
 public:
  WorldWalk(const Camera& cam, DrawList& list)
      : steps(list.steps_),
        items(list.items_),
        masks(list.masks_),
        ends(list.object_ends_),
        path_(list.path_),
        cam_(cam) {
    steps.clear();
    items.clear();
    masks.clear();
    ends.clear();
    path_.clear();
  }
  std::vector<SortStep>& steps;
  std::vector<WorldItem>& items;
  std::vector<MaskArea>& masks;
  std::vector<uint32_t>& ends;

  // Once the walk is over: each mask's area is its parent's subtree, or everything.
  void CloseMasks() {
    for (MaskArea& m : masks) {
      // Needs the final `ends`, which are 0 until a subtree is finished. With parent 2 and ends[2]
      // = 6 the mask covers objects 2 to 5, the parent itself included.
      m.begin = m.parent == kNoParent ? 0 : m.parent;
      m.end = m.parent == kNoParent ? static_cast<uint32_t>(ends.size()) : ends[m.parent];
    }
  }

  // Numbers objects in walk order, parents before children, so a subtree is the range from `self`
  // up to ends[self]. A root A with children B and C gets 0, 1, 2 and ends 3, 2, 3. An inactive
  // object is skipped with its whole subtree.
  void Visit(GameObject* g, uint32_t parent = kNoParent) {
    if (!g->activeSelf() || g->IsDestroyPending()) return;
    const auto self = static_cast<uint32_t>(ends.size());
    ends.push_back(0);
    // Culling hides only this object's own renderers; its masks and children are still visited.
    const bool seen = (cam_.cullingMask >> (g->layer() & 31)) & 1u;
    // Components are told apart by their walk tags: no cast per component per frame.
    SortingGroup* group = nullptr;
    // The group is looked up before the renderers are recorded, so it applies to them whatever the
    // component order.
    for (auto& c : g->components())
      if (c->walkTag() == Renderer::kWalkSortingGroup && !c->isDestroyed()) {
        group = static_cast<SortingGroup*>(c.get());
        break;
      }
    if (group && !group->enabled()) group = nullptr;
    if (group)
      path_.push_back({SortingLayers::GetLayerValueFromID(group->sortingLayerID),
                       group->sortingOrder, next_++});
    for (auto& c : g->components()) {
      const uint8_t tag = c->walkTag();
      if (!tag || !c->enabled()) continue;
      if (tag == Renderer::kWalkRenderer && seen) {
        auto* r = static_cast<Renderer*>(c.get());
        // Items hold offsets, not pointers, because `steps` may reallocate as it grows. Under one
        // group a renderer stores two steps: the group's, then its own.
        auto first = static_cast<uint32_t>(steps.size());
        steps.insert(steps.end(), path_.begin(), path_.end());
        steps.push_back(
            {SortingLayers::GetLayerValueFromID(r->sortingLayerID), r->sortingOrder, next_++});
        items.push_back({r, first, static_cast<uint32_t>(path_.size() + 1), self});
      } else if (tag == Renderer::kWalkMask) {
        masks.push_back({static_cast<SpriteMask*>(c.get()), parent, 0, 0, Rect{0, 0, -1, -1}});
      }
    }
    for (Transform* ch : g->transform()->children()) Visit(ch->gameObject(), self);
    ends[self] = static_cast<uint32_t>(ends.size());
    if (group) path_.pop_back();
  }

 private:
  std::vector<SortStep>& path_;
  const Camera& cam_;
  uint32_t next_ = 0;
};

void DrawList::BuildWorld(const Camera& cam, std::vector<DrawCommand>& out) {
  WorldWalk walk(cam, *this);
  Engine::Current().ForEachRoot([&](GameObject* root) { walk.Visit(root); });
  const auto& steps = walk.steps;
  // Outer steps are compared first, so a group is placed among its surroundings as one block. The
  // serial number in each step settles equal layers and orders by walk order.
  std::sort(walk.items.begin(), walk.items.end(), [&](const WorldItem& a, const WorldItem& b) {
    return std::lexicographical_compare(steps.begin() + a.first, steps.begin() + a.first + a.count,
                                        steps.begin() + b.first, steps.begin() + b.first + b.count);
  });

  WorldView view{&cam};
  walk.CloseMasks();
  // Must precede the loop below, where MasksAt reads these rectangles.
  for (MaskArea& m : walk.masks) m.rect = m.mask->ScreenRect(view);
  int64_t rank = 0;
  uint64_t sequence = 0;
  for (const WorldItem& item : walk.items) {
    Renderer* r = item.renderer;
    MaskCuts masks;
    if (r->maskInteraction != SpriteMaskInteraction::None) masks = MasksAt(item.object);
    const bool haveMask = Valid(masks.all);
    // Visible only inside a mask, and no mask covers it: nothing to draw.
    if (r->maskInteraction == SpriteMaskInteraction::VisibleInsideMask && !haveMask) continue;
    size_t begin = out.size();
    Guarded(r->TypeName(), [&] { r->EmitDraws(view, out); });
    // Compacts in place: survivors slide down over culled commands. If slots 5 to 7 were added and
    // 6 is culled, 7 moves to 6 and the size becomes 7.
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
      // Tests the bounding box of the corners, so turned or flipped quads work too; touching the
      // screen edge keeps a command.
      if (x1 < 0 || y1 < 0 || x0 > cam.pixelWidth || y0 > cam.pixelHeight) continue;
      if (r->maskInteraction == SpriteMaskInteraction::VisibleInsideMask)
        c.clip = Intersect(c.clip, masks.all);
      else if (r->maskInteraction == SpriteMaskInteraction::VisibleOutsideMask && haveMask) {
        c.exclude = masks.square;
        c.roundCutCount = masks.roundCount;
        std::copy_n(masks.round, masks.roundCount, c.roundCuts);
      }
      // Commands of one renderer share a rank, and `sequence` keeps them in emit order.
      c.sortKey = rank;
      c.sequence = sequence++;
      if (keep != i) out[keep] = std::move(c);
      ++keep;
    }
    out.resize(keep);
    ++rank;
  }
}

// Combines the masks whose range holds this object. Round ones beyond the kMaxRoundCuts limit join
// `square`, so their full rectangle is excluded instead of the ellipse.
DrawList::MaskCuts DrawList::MasksAt(uint32_t object) const {
  MaskCuts cuts;
  for (const MaskArea& m : masks_) {
    if (object < m.begin || object >= m.end || !Valid(m.rect)) continue;
    cuts.all = Union(cuts.all, m.rect);
    const Sprite* sprite = m.mask->sprite();
    const bool round = sprite && sprite->shape == SpriteShape::Ellipse;
    if (round && cuts.roundCount < DrawCommand::kMaxRoundCuts)
      cuts.round[cuts.roundCount++] = m.rect;
    else
      cuts.square = Union(cuts.square, m.rect);
  }
  return cuts;
}

void DrawList::Register(DrawSource* source) {
  if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end())
    sources_.push_back(source);
}

void DrawList::Unregister(DrawSource* source) { std::erase(sources_, source); }

// `sources_` holds raw pointers, so a destroyed source has to leave it.
void DrawList::OnObjectDestroyed(Object* o) {
  if (auto* s = dynamic_cast<DrawSource*>(o)) Unregister(s);
}

std::vector<DrawCommand> DrawList::Build() {
  std::vector<DrawCommand> out;
  Build(out);
  return out;
}

void DrawList::Build(std::vector<DrawCommand>& out) {
  // The texts' storage goes round again (SetDrawText) instead of being freed.
  for (DrawCommand& c : out) RecycleDrawText(c);
  out.clear();
  // Without a camera the world is skipped, but sources still draw.
  if (Camera* cam = Camera::main()) BuildWorld(*cam, out);
  const size_t worldEnd = out.size();
  // Iterates over a copy and checks the live list before each call: a source removed meanwhile is
  // skipped, one added waits for the next build.
  drawing_.assign(sources_.begin(), sources_.end());  // a source may unregister while drawing
  for (DrawSource* s : drawing_)
    if (std::find(sources_.begin(), sources_.end(), s) != sources_.end())
      Guarded("draw source", [&] { s->CollectDraws(out); });
  SortSources(out, worldEnd);
}

// By sort key, keeping the order of equal keys, in kept storage.
void DrawList::SortSources(std::vector<DrawCommand>& out, size_t begin) {
  auto byKey = [](const DrawCommand& a, const DrawCommand& b) { return a.sortKey < b.sortKey; };
  const auto first = out.begin() + static_cast<std::ptrdiff_t>(begin);
  // Usual order already right: no command is moved.
  if (std::is_sorted(first, out.end(), byKey)) return;
  order_.clear();
  for (size_t i = begin; i < out.size(); ++i)
    order_.push_back({out[i].sortKey, static_cast<uint32_t>(i)});
  std::sort(order_.begin(), order_.end());  // the index breaks ties: stable
  sorted_.clear();
  // Keys 5, 2, 5 at slots 10, 11, 12 are taken as 11, 10, 12. They pass through `sorted_` because
  // writing straight into `out` would overwrite commands not yet moved.
  for (const auto& [key, i] : order_) sorted_.push_back(std::move(out[i]));
  std::move(sorted_.begin(), sorted_.end(), first);
  sorted_.clear();
}

Color DrawList::backgroundColor() const {
  Camera* cam = Camera::main();
  return cam ? cam->backgroundColor : Color::black();
}

}  // namespace eng
