#pragma once
#include <memory>
#include <string>

#include "engine/render/sprite.h"

namespace eng {

// Renders an SVG drawing to a picture of the given size in pixels, the drawing scaled to fit
// (keeping its proportions, centred). Null, with `error` set, when the text is not a drawing.
std::shared_ptr<const SpritePicture> RenderSvg(const std::string& svg, int width, int height,
                                               std::string* error);

}  // namespace eng
