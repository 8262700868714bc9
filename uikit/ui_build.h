#pragma once
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"

// The one set of UI building helpers for scenes and popups. Every helper takes a struct with
// named fields, so a size can never be passed where a position is meant:
//   ui::Rect(root, {.name = "Wheel", .pos = {0, 120}, .size = {860, 860}});
// Positions are anchored positions around `anchor`, which is also the pivot unless `pivot` says
// otherwise. A builder writes its look as a table of LookRows (BuildLook) and wires the
// components from the rectangles it returns; rows and grids are placed by Row and Grid.
// Linked by every game library; knows only the engine.
namespace GameScenes::ui {

inline const eng::Color kInk{0.24f, 0.11f, 0.2f, 1};     // dark text
inline const eng::Color kPaper{1, 0.97f, 0.93f, 1};      // popup panels
inline const eng::Color kGreen{0.36f, 0.78f, 0.45f, 1};  // confirming buttons

struct Node {
  std::string name;
  eng::Vector2 pos{};
  eng::Vector2 size{100, 100};
  eng::Vector2 anchor{0.5f, 0.5f};
  std::optional<eng::Vector2> pivot;  // defaults to the anchor
  std::string sprite;                 // an image is added when set, or when `color` is set
  std::optional<eng::Color> color;
  bool raycast = true;   // of the image, when there is one
  bool stretch = false;  // fills the parent instead: pos, size, anchor and pivot are not used
  float inset = 0;       // with stretch: the margin kept on every side
};

struct TextStyle {
  std::string text;
  int fontSize = 36;
  eng::Color color = kInk;
  bool bold = false;
  eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter;
  bool bestFit = false;  // shrink to fit the rectangle
  bool raycast = false;  // texts let pointer hits through unless set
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
// A text on an existing rectangle.
eng::Text* AddText(eng::RectTransform* rt, const TextStyle& style);
// A rectangle with a text on it.
eng::Text* Label(eng::Transform* parent, const Node& node, const TextStyle& style);
// A button with its image and, when given, a stretched "Label" text child.
eng::Button* Button(eng::Transform* parent, const ButtonSpec& opts);
// A part whose look is still to come: a T on a named rectangle of the engine's default size
// (100 x 100 at the parent's centre), as ui::Part<eng::Text>(panel, "Name").
template <class T>
T* Part(eng::Transform* parent, std::string name) {
  return Rect(parent, {.name = std::move(name)})->gameObject()->AddComponent<T>();
}
// A button whose look is still to come: a plain white image on the engine's default rectangle
// (100 x 100 at the parent's centre).
eng::Button* PlainButton(eng::Transform* parent, std::string name);

// The full-screen root of a screen or popup.
struct ScreenSpec {
  std::string name;
  std::optional<eng::Color> dim;  // a full-screen image of this colour behind the content
  std::string dimSprite;          // that image's sprite; empty for a plain colour
};
// A rectangle stretched over `canvas` with the canvas group that fades it and blocks taps
// under it, and its dim when it has one.
eng::RectTransform* ScreenRoot(eng::Transform* canvas, const ScreenSpec& piece);
// The same, with the screen's or popup's component T on it.
template <class T>
T* Screen(eng::Transform* canvas, const ScreenSpec& piece) {
  return ScreenRoot(canvas, piece)->gameObject()->AddComponent<T>();
}

// One row of a builder's look: a node under the root or under an earlier row of the same table,
// with a text on it when `text` is set.
struct LookRow {
  std::string_view parent;  // "" for the root, else an earlier row (as Look finds it)
  Node node;
  std::optional<TextStyle> text;
};

// The rectangles a look table built. A row is found by its name, or by the end of its path of
// row names ("Submit/Label", "Panel/Submit/Label") where several rows share a name.
class Look {
 public:
  // Null, logged, when no row or several rows answer to `name`.
  eng::RectTransform* operator[](std::string_view name) const;
  // The T on that row's object; null when the row or the component is missing.
  template <class T>
  T* Get(std::string_view name) const {
    eng::RectTransform* rt = (*this)[name];
    return rt ? rt->gameObject()->GetComponent<T>() : nullptr;
  }

 private:
  friend Look BuildLook(eng::Transform* root, std::span<const LookRow> rows);
  struct Row {
    std::string path;  // the row names from the root down, joined by '/'
    eng::RectTransform* rt;
  };
  // The one row answering to `name` (null when none), and how many do.
  eng::RectTransform* Find(std::string_view name, int* matches) const;
  std::vector<Row> rows_;
};

// Builds the rows in table order. A row whose parent is not an earlier row, or whose path is
// taken, is logged and still built (under the root when its parent is unknown).
Look BuildLook(eng::Transform* root, std::span<const LookRow> rows);

// One row of a restyling table: the rectangle at `path` ("a/b") under a component's root, as
// that component's Build named it, laid out by Style; its text styled too when `text` is set
// (its words kept unless the style gives some). "" is the root itself.
struct StyleRow {
  std::string_view path;
  Node node;
  std::optional<TextStyle> text;
};
// Applies the rows in table order (a row may rename a node for the rows after it); a path that
// finds nothing is logged and skipped.
void StyleLook(eng::Transform* root, std::span<const StyleRow> rows);

struct RowSpec {
  float spacing = 0;
  eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter;  // of the block in the rectangle
  bool placeOnce = false;  // places the children here, once, and leaves them to their tweens
  float padding = 0;       // kept inside the rectangle on every side
};
// Lays the children of `rt` side by side, left to right, each keeping its size. Places the
// children it has at once, and (unless placeOnce) again every frame, in sibling order.
eng::HorizontalLayoutGroup* Row(eng::RectTransform* rt, const RowSpec& opts);
// The same, top to bottom.
eng::VerticalLayoutGroup* Column(eng::RectTransform* rt, const RowSpec& opts);

struct GridSpec {
  eng::Vector2 cell{100, 100};  // every child takes this size
  eng::Vector2 spacing{};
  int columns = 0;                                         // 0: as many as fit the width
  eng::TextAnchor alignment = eng::TextAnchor::UpperLeft;  // of the block in the rectangle
};
// Lays the children of `rt` out in equal cells, row by row from the upper left. Places the
// children it has at once, and again every frame.
eng::GridLayoutGroup* Grid(eng::RectTransform* rt, const GridSpec& opts);

}  // namespace GameScenes::ui
