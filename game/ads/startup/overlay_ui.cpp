/*
 * Small helpers for making overlay UI in code: Element creates the rectangle, and Label or Fill
 * adds a text or image component to it and returns that component for further changes.
 */
#include "game/ads/startup/overlay_ui.h"

namespace OverlayUi {

eng::RectTransform* Element(std::string name, eng::Transform* parent, eng::Vector2 position,
                            eng::Vector2 size) {
  eng::RectTransform* rt = eng::UI::CreateElement(std::move(name), parent);
  rt->set_anchoredPosition(position);
  // The anchors coincide, so sizeDelta is the actual size and not an offset from the parent's
  // size.
  rt->set_sizeDelta(size);
  return rt;
}

eng::Text* Label(eng::RectTransform* rt, std::string text, int fontSize, eng::Color color) {
  auto* t = rt->gameObject()->AddComponent<eng::Text>();
  t->text = std::move(text);
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = eng::TextAnchor::MiddleCenter;
  t->raycastTarget = false;
  return t;
}

// Unlike Label, this leaves raycastTarget at the image's own default.
eng::Image* Fill(eng::RectTransform* rt, eng::Color color) {
  auto* image = rt->gameObject()->AddComponent<eng::Image>();
  image->color = color;
  return image;
}

}  // namespace OverlayUi
