#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/draw_list.h"
#include "engine/ui/rect_transform.h"

namespace eng {

class Canvas;

// Something drawn in a canvas: one DrawCommand per frame over its rectangle. Hit tests use the
// rectangle when raycastTarget is set, whatever the colour's alpha.
class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  bool IsPassive() const override { return true; }
  void Awake() override;  // gives the object a RectTransform if it has none

  RectTransform* rectTransform() const;
  Canvas* canvas() const;  // nearest enabled canvas above (or on) the object
  // Multiplied into the colour when drawn (widgets tint their target graphic on press).
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }

  // Fills in what to draw; drawRect starts as the local rectangle and may be narrowed. Corners,
  // group alpha, clip and order are set by the UI pass. Return false to draw nothing.
  virtual bool BuildDraw(Rect& drawRect, DrawCommand& cmd) const;

 private:
  Color tint_ = Color::white();
};

enum class ImageType { Simple, Filled };

class Image : public Graphic {
  ENG_COMPONENT(Image, "Image")
 public:
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: the starting edge or corner.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  // Texture offset of the image's own material copy; kept and copied with the image.
  Vector2 materialOffset;

  const Sprite* sprite() const { return sprite_; }
  void set_sprite(const Sprite* s) { sprite_ = s; }
  // Looks the sprite up in the SpriteLibrary (unknown names give the library's placeholder).
  void SetSprite(const std::string& name);
  // Size the rectangle to the sprite's pixel size.
  void SetNativeSize();

  bool BuildDraw(Rect& drawRect, DrawCommand& cmd) const override;

 private:
  const Sprite* sprite_ = nullptr;
};

// A picture shown through a texture rectangle (uvRect in 0..1 texture space).
class RawImage : public Graphic {
  ENG_COMPONENT(RawImage, "RawImage")
 public:
  const Sprite* texture = nullptr;
  Rect uvRect{0, 0, 1, 1};
  bool BuildDraw(Rect& drawRect, DrawCommand& cmd) const override;
};

class Text : public Graphic {
  ENG_COMPONENT(Text, "Text")
 public:
  std::string text;
  int fontSize = 36;
  bool bold = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  // Best fit: the largest size in [min, max] at which the text fits its rectangle.
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  std::string font;
  std::vector<std::string> fallbackFonts;

  // The size the text is drawn with in a rectangle of this size.
  int FinalFontSize(Vector2 rectSize) const;
  int finalFontSize() const;  // in its own rectangle
  // The size the text takes wrapped in `width` at its font size (its largest, with best fit),
  // measured with the layout glyphs: the widest line and the lines' height.
  Vector2 PreferredSize(float width) const;
  bool BuildDraw(Rect& drawRect, DrawCommand& cmd) const override;
};

// Approximate text metrics for fitting: glyphs 0.55 em wide per code point, lines 1.2 em apart,
// words wrapped at spaces and lines broken at '\n'. A word wider than the box does not fit.
int Utf8CodePointCount(std::string_view s);
// The longest prefix of s holding at most n code points.
std::string_view Utf8Prefix(std::string_view s, int n);
bool TextFits(std::string_view text, float fontSize, Vector2 box);

}  // namespace eng
