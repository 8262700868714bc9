#pragma once
#include <cstdint>

// Row kernels of the software rasterizer over premultiplied RGBA8 pixels (bytes R, G, B, A).
// Each gives the same bytes as its plain per-pixel formula, whatever the row's length or
// alignment: the vector paths only do the same integer arithmetic four pixels at a time.
namespace eng::pixels {

// x * a / 255 for bytes, exact for the corners 0 and 255.
inline uint32_t MulDiv255(uint32_t x, uint32_t a) {
  uint32_t t = x * a + 128;
  return (t + (t >> 8)) >> 8;
}

// All four channels of a packed pixel times a / 255, two channels per multiply. Rounds a few
// products differently from MulDiv255; each blend keeps the one it has always used.
inline uint32_t Scale4(uint32_t p, uint32_t a) {
  uint32_t rb = (p & 0x00FF00FFu) * a, ag = ((p >> 8) & 0x00FF00FFu) * a;
  rb = ((rb + 0x00800080u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  ag = ((ag + 0x00800080u + ((ag >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  return rb | (ag << 8);
}

// One picture pixel s over p, its channels times tint (0..256) first; see BlendPictureRow.
inline void BlendPicturePixel(uint8_t* p, const uint8_t* s, const uint32_t tint[4]) {
  const uint32_t sa = (s[3] * tint[3]) >> 8;
  if (sa == 0) return;
  const uint32_t inv = 255 - sa;
  for (int c = 0; c < 3; ++c) {
    const uint32_t v = ((s[c] * tint[c]) >> 8) + MulDiv255(p[c], inv);
    p[c] = static_cast<uint8_t>(v < 255 ? v : 255);
  }
  const uint32_t a = sa + MulDiv255(p[3], inv);
  p[3] = static_cast<uint8_t>(a < 255 ? a : 255);
}

// n pixels set to one packed colour.
void FillRow(uint8_t* dst, int n, uint32_t color);

// A colour of coverage `alpha` (packed, premultiplied) over n pixels: premul + d * (255 - alpha).
void BlendColorRow(uint8_t* dst, int n, uint32_t premul, uint32_t alpha);

// Picture pixels over n target pixels, each channel times its tint (0..256) first:
// d = min(255, s * tint / 256 + d * (255 - sa) / 255), and d unchanged where the tinted alpha sa
// is 0. Source pixel k is src + 4 * k, or src + 4 * cols[k] when cols is given.
void BlendPictureRow(uint8_t* dst, const uint8_t* src, const int* cols, int n,
                     const uint32_t tint[4]);

// An opaque colour (packed) through 8-bit coverage times alpha: sa = cov * alpha / 255,
// d = color * sa + d * (255 - sa).
void BlendCoverageRow(uint8_t* dst, const uint8_t* cov, int n, uint32_t color, uint32_t alpha);

}  // namespace eng::pixels
