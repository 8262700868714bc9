/*
 * Keeps the process-wide list of sorting layer names and works out where world rectangles land on
 * the reference screen. A layer's id is its index in that list, so the same number serves as name
 * lookup and draw position. Renderers and sorting groups set their layer by name through one
 * shared helper, and sprite masks turn their sprite's quad into a screen box for clipping.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/core/log.h"

namespace eng {

namespace {
std::vector<std::string>& LayerNames() {
  static std::vector<std::string> names{"Default"};
  return names;
}

// Writes id only when the name is found, so a failed lookup leaves the caller's layer as it was.
bool SetLayerByName(std::string_view name, int& id, const char* who) {
  int found = SortingLayers::NameToID(name);
  if (found < 0) {
    Log::Warning("{}: unknown sorting layer '{}'", who, name);
    return false;
  }
  id = found;
  return true;
}
}  // namespace

int SortingLayers::Add(std::string_view name) {
  int id = NameToID(name);
  if (id >= 0) return id;
  LayerNames().emplace_back(name);
  return count() - 1;
}

int SortingLayers::NameToID(std::string_view name) {
  auto& v = LayerNames();
  auto it = std::find(v.begin(), v.end(), name);
  return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

std::string SortingLayers::IDToName(int id) {
  auto& v = LayerNames();
  return id >= 0 && id < count() ? v[static_cast<size_t>(id)] : std::string();
}

int SortingLayers::GetLayerValueFromID(int id) { return id >= 0 && id < count() ? id : 0; }
int SortingLayers::count() { return static_cast<int>(LayerNames().size()); }
// Index 0 is "Default" and stays; ids above 0 become unknown until layers are added again.
void SortingLayers::Reset() { LayerNames().resize(1); }

void WorldView::Quad(const Affine2& m, float x0, float y0, float x1, float y1,
                     Vector2 out[4]) const {
  // Local y points up, so y1 is the top edge and goes first.
  out[0] = ToScreen(m.Apply({x0, y1}));
  out[1] = ToScreen(m.Apply({x1, y1}));
  out[2] = ToScreen(m.Apply({x1, y0}));
  out[3] = ToScreen(m.Apply({x0, y0}));
}

void Renderer::set_sortingLayerName(std::string_view name) {
  SetLayerByName(name, sortingLayerID, "renderer");
}

void SortingGroup::set_sortingLayerName(std::string_view name) {
  SetLayerByName(name, sortingLayerID, "sorting group");
}

void SpriteMask::SetSprite(const std::string& name) {
  sprite_ = SpriteLibrary::Instance().Get(name);
}

Rect SpriteMask::ScreenRect(const WorldView& view) const {
  // The negative size marks "no area", which a real box cannot have.
  if (!sprite_) return {0, 0, -1, -1};
  Vector2 size = sprite_->worldSize(), pivot = sprite_->pivot;
  Vector2 q[4];
  view.Quad(transform()->localToWorld(), -pivot.x * size.x, -pivot.y * size.y,
            (1 - pivot.x) * size.x, (1 - pivot.y) * size.y, q);
  // A rotated mask has no fixed top-left corner, so all four are compared.
  float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
  for (const Vector2& p : q) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng
