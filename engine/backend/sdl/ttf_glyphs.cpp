/*
 * Turns lines of UTF-8 text into sizes and alpha masks through SDL_ttf. Measure and Render both
 * get their font from Font, which keeps one per pixel size and weight, and Render stores finished
 * masks under size, weight and text. If SDL_ttf or the regular font fails in the constructor, ok_
 * ends up false and both calls go to the box glyphs.
 */
#include "engine/backend/sdl/ttf_glyphs.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/log.h"

namespace eng::sdl {

namespace {
// Rendered lines kept before the cache starts over; a frame rarely shows more.
constexpr size_t kMaxCachedLines = 1024;
}  // namespace

TtfGlyphSource::TtfGlyphSource(std::string regularPath, std::string boldPath)
    : paths_{std::move(regularPath), std::move(boldPath)} {
  if (TTF_Init() != 0) {
    Log::Error("text: cannot start SDL_ttf: {}", TTF_GetError());
    return;
  }
  ok_ = true;
  if (!Font(16, false)) ok_ = false;
}

TtfGlyphSource::~TtfGlyphSource() {
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  fonts_.clear();
  // Either flag implies that TTF_Init succeeded, since Font runs only after it. The fonts are
  // closed first because they need the library running.
  if (ok_ || warned_) TTF_Quit();
}

TTF_Font* TtfGlyphSource::Font(int pixelSize, bool bold) {
  auto key = std::make_pair(pixelSize, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  const std::string& path = paths_[bold ? 1 : 0];
  TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
  if (!f && bold) f = TTF_OpenFont(paths_[0].c_str(), pixelSize);
  if (!f && !warned_) {
    warned_ = true;
    Log::Error("text: cannot open font {}: {}; drawing boxes instead", path, TTF_GetError());
  }
  // A null is stored too, so a size that failed is not opened again.
  fonts_[key] = f;
  return f;
}

Vector2 TtfGlyphSource::Measure(std::string_view utf8, int pixelSize, bool bold) {
  TTF_Font* f = ok_ ? Font(pixelSize, bold) : nullptr;
  if (!f) return fallback_.Measure(utf8, pixelSize, bold);
  int w = 0, h = 0;
  std::string s(utf8);
  if (!s.empty() && TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) w = 0;
  return {static_cast<float>(w), static_cast<float>(TTF_FontHeight(f))};
}

const GlyphMask& TtfGlyphSource::Render(std::string_view utf8, int pixelSize, bool bold) {
  TTF_Font* f = ok_ ? Font(pixelSize, bold) : nullptr;
  if (!f) return fallback_.Render(utf8, pixelSize, bold);
  std::string key = std::to_string(pixelSize) + (bold ? "b:" : ":");
  key.append(utf8);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  // Clearing frees the masks handed out earlier, so a returned reference must not be held across
  // later Render calls.
  if (cache_.size() >= kMaxCachedLines) cache_.clear();
  // The entry is made before rendering, so an empty line or a failed render is cached as an empty
  // mask.
  GlyphMask& m = cache_[key];
  std::string s(utf8);
  SDL_Surface* rendered =
      s.empty() ? nullptr : TTF_RenderUTF8_Blended(f, s.c_str(), {255, 255, 255, 255});
  if (!rendered) return m;
  SDL_Surface* surf = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!surf) return m;
  m.width = surf->w;
  m.height = surf->h;
  m.alpha.resize(static_cast<size_t>(m.width) * static_cast<size_t>(m.height));
  SDL_LockSurface(surf);
  for (int y = 0; y < m.height; ++y) {
    // Rows are pitch bytes apart, which can be more than width * 4. Byte 3 of an RGBA32 pixel is
    // its alpha.
    const auto* row =
        static_cast<const uint8_t*>(surf->pixels) + static_cast<ptrdiff_t>(y) * surf->pitch;
    for (int x = 0; x < m.width; ++x)
      m.alpha[static_cast<size_t>(y * m.width + x)] = row[x * 4 + 3];
  }
  SDL_UnlockSurface(surf);
  SDL_FreeSurface(surf);
  return m;
}

}  // namespace eng::sdl
