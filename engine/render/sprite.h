#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/math.h"

namespace eng {

enum class SpriteShape { Rect, RoundedRect, Ellipse, Triangle, Star, Heart };

// A named placeholder picture described in assets/sprites.json. There is no art: a sprite is a
// coloured shape with an optional label, drawn as such.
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
};

// Sprites by name. Unknown names resolve to a grey rectangle labelled with the name, so a
// missing entry is visible rather than fatal.
class SpriteLibrary {
 public:
  static SpriteLibrary& Instance();
  // Loads (or adds to) the library from a JSON file; returns false and logs on a bad file.
  bool LoadFile(const std::string& path);
  bool LoadJson(const std::string& text, const std::string& origin);
  const Sprite* Get(const std::string& name);
  void Add(Sprite s);
  void Clear();
  size_t size() const { return sprites_.size(); }

 private:
  std::unordered_map<std::string, std::unique_ptr<Sprite>> sprites_;
};

}  // namespace eng
