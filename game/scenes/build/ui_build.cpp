#include "game/scenes/build/ui_build.h"

#include "engine/core/log.h"

namespace GameScenes::ui {

eng::RectTransform* Rect(eng::Transform* parent, const Node& node) {
  eng::RectTransform* rt = eng::UI::CreateElement(node.name, parent);
  if (node.stretch) {
    rt->StretchToParent();
    rt->set_offsetMin({node.inset, node.inset});
    rt->set_offsetMax({-node.inset, -node.inset});
  } else {
    rt->set_anchorMin(node.anchor);
    rt->set_anchorMax(node.anchor);
    rt->set_pivot(node.pivot.value_or(node.anchor));
    rt->set_sizeDelta(node.size);
    rt->set_anchoredPosition(node.pos);
  }
  if (!node.sprite.empty() || node.color)
    AddImage(rt, node.sprite, node.color.value_or(eng::Color::white()), node.raycast);
  return rt;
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

eng::Text* AddText(eng::RectTransform* rt, const TextStyle& style) {
  auto* t = rt->gameObject()->AddComponent<eng::Text>();
  t->text = style.text;
  t->fontSize = style.fontSize;
  t->color = style.color;
  t->bold = style.bold;
  t->alignment = style.alignment;
  t->raycastTarget = style.raycast;
  if (style.bestFit) {
    t->resizeTextForBestFit = true;
    t->resizeTextMaxSize = style.fontSize;
  }
  return t;
}

eng::Text* Label(eng::Transform* parent, const Node& node, const TextStyle& style) {
  return AddText(Rect(parent, node), style);
}

eng::Button* Button(eng::Transform* parent, const ButtonSpec& spec) {
  eng::RectTransform* rt = Rect(parent, {.name = spec.name,
                                         .pos = spec.pos,
                                         .size = spec.size,
                                         .anchor = spec.anchor,
                                         .sprite = spec.sprite,
                                         .color = spec.color});
  auto* button = rt->gameObject()->AddComponent<eng::Button>();
  if (!spec.label.empty())
    AddText(
        Full(rt, "Label"),
        {.text = spec.label, .fontSize = spec.fontSize, .color = spec.labelColor, .bold = true});
  if (spec.onClick) button->onClick.AddListener(button, spec.onClick);
  return button;
}

eng::Button* PlainButton(eng::Transform* parent, std::string name) {
  eng::RectTransform* rt = Rect(parent, {.name = std::move(name), .color = eng::Color::white()});
  return rt->gameObject()->AddComponent<eng::Button>();
}

eng::RectTransform* Look::Find(std::string_view name, int* matches) const {
  eng::RectTransform* found = nullptr;
  *matches = 0;
  for (const Row& row : rows_) {
    std::string_view path = row.path;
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
      int matches = 0;
      eng::RectTransform* p = look.Find(row.parent, &matches);
      if (p) {
        parent = p;
        for (const Look::Row& r : look.rows_)
          if (r.rt == p) path = r.path + "/" + row.node.name;
      } else {
        eng::Log::Error("look: '{}' is under '{}', which is not one earlier row", row.node.name,
                        row.parent);
      }
    }
    for (const Look::Row& r : look.rows_)
      if (r.path == path) eng::Log::Error("look: two rows at '{}'", path);
    eng::RectTransform* rt = Rect(parent, row.node);
    if (row.text) AddText(rt, *row.text);
    look.rows_.push_back({std::move(path), rt});
  }
  return look;
}

eng::HorizontalLayoutGroup* Row(eng::RectTransform* rt, const RowSpec& spec) {
  auto* row = rt->gameObject()->AddComponent<eng::HorizontalLayoutGroup>();
  row->spacing = spec.spacing;
  row->childAlignment = spec.alignment;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  row->ApplyLayout();
  if (spec.placeOnce) row->set_enabled(false);
  return row;
}

eng::GridLayoutGroup* Grid(eng::RectTransform* rt, const GridSpec& spec) {
  auto* grid = rt->gameObject()->AddComponent<eng::GridLayoutGroup>();
  grid->cellSize = spec.cell;
  grid->spacing = spec.spacing;
  grid->childAlignment = spec.alignment;
  if (spec.columns > 0) {
    grid->constraint = eng::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = spec.columns;
  }
  grid->ApplyLayout();
  return grid;
}

}  // namespace GameScenes::ui
