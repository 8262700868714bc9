#pragma once
#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace eng {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

// A sprite in the world, drawn at sprite.worldSize() x lossyScale around its pivot and rotated
// with the transform. Sliced stretches the shape over `size` keeping its corner radius; Tiled
// repeats it at its own size over `size` (world units).
class SpriteRenderer : public Renderer {
  ENG_COMPONENT(SpriteRenderer, "SpriteRenderer")
 public:
  Color color = Color::white();
  bool flipX = false, flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vector2 size{1, 1};

  const Sprite* sprite() const { return sprite_; }
  void set_sprite(const Sprite* s) { sprite_ = s; }
  // Looks the sprite up in the SpriteLibrary (unknown names give the library's placeholder).
  void SetSprite(const std::string& name);

  bool IsPassive() const override { return true; }
  void EmitDraws(const WorldView& view, std::vector<DrawCommand>& out) override;

 private:
  const Sprite* sprite_ = nullptr;
};

// Text in the world. The transform's position is at the anchor point of the text block; one
// line of fontSize 10 at characterSize 1 is one world unit tall.
class TextMesh : public Renderer {
  ENG_COMPONENT(TextMesh, "TextMesh")
 public:
  std::string text;
  float characterSize = 1;
  int fontSize = 0;  // 0 means 10
  Color color = Color::white();
  TextAnchor anchor = TextAnchor::UpperLeft;  // also aligns the lines of a multi-line text
  bool bold = false;

  bool IsPassive() const override { return true; }
  void EmitDraws(const WorldView& view, std::vector<DrawCommand>& out) override;
};

// A polyline drawn as one thin quad per segment.
class LineRenderer : public Renderer {
  ENG_COMPONENT(LineRenderer, "LineRenderer")
 public:
  std::vector<Vector3> points;
  float width = 0.1f;  // world units
  Color color = Color::white();
  bool useWorldSpace = true;  // false: points are in the transform's space
  bool loop = false;

  int positionCount() const { return static_cast<int>(points.size()); }
  void SetPositions(std::vector<Vector3> p) { points = std::move(p); }
  void SetPosition(int index, Vector3 p);

  bool IsPassive() const override { return true; }
  void EmitDraws(const WorldView& view, std::vector<DrawCommand>& out) override;
};

}  // namespace eng
