#pragma once
#include <cstdint>
#include <string>

#include "engine/render/rasterizer.h"

namespace eng {
class Engine;
}

namespace eng::sdl {

// Writes an RGBA8 buffer (rows of width * 4 bytes) as a PNG. False (logged) on failure.
bool SavePng(const std::string& path, const uint8_t* rgba, int width, int height);
bool SavePng(const std::string& path, const RgbaImage& image);

// Builds the engine's draw list and rasterizes the whole reference screen (1080 x 1920) offscreen
// with TTF text, then saves it. Needs no window or display.
bool Screenshot(Engine& engine, const std::string& path);
// The same frame into an image of any size (the reference screen scaled to it).
void RenderOffscreen(Engine& engine, RgbaImage& out);
// The TTF glyphs offscreen frames are drawn with (opened once, kept for the process).
GlyphSource& OffscreenGlyphs();

}  // namespace eng::sdl
