/*
 * Renders an engine frame into memory and writes it as a PNG. Screenshot allocates an image of the
 * reference size, RenderOffscreen draws into it with a rasterizer of its own, and SavePng encodes
 * the pixels.
 */
#include "engine/backend/sdl/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/backend/sdl/ttf_glyphs.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"

namespace eng::sdl {

bool SavePng(const std::string& path, const uint8_t* rgba, int width, int height) {
  // The surface borrows the caller's pixels without copying or freeing them; rows must be tightly
  // packed, four bytes per pixel.
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height,
                                                         32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surf) {
    Log::Error("screenshot: cannot wrap the frame: {}", SDL_GetError());
    return false;
  }
  // Written beside and renamed, so a reader never sees half a picture.
  const std::string part = path + ".part";
  bool ok = IMG_SavePNG(surf, part.c_str()) == 0;
  SDL_FreeSurface(surf);
  std::error_code ec;
  if (ok) std::filesystem::rename(part, path, ec);
  if (!ok || ec) {
    // ok tells the failures apart: false means the encoding failed, true with ec set means the
    // rename did.
    Log::Error("screenshot: cannot write {}: {}", path, ok ? ec.message() : IMG_GetError());
    // Reusing ec is fine here, as its message has already been logged.
    std::filesystem::remove(part, ec);
    return false;
  }
  return true;
}

bool SavePng(const std::string& path, const RgbaImage& image) {
  return SavePng(path, image.pixels.data(), image.width, image.height);
}

GlyphSource& OffscreenGlyphs() {
  static TtfGlyphSource glyphs;  // fonts stay open for later shots
  return glyphs;
}

void RenderOffscreen(Engine& engine, RgbaImage& out) {
  Rasterizer r(out);
  r.SetGlyphSource(&OffscreenGlyphs());
  RenderFrame(engine, r);
}

bool Screenshot(Engine& engine, const std::string& path) {
  RgbaImage image(static_cast<int>(kReferenceWidth), static_cast<int>(kReferenceHeight));
  RenderOffscreen(engine, image);
  return SavePng(path, image);
}

}  // namespace eng::sdl
