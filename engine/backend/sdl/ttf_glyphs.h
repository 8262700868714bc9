#pragma once
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/rasterizer.h"

typedef struct _TTF_Font TTF_Font;

namespace eng::sdl {

// Glyphs from TrueType fonts through SDL2_ttf. Fonts are opened once per pixel size; rendered
// lines are cached for a few frames' worth of text. Falls back to box glyphs when a font cannot
// be opened (logged once).
class TtfGlyphSource : public GlyphSource {
 public:
  static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  explicit TtfGlyphSource(std::string regularPath = kRegularFont, std::string boldPath = kBoldFont);
  ~TtfGlyphSource() override;
  TtfGlyphSource(const TtfGlyphSource&) = delete;
  TtfGlyphSource& operator=(const TtfGlyphSource&) = delete;

  Vector2 Measure(std::string_view utf8, int pixelSize, bool bold) override;
  const GlyphMask& Render(std::string_view utf8, int pixelSize, bool bold) override;
  bool ok() const { return ok_; }

 private:
  TTF_Font* Font(int pixelSize, bool bold);
  std::string paths_[2];
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::unordered_map<std::string, GlyphMask> cache_;
  BoxGlyphSource fallback_;
  GlyphMask empty_;
  bool ok_ = false;
  bool warned_ = false;
};

}  // namespace eng::sdl
