#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace eng {

enum class SpriteShape { Rect, RoundedRect, Ellipse, Triangle, Star, Heart };

// A drawing rendered once to pixels: premultiplied RGBA, rows top to bottom.
struct SpritePicture {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
};

// A named picture described in assets/sprites.json: a coloured shape with an optional label, or
// a vector drawing (`art`, an SVG file under assets/art/). A drawing is rendered the first time
// it is drawn, at the sprite's size, once per file and size for the whole run; one that cannot
// be read is one error line naming the file, and the shape is drawn instead.
struct Sprite {
  std::string name;
  SpriteShape shape = SpriteShape::Rect;
  Color color = Color::white();
  Vector2 size{100, 100};  // pixels (UI) ; world size = size / pixelsPerUnit
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
  std::string label;
  Color labelColor = Color::black();
  Color outline = Color::clear();
  Vector2 worldSize() const { return size / pixelsPerUnit; }

  // The drawing's file (a full path), empty for none.
  const std::string& art() const { return art_; }
  void SetArt(std::string_view path);
  // The rendered drawing; null when there is none or it cannot be read.
  const SpritePicture* Picture() const;

 private:
  std::string art_;
  mutable const SpritePicture* picture_ = nullptr;
  mutable bool rendered_ = false;
};

// Sprites by name. Unknown names resolve to a grey rectangle labelled with the name, so a
// missing entry is visible rather than fatal.
class SpriteLibrary {
 public:
  static SpriteLibrary& Instance();
  // Loads (or adds to) the library from a JSON file; returns false and logs on a bad file.
  // Drawings are read from the folder `art/` beside the file.
  bool LoadFile(const std::string& path);
  bool LoadJson(const std::string& text, const std::string& origin, const std::string& artDir = "");
  const Sprite* Get(const std::string& name);
  void Add(Sprite s);
  void Clear();
  size_t size() const { return sprites_.size(); }
  std::vector<std::string> Names() const;

 private:
  std::unordered_map<std::string, std::unique_ptr<Sprite>> sprites_;
};

}  // namespace eng
