#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"

// The one set of UI building helpers for scenes and popups. Every helper takes a struct with
// named fields, so a size can never be passed where a position is meant:
//   ui::Rect(root, {.name = "Wheel", .pos = {0, 120}, .size = {860, 860}});
// Positions are anchored positions around `anchor`, which is also the pivot unless `pivot` says
// otherwise. Linked by every game library; knows only the engine.
namespace GameScenes::ui {

inline const eng::Color kInk{0.24f, 0.11f, 0.2f, 1};

struct Node {
  std::string name;
  eng::Vector2 pos{};
  eng::Vector2 size{100, 100};
  eng::Vector2 anchor{0.5f, 0.5f};
  std::optional<eng::Vector2> pivot;  // defaults to the anchor
  std::string sprite;                 // an image is added when set, or when `color` is set
  std::optional<eng::Color> color;
  bool raycast = true;  // of the image, when there is one
};

struct TextStyle {
  std::string text;
  int fontSize = 36;
  eng::Color color = kInk;
  bool bold = false;
  eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter;
  bool bestFit = false;  // shrink to fit the rectangle
};

struct ButtonSpec {
  std::string name;
  eng::Vector2 pos{};
  eng::Vector2 size{320, 130};
  eng::Vector2 anchor{0.5f, 0.5f};
  std::string sprite = "scenes/button";
  std::optional<eng::Color> color;
  std::string label;  // no label child when empty
  int fontSize = 36;
  eng::Color labelColor = eng::Color::white();
  std::function<void()> onClick;  // owned by the button
};

// A rectangle under `parent` as `node` describes it, with an image when the node has a sprite
// or a colour.
eng::RectTransform* Rect(eng::Transform* parent, const Node& node);
// Lays out an existing rectangle (made by a component's Build) as `node` describes it: renamed
// when the node has a name, its image added or changed when the node has a sprite or a colour.
eng::RectTransform* Style(eng::RectTransform* rt, const Node& node);
// The rectangle at `path` ("a/b") under `root`, laid out by Style; null (logged) when absent.
eng::RectTransform* Style(eng::Transform* root, std::string_view path, const Node& node);
// A rectangle stretched over its parent.
eng::RectTransform* Full(eng::Transform* parent, std::string name);
// An image on an existing rectangle.
eng::Image* AddImage(eng::RectTransform* rt, const std::string& sprite,
                     eng::Color color = eng::Color::white(), bool raycast = true);
// A text on an existing rectangle; texts never take pointer hits.
eng::Text* AddText(eng::RectTransform* rt, const TextStyle& style);
// A rectangle with a text on it.
eng::Text* Label(eng::Transform* parent, const Node& node, const TextStyle& style);
// A button with its image and, when given, a stretched "Label" text child.
eng::Button* Button(eng::Transform* parent, const ButtonSpec& spec);

}  // namespace GameScenes::ui
