/*
 * Turns spec structs into engine UI objects. New rectangles come from Rect or Full and existing
 * ones are changed by Style, while AddImage and AddText put the graphics on them. BuildLook passes
 * its table rows to Rect in order and records each rectangle with its path, which Look searches
 * later; StyleLook walks a similar table over rectangles that already exist. Row, Column and Grid
 * run a layout pass during the call, so children have to be added first to be placed by it.
 */
#include "uikit/ui_build.h"

#include "engine/core/log.h"

namespace GameScenes::ui {

eng::RectTransform* Rect(eng::Transform* parent, const Node& node) {
  eng::RectTransform* rt = eng::UI::CreateElement(node.name, parent);
  if (node.stretch) {
    rt->StretchToParent();
    // The offsets are measured from the parent's corners, so the upper one is negative: an inset
    // of 20 in a 400 x 300 parent leaves 360 x 260.
    rt->set_offsetMin({node.inset, node.inset});
    rt->set_offsetMax({-node.inset, -node.inset});
  } else {
    // Equal minimum and maximum anchors pin the rectangle to a point, which makes sizeDelta its
    // actual size.
    rt->set_anchorMin(node.anchor);
    rt->set_anchorMax(node.anchor);
    rt->set_pivot(node.pivot.value_or(node.anchor));
    rt->set_sizeDelta(node.size);
    rt->set_anchoredPosition(node.pos);
  }
  // A colour alone gives a plain tinted image, and a sprite alone is drawn untinted in white. With
  // neither, the rectangle has no graphic.
  if (!node.sprite.empty() || node.color)
    AddImage(rt, node.sprite, node.color.value_or(eng::Color::white()), node.raycast);
  return rt;
}

eng::RectTransform* Style(eng::RectTransform* rt, const Node& node) {
  if (!node.name.empty()) rt->gameObject()->set_name(node.name);
  rt->set_anchorMin(node.anchor);
  rt->set_anchorMax(node.anchor);
  rt->set_pivot(node.pivot.value_or(node.anchor));
  rt->set_sizeDelta(node.size);
  rt->set_anchoredPosition(node.pos);
  // Without a sprite or colour, an image already on the object keeps its look, and the node's
  // raycast value is not applied.
  if (node.sprite.empty() && !node.color) return rt;
  auto* image = rt->gameObject()->GetComponent<eng::Image>();
  if (!image) {
    AddImage(rt, node.sprite, node.color.value_or(eng::Color::white()), node.raycast);
    return rt;
  }
  // An empty sprite name keeps the present picture, so a node can recolour it. The reverse does
  // not hold: a node with only a sprite sets the tint back to white.
  if (!node.sprite.empty()) image->SetSprite(node.sprite);
  image->color = node.color.value_or(eng::Color::white());
  image->raycastTarget = node.raycast;
  return rt;
}

eng::RectTransform* Style(eng::Transform* root, std::string_view path, const Node& node) {
  eng::Transform* t = root ? root->Find(path) : nullptr;
  // The cast turns both a failed lookup and a plain Transform into null, so one check covers a
  // null root, a wrong path and an object that is not a rectangle.
  auto* rt = dynamic_cast<eng::RectTransform*>(t);
  if (!rt) {
    eng::Log::Error("ui::Style: no rectangle '{}' under '{}'", path,
                    root ? root->gameObject()->name() : std::string("(none)"));
    return nullptr;
  }
  return Style(rt, node);
}

eng::RectTransform* Full(eng::Transform* parent, std::string name) {
  eng::RectTransform* rt = eng::UI::CreateElement(std::move(name), parent);
  rt->StretchToParent();
  return rt;
}

eng::Image* AddImage(eng::RectTransform* rt, const std::string& sprite, eng::Color color,
                     bool raycast) {
  auto* image = rt->gameObject()->AddComponent<eng::Image>();
  if (!sprite.empty()) image->SetSprite(sprite);
  image->color = color;
  image->raycastTarget = raycast;
  return image;
}

eng::RectTransform* ScreenRoot(eng::Transform* canvas, const ScreenSpec& piece) {
  eng::RectTransform* root = Full(canvas, piece.name);
  root->gameObject()->AddComponent<eng::CanvasGroup>();
  // The dim sits on the root itself, not on a child, and takes pointer hits through AddImage's
  // raycast default.
  if (piece.dim) AddImage(root, piece.dimSprite, *piece.dim);
  return root;
}

eng::Text* AddText(eng::RectTransform* rt, const TextStyle& style) {
  auto* t = rt->gameObject()->AddComponent<eng::Text>();
  t->text = style.text;
  t->fontSize = style.fontSize;
  t->color = style.color;
  t->bold = style.bold;
  t->alignment = style.alignment;
  t->raycastTarget = style.raycast;
  // Best fit only shrinks from the styled size, because fontSize becomes the upper limit.
  if (style.bestFit) {
    t->resizeTextForBestFit = true;
    t->resizeTextMaxSize = style.fontSize;
  }
  return t;
}

eng::Text* Label(eng::Transform* parent, const Node& node, const TextStyle& style) {
  return AddText(Rect(parent, node), style);
}

eng::Button* Button(eng::Transform* parent, const ButtonSpec& opts) {
  eng::RectTransform* rt = Rect(parent, {.name = opts.name,
                                         .pos = opts.pos,
                                         .size = opts.size,
                                         .anchor = opts.anchor,
                                         .sprite = opts.sprite,
                                         .color = opts.color});
  auto* button = rt->gameObject()->AddComponent<eng::Button>();
  // The label is a child because the button's own object already carries the image. Its raycast
  // stays off by default, so hits on the words reach that image.
  if (!opts.label.empty())
    AddText(
        Full(rt, "Label"),
        {.text = opts.label, .fontSize = opts.fontSize, .color = opts.labelColor, .bold = true});
  // An empty std::function throws when called, so it is not registered.
  if (opts.onClick) button->onClick.AddListener(button, opts.onClick);
  return button;
}

eng::Button* PlainButton(eng::Transform* parent, std::string name) {
  // The white colour is what makes Rect add an image; a node with only a name would get none.
  eng::RectTransform* rt = Rect(parent, {.name = std::move(name), .color = eng::Color::white()});
  return rt->gameObject()->AddComponent<eng::Button>();
}

// Counts all the matches instead of stopping at the first, so that callers can tell a missing row
// from an ambiguous name.
eng::RectTransform* Look::Find(std::string_view name, int* matches) const {
  eng::RectTransform* found = nullptr;
  *matches = 0;
  for (const Row& row : rows_) {
    std::string_view path = row.path;
    // The tail has to start right after a slash: "Label" matches "Submit/Label" (12 - 5 - 1 = 6,
    // the slash) but not "SubmitLabel". The size test comes first to keep that index from wrapping
    // below zero.
    const bool match = path == name || (path.size() > name.size() && path.ends_with(name) &&
                                        path[path.size() - name.size() - 1] == '/');
    if (!match) continue;
    ++*matches;
    found = row.rt;
  }
  return *matches == 1 ? found : nullptr;
}

eng::RectTransform* Look::operator[](std::string_view name) const {
  int matches = 0;
  eng::RectTransform* rt = Find(name, &matches);
  if (matches == 0) eng::Log::Error("look: no row named '{}'", name);
  if (matches > 1)
    eng::Log::Error("look: {} rows answer to '{}'; name it by its path", matches, name);
  return rt;
}

Look BuildLook(eng::Transform* root, std::span<const LookRow> rows) {
  Look look;
  for (const LookRow& row : rows) {
    eng::Transform* parent = root;
    std::string path = row.node.name;
    if (!row.parent.empty()) {
      // Uses Find, not operator[], so a bad parent gets one message that names the row as well.
      int matches = 0;
      eng::RectTransform* p = look.Find(row.parent, &matches);
      if (p) {
        parent = p;
        // Find returns only the rectangle, so its full path is looked up again by pointer to
        // extend it: "Panel/Submit" and "Label" give "Panel/Submit/Label".
        for (const Look::Row& r : look.rows_)
          if (r.rt == p) path = r.path + "/" + row.node.name;
      } else {
        eng::Log::Error("look: '{}' is under '{}', which is not one earlier row", row.node.name,
                        row.parent);
      }
    }
    // Two rows with one path would both match any name for it, so neither could be fetched from
    // the Look.
    for (const Look::Row& r : look.rows_)
      if (r.path == path) eng::Log::Error("look: two rows at '{}'", path);
    eng::RectTransform* rt = Rect(parent, row.node);
    if (row.text) AddText(rt, *row.text);
    // Recorded after building, so a row can be a parent only to the rows below it.
    look.rows_.push_back({std::move(path), rt});
  }
  return look;
}

void StyleLook(eng::Transform* root, std::span<const StyleRow> rows) {
  for (const StyleRow& row : rows) {
    eng::RectTransform* rt = row.path.empty() ? dynamic_cast<eng::RectTransform*>(root)
                                              : Style(root, row.path, row.node);
    if (!rt) continue;
    // Rows with a path were already laid out by the lookup above; the root skipped that call and
    // is styled here.
    if (row.path.empty()) Style(rt, row.node);
    if (!row.text) continue;
    auto* text = rt->gameObject()->GetComponent<eng::Text>();
    if (!text) {
      AddText(rt, *row.text);
      continue;
    }
    if (!row.text->text.empty()) text->text = row.text->text;
    text->fontSize = row.text->fontSize;
    text->color = row.text->color;
    text->bold = row.text->bold;
    text->alignment = row.text->alignment;
    text->raycastTarget = row.text->raycast;
    // Assigned either way, so a row can also switch best fit off on a text that had it.
    text->resizeTextForBestFit = row.text->bestFit;
    if (row.text->bestFit) text->resizeTextMaxSize = row.text->fontSize;
  }
}

namespace {
// Shared by Row and Column, which differ only in the layout group they add.
template <class Group>
Group* Line(eng::RectTransform* rt, const RowSpec& opts) {
  auto* line = rt->gameObject()->AddComponent<Group>();
  line->spacing = opts.spacing;
  line->childAlignment = opts.alignment;
  line->padding = {opts.padding, opts.padding, opts.padding, opts.padding};
  // Spare room is not shared out among the children, so they stay together as one block that
  // childAlignment can position.
  line->childForceExpandWidth = false;
  line->childForceExpandHeight = false;
  // Runs after the fields are set, since this pass reads them. With placeOnce the group is then
  // disabled, and later frames do not overwrite positions that tweens are moving.
  line->ApplyLayout();
  if (opts.placeOnce) line->set_enabled(false);
  return line;
}
}  // namespace

eng::HorizontalLayoutGroup* Row(eng::RectTransform* rt, const RowSpec& opts) {
  return Line<eng::HorizontalLayoutGroup>(rt, opts);
}

eng::VerticalLayoutGroup* Column(eng::RectTransform* rt, const RowSpec& opts) {
  return Line<eng::VerticalLayoutGroup>(rt, opts);
}

eng::GridLayoutGroup* Grid(eng::RectTransform* rt, const GridSpec& opts) {
  auto* grid = rt->gameObject()->AddComponent<eng::GridLayoutGroup>();
  grid->cellSize = opts.cell;
  grid->spacing = opts.spacing;
  grid->childAlignment = opts.alignment;
  // With 3 columns, seven children fill rows of 3, 3 and 1. At 0 the group keeps its default
  // constraint.
  if (opts.columns > 0) {
    grid->constraint = eng::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = opts.columns;
  }
  grid->ApplyLayout();
  return grid;
}

}  // namespace GameScenes::ui
