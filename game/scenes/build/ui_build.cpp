/*
 * Turns the plain description structs into engine UI objects. Rect creates and places a rectangle
 * and is the base of Label and Button, while Style applies the same fields to a rectangle that
 * already exists. Images and texts are added through AddImage and AddText. Nothing is remembered
 * between calls; the results are handed back for the caller to wire.
 */
#include "game/scenes/build/ui_build.h"

#include "engine/core/log.h"

namespace GameScenes::ui {

eng::RectTransform* Rect(eng::Transform* parent, const Node& node) {
  eng::RectTransform* rt = eng::UI::CreateElement(node.name, parent);
  // Both anchors are the same point, so the rectangle does not stretch with its parent and
  // sizeDelta is its actual size.
  rt->set_anchorMin(node.anchor);
  rt->set_anchorMax(node.anchor);
  rt->set_pivot(node.pivot.value_or(node.anchor));
  rt->set_sizeDelta(node.size);
  rt->set_anchoredPosition(node.pos);
  // A colour without a sprite still makes an image, and a sprite without a colour is drawn white,
  // which leaves its own colours unchanged.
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
  // With neither sprite nor colour, an image already there keeps its look and its raycast setting.
  if (node.sprite.empty() && !node.color) return rt;
  auto* image = rt->gameObject()->GetComponent<eng::Image>();
  if (!image) {
    AddImage(rt, node.sprite, node.color.value_or(eng::Color::white()), node.raycast);
    return rt;
  }
  if (!node.sprite.empty()) image->SetSprite(node.sprite);
  // A node with only a sprite resets an earlier tint to white; one with only a colour keeps the
  // earlier sprite.
  image->color = node.color.value_or(eng::Color::white());
  image->raycastTarget = node.raycast;
  return rt;
}

eng::RectTransform* Style(eng::Transform* root, std::string_view path, const Node& node) {
  eng::Transform* t = root ? root->Find(path) : nullptr;
  // The cast gives null both for a path that was not found and for a transform that is not a
  // rectangle, so one check covers both.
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

eng::Text* AddText(eng::RectTransform* rt, const TextStyle& style) {
  auto* t = rt->gameObject()->AddComponent<eng::Text>();
  t->text = style.text;
  t->fontSize = style.fontSize;
  t->color = style.color;
  t->bold = style.bold;
  t->alignment = style.alignment;
  t->raycastTarget = false;
  if (style.bestFit) {
    t->resizeTextForBestFit = true;
    // The normal font size becomes the upper limit: text may shrink below it but does not grow
    // past it.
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
  // An empty function is not registered, so a click never calls one; such a button can get its
  // listener later.
  if (spec.onClick) button->onClick.AddListener(button, spec.onClick);
  return button;
}

}  // namespace GameScenes::ui
