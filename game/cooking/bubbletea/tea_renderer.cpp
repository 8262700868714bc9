/*
 * Draws the tea as a stack of flat-coloured strips that together approximate a vertical gradient
 * between two material colours. Property names are turned into numeric ids shared by the whole
 * program, and the renderer looks up its two ids once and reuses them on each draw.
 */
#include "game/cooking/bubbletea/tea_renderer.h"

#include <mutex>
#include <vector>

#include "engine/core/game_object.h"

namespace BubbleTeaGame {

int ShaderMaterial::PropertyToID(std::string_view name) {
  // The table is shared by all callers, so the lock covers both the search and the insert; two
  // threads asking for a new name get the same id.
  static std::mutex mu;
  static std::map<std::string, int, std::less<>> ids;
  std::lock_guard lock(mu);
  auto it = ids.find(name);
  if (it != ids.end()) return it->second;
  // Ids count up from 1 in order of first use: the first name gets 1, the second 2.
  int id = static_cast<int>(ids.size()) + 1;
  ids.emplace(std::string(name), id);
  return id;
}

eng::Color ShaderMaterial::GetColor(int id) const {
  auto it = colors_.find(id);
  return it == colors_.end() ? eng::Color::white() : it->second;
}

void TeaRenderer::SetSprite(const std::string& name) {
  sprite_ = eng::SpriteLibrary::Instance().Get(name);
}

void TeaRenderer::EmitDraws(const eng::WorldView& view, std::vector<eng::DrawCommand>& out) {
  if (!sprite_) return;
  static const int kColor1 = ShaderMaterial::PropertyToID("_Color1");
  static const int kColor2 = ShaderMaterial::PropertyToID("_Color2");
  eng::Color bottom = sharedMaterial ? sharedMaterial->GetColor(kColor1) : eng::Color::white();
  eng::Color top = sharedMaterial ? sharedMaterial->GetColor(kColor2) : eng::Color::white();
  const eng::Affine2 m = transform()->localToWorld();
  const eng::Vector2 size = sprite_->worldSize(), pivot = sprite_->pivot;
  // Puts the pivot at the local origin: a sprite 2 wide with pivot 0.5 runs from -1 to 1.
  const float x0 = -pivot.x * size.x, x1 = x0 + size.x, y0 = -pivot.y * size.y;
  const float band = size.y / kBands;
  for (int i = 0; i < kBands; ++i) {
    // Sampled at the middle of each band: four bands would take 0.125, 0.375, 0.625 and 0.875, so
    // neither end colour appears pure.
    eng::Color c = eng::Color::Lerp(bottom, top, (static_cast<float>(i) + 0.5f) / kBands);
    eng::DrawCommand cmd;
    cmd.sprite = sprite_;
    cmd.drawLabel = false;
    cmd.cornerRadius = 0;
    cmd.color = {c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a};
    // Each band overlaps the next by a hair so no seam shows between them.
    float b0 = y0 + band * static_cast<float>(i), b1 = b0 + band * 1.02f;
    view.Quad(m, x0, b0, x1, b1, cmd.corners);
    out.push_back(std::move(cmd));
  }
}

}  // namespace BubbleTeaGame
