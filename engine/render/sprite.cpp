#include "engine/render/sprite.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <system_error>
#include <tuple>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/json_record.h"
#include "engine/render/svg_picture.h"

namespace eng {

namespace {
// Unknown names fall through to a plain rectangle without a warning.
SpriteShape ParseShape(const std::string& s) {
  if (s == "rounded") return SpriteShape::RoundedRect;
  if (s == "ellipse" || s == "circle") return SpriteShape::Ellipse;
  if (s == "triangle") return SpriteShape::Triangle;
  if (s == "star") return SpriteShape::Star;
  if (s == "heart") return SpriteShape::Heart;
  return SpriteShape::Rect;
}
// Accepts six or eight hex digits, with or without '#', or an array of at least three numbers used
// unscaled. "#ffcc00" gives 1, 0.8, 0 and, with no fourth byte, alpha 1. Other kinds of value and
// other string lengths return def.
Color ParseColor(const nlohmann::json& j, Color def) {
  if (j.is_string()) {
    std::string h = j.get<std::string>();
    if (!h.empty() && h[0] == '#') h = h.substr(1);
    if (h.size() != 6 && h.size() != 8) return def;
    auto byte = [&](size_t i) { return std::stoi(h.substr(i, 2), nullptr, 16) / 255.0f; };
    return {byte(0), byte(2), byte(4), h.size() == 8 ? byte(6) : 1.0f};
  }
  if (j.is_array() && j.size() >= 3)
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
            j.size() > 3 ? j[3].get<float>() : 1.0f};
  return def;
}

// Drawings are small text files; anything else at the name is refused unread.
constexpr std::uintmax_t kMaxDrawingBytes = 4u << 20;

std::optional<std::string> ReadDrawing(const std::filesystem::path& path, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    *error = "no such drawing";
    return std::nullopt;
  }
  // The left operand runs first and sets ec, so a failed size query is refused here too.
  if (std::filesystem::file_size(path, ec) > kMaxDrawingBytes || ec) {
    *error = "larger than 4 MiB";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  if (!in) {
    *error = "cannot be read";
    return std::nullopt;
  }
  return ss.str();
}

// Every drawing rendered in this run, by file and size: pictures are shared and never freed, so
// a sprite can keep a plain pointer to its own.
const SpritePicture* RenderedArt(const std::string& path, int width, int height,
                                 const std::string& sprite) {
  static std::map<std::tuple<std::string, int, int>, std::shared_ptr<const SpritePicture>> cache;
  auto key = std::make_tuple(path, width, height);
  // A null entry counts as a hit: a drawing that failed is neither read nor logged again at that
  // size.
  if (auto it = cache.find(key); it != cache.end()) return it->second.get();
  std::string error;
  std::shared_ptr<const SpritePicture> picture;
  if (std::optional<std::string> svg = ReadDrawing(path, &error))
    picture = RenderSvg(*svg, width, height, &error);
  if (!picture)
    Log::Error("sprites: drawing '{}' of '{}': {}; its shape is drawn instead", path, sprite,
               error);
  return (cache[key] = std::move(picture)).get();
}
}  // namespace

// A new path drops the old picture pointer and lets the next Picture call render; the old picture
// itself stays in the shared cache.
void Sprite::SetArt(std::string_view path) {
  if (path == art_) return;  // an unchanged drawing copies nothing
  art_.assign(path);
  picture_ = nullptr;
  rendered_ = false;
}

const SpritePicture* Sprite::Picture() const {
  if (!rendered_ && !art_.empty()) {
    // Set before rendering, so a failure is remembered and later calls return null at once.
    rendered_ = true;
    // Sizes are rounded to whole pixels for the cache key, so widths of 99.6 and 100.2 both ask
    // for 100 and share a picture when path and height also match.
    picture_ = RenderedArt(art_, static_cast<int>(std::lround(size.x)),
                           static_cast<int>(std::lround(size.y)), name);
  }
  return picture_;
}

SpriteLibrary& SpriteLibrary::Instance() {
  static SpriteLibrary lib;
  return lib;
}

bool SpriteLibrary::LoadFile(const std::string& path) {
  FileRead file = Files::Read(path);
  if (!file.ok()) {
    Log::Error("sprites: cannot read {}{}", path,
               file.error.empty() ? "" : " (" + file.error + ")");
    return false;
  }
  // Art paths are relative to an "art" folder beside the JSON file: for data/sprites.json,
  // "people/girl.svg" becomes data/art/people/girl.svg.
  return LoadJson(file.bytes, path, (std::filesystem::path(path).parent_path() / "art").string());
}

// Format: {"name": {"shape": "rounded", "color": "#ffcc00", "size": [w, h], "pivot": [x, y],
//          "ppu": 100, "label": "Play", "labelColor": "#000000", "outline": "#...",
//          "art": "people/girl.svg"}, ...}
bool SpriteLibrary::LoadJson(const std::string& text, const std::string& origin,
                             const std::string& artDir) {
  // Parsing runs with exceptions off and yields a discarded value on bad syntax. Text refused by
  // TooDeep is never parsed; the null value in its place fails the object test below.
  nlohmann::json j =
      Json::TooDeep(text) ? nlohmann::json() : nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Error("sprites: {} is not a JSON object; no sprites loaded from it", origin);
    return false;
  }
  for (auto& [name, v] : j.items()) {
    if (!v.is_object()) continue;
    Sprite s;
    s.name = name;
    s.shape = ParseShape(v.value("shape", "rect"));
    s.color = ParseColor(v.value("color", nlohmann::json()), Color::white());
    // Size and pivot are taken only as arrays of exactly two; otherwise the Sprite's own defaults
    // stay.
    if (auto it = v.find("size"); it != v.end() && it->is_array() && it->size() == 2)
      s.size = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    if (auto it = v.find("pivot"); it != v.end() && it->is_array() && it->size() == 2)
      s.pivot = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    s.pixelsPerUnit = v.value("ppu", 100.0f);
    s.label = v.value("label", "");
    s.labelColor = ParseColor(v.value("labelColor", nlohmann::json()), Color::black());
    s.outline = ParseColor(v.value("outline", nlohmann::json()), Color::clear());
    if (std::string art = v.value("art", ""); !art.empty())
      s.SetArt((std::filesystem::path(artDir) / art).string());
    Add(std::move(s));
  }
  return true;
}

void SpriteLibrary::Add(Sprite s) {
  // The key is copied first because the move below empties s. An existing sprite of that name is
  // destroyed, so pointers to it must not be used afterwards.
  std::string key = s.name;
  sprites_[key] = std::make_unique<Sprite>(std::move(s));
}

// An empty name means no sprite and gives null. An unknown one is added as a grey sprite labelled
// with its name, so it shows on screen and later calls return the same pointer.
const Sprite* SpriteLibrary::Get(const std::string& name) {
  if (name.empty()) return nullptr;
  auto it = sprites_.find(name);
  if (it != sprites_.end()) return it->second.get();
  Sprite s;
  s.name = name;
  s.color = {0.7f, 0.7f, 0.7f, 1};
  s.label = name;
  Add(std::move(s));
  return sprites_[name].get();
}

std::vector<std::string> SpriteLibrary::Names() const {
  std::vector<std::string> names;
  names.reserve(sprites_.size());
  for (const auto& [name, sprite] : sprites_) names.push_back(name);
  // Sorted so that callers get a stable order whatever the container's own is.
  std::sort(names.begin(), names.end());
  return names;
}

// Ends every pointer Get has handed out; rendered pictures outlive this in their own cache.
void SpriteLibrary::Clear() { sprites_.clear(); }

}  // namespace eng
