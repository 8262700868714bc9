#pragma once
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

// Building blocks of the service overlays made in code (offline overlay, rating popup).
namespace OverlayUi {

inline const eng::Color kInk{0.24f, 0.11f, 0.2f, 1};
inline const eng::Color kPaper{1, 0.97f, 0.93f, 1};
inline const eng::Color kGreen{0.36f, 0.78f, 0.45f, 1};

// A rectangle anchored (and pivoted) at its parent's centre.
eng::RectTransform* Element(std::string name, eng::Transform* parent, eng::Vector2 position,
                            eng::Vector2 size);
// A centred label that lets pointer events through.
eng::Text* Label(eng::RectTransform* rt, std::string text, int fontSize, eng::Color color);
eng::Image* Fill(eng::RectTransform* rt, eng::Color color);

}  // namespace OverlayUi
