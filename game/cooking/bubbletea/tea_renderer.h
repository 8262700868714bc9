#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace BubbleTeaGame {

// The colour properties a shader would read from a material, by property id. Renderers share one
// material object: a colour written to it shows on every renderer that holds it.
class ShaderMaterial {
 public:
  // A stable id for a property name ("_Color1"), the same for the whole run.
  static int PropertyToID(std::string_view name);
  void SetColor(int id, eng::Color c) { colors_[id] = c; }
  eng::Color GetColor(int id) const;

 private:
  std::map<int, eng::Color> colors_;
};

// The tea: its sprite drawn as horizontal bands blending from the material's "_Color1" at the
// bottom to "_Color2" at the top (our renderer has no shaders), tinted by `color`.
class TeaRenderer : public eng::Renderer {
  ENG_COMPONENT(TeaRenderer, "BubbleTeaGame.TeaRenderer")
 public:
  static constexpr int kBands = 12;
  eng::Color color = eng::Color::white();
  std::shared_ptr<ShaderMaterial> sharedMaterial;  // copies share it

  const eng::Sprite* sprite() const { return sprite_; }
  void SetSprite(const std::string& name);
  bool IsPassive() const override { return true; }
  void EmitDraws(const eng::WorldView& view, std::vector<eng::DrawCommand>& out) override;

 private:
  const eng::Sprite* sprite_ = nullptr;
};

}  // namespace BubbleTeaGame
