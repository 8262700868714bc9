#pragma once
#include <memory>
#include <string>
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
// a vector drawing (`art`, an SVG file under assets/art/) rendered at load to the sprite's size.
// A drawing that cannot be read leaves the shape to be drawn instead.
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
  std::string art;                               // the drawing's file, relative to assets/art/
  std::shared_ptr<const SpritePicture> picture;  // set when the drawing was rendered
  Vector2 worldSize() const { return size / pixelsPerUnit; }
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

 private:
  std::unordered_map<std::string, std::unique_ptr<Sprite>> sprites_;
};

}  // namespace eng
