/*
 * Fills and blends rows of packed pixels in place. With SSE2 each kernel takes four pixels per
 * pass through unaligned loads and stores, then a scalar loop goes on from the same x and pointer
 * for the last zero to three; without SSE2 that loop does the whole row. The vector blends widen
 * bytes to 16-bit lanes, scale there and pack back to bytes. A length of zero or less writes
 * nothing.
 */
#include "engine/render/pixel_rows.h"

#include <algorithm>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace eng::pixels {

namespace {

inline uint32_t Load(const uint8_t* p) {
  // A copy rather than a cast, as p need not be aligned for a uint32_t.
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
inline void Store(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

#ifdef __SSE2__
// Each pixel's alpha lane copied over its four 16-bit lanes.
inline __m128i SpreadAlpha(__m128i v) {
  // 0xFF picks lane 3, the alpha, for all four places, first in the low pixel and then in the high
  // one.
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xFF), 0xFF);
}
// x * a / 255 per 16-bit lane in MulDiv255's rounding.
inline __m128i MulDiv255x8(__m128i x, __m128i a) {
  // The largest sum, 255 * 255 + 128 + 254 = 65407, fits an unsigned 16-bit lane; the shifts must
  // be logical for that.
  const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, a), _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}
// The same in Scale4's rounding.
inline __m128i Scale4x8(__m128i x, __m128i a) {
  // The high byte is taken before 128 is added, unlike in MulDiv255x8: for 253 * 191 = 48323 this
  // gives 189 and the other 190. BlendCoverageRow's scalar loop uses Scale4, so its vector loop
  // needs this one.
  const __m128i t = _mm_mullo_epi16(x, a);
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_set1_epi16(128)), _mm_srli_epi16(t, 8)),
                        8);
}
// Four pixels gathered by column.
inline __m128i Gather(const uint8_t* src, const int* cols) {
  return _mm_setr_epi32(
      static_cast<int>(Load(src + 4 * cols[0])), static_cast<int>(Load(src + 4 * cols[1])),
      static_cast<int>(Load(src + 4 * cols[2])), static_cast<int>(Load(src + 4 * cols[3])));
}
#endif

}  // namespace

void FillRow(uint8_t* dst, int n, uint32_t color) {
  int x = 0;
#ifdef __SSE2__
  const __m128i v = _mm_set1_epi32(static_cast<int>(color));
  for (; x + 4 <= n; x += 4, dst += 16) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), v);
#endif
  for (; x < n; ++x, dst += 4) Store(dst, color);
}

void BlendColorRow(uint8_t* p, int n, uint32_t premul, uint32_t alpha) {
  // No channel of premul may exceed alpha. The scaled target is at most 255 - alpha, so the sums
  // then stay within a byte and cannot carry into the next channel.
  const uint32_t inv = 255 - alpha;
  int x = 0;
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128(), src = _mm_set1_epi32(static_cast<int>(premul));
  const __m128i inv16 = _mm_set1_epi16(static_cast<short>(inv));
  for (; x + 4 <= n; x += 4, p += 16) {
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i lo = MulDiv255x8(_mm_unpacklo_epi8(d, zero), inv16);
    __m128i hi = MulDiv255x8(_mm_unpackhi_epi8(d, zero), inv16);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_add_epi8(_mm_packus_epi16(lo, hi), src));
  }
#endif
  for (; x < n; ++x, p += 4) Store(p, premul + Scale4(Load(p), inv));
}

void BlendPictureRow(uint8_t* p, const uint8_t* src, const int* cols, int n,
                     const uint32_t tint[4]) {
  int x = 0;
#ifdef __SSE2__
  // A factor of 256 is exactly 1, since products are shifted by 8; 255 would darken, as 255 * 255
  // >> 8 is 254.
  const bool plain = tint[0] == 256 && tint[1] == 256 && tint[2] == 256 && tint[3] == 256;
  const __m128i zero = _mm_setzero_si128(), c255 = _mm_set1_epi16(255);
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i tint16 = _mm_setr_epi16(static_cast<short>(tint[0]), static_cast<short>(tint[1]),
                                        static_cast<short>(tint[2]), static_cast<short>(tint[3]),
                                        static_cast<short>(tint[0]), static_cast<short>(tint[1]),
                                        static_cast<short>(tint[2]), static_cast<short>(tint[3]));
  for (; x + 4 <= n; x += 4, p += 16) {
    const __m128i s = cols ? Gather(src, cols + x)
                           : _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * x));
    const __m128i sAlpha = _mm_and_si128(s, alphaMask);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(sAlpha, zero)) == 0xFFFF) continue;  // see-through
    // A tint would still change the colour or lower the alpha, so only an untinted group may be
    // copied.
    if (plain && _mm_movemask_epi8(_mm_cmpeq_epi32(sAlpha, alphaMask)) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p), s);  // opaque: the source as it is
      continue;
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
    if (!plain) {
      // The largest product, 255 * 256 = 65280, still fits its lane.
      slo = _mm_srli_epi16(_mm_mullo_epi16(slo, tint16), 8);
      shi = _mm_srli_epi16(_mm_mullo_epi16(shi, tint16), 8);
    }
    const __m128i alo = SpreadAlpha(slo), ahi = SpreadAlpha(shi);
    // A sum can pass 255 where a colour channel exceeds its alpha; packus then holds it at 255, as
    // BlendPicturePixel does.
    const __m128i lo =
        _mm_add_epi16(slo, MulDiv255x8(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(c255, alo)));
    const __m128i hi =
        _mm_add_epi16(shi, MulDiv255x8(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(c255, ahi)));
    // Pixels whose tinted alpha is 0 keep the target.
    const __m128i keep = _mm_packs_epi16(_mm_cmpeq_epi16(alo, zero), _mm_cmpeq_epi16(ahi, zero));
    const __m128i out =
        _mm_or_si128(_mm_and_si128(keep, d), _mm_andnot_si128(keep, _mm_packus_epi16(lo, hi)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), out);
  }
#endif
  for (; x < n; ++x, p += 4) BlendPicturePixel(p, src + 4 * (cols ? cols[x] : x), tint);
}

void BlendCoverageRow(uint8_t* p, const uint8_t* cov, int n, uint32_t color, uint32_t alpha) {
  int x = 0;
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128(), c255 = _mm_set1_epi16(255);
  const __m128i color16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(color)), zero);
  const __m128i alpha16 = _mm_set1_epi16(static_cast<short>(alpha));
  for (; x + 4 <= n; x += 4, p += 16) {
    uint32_t c4;
    std::memcpy(&c4, cov + x, 4);
    if (c4 == 0) continue;
    // Coverage bytes to one 16-bit lane per pixel, then to all four lanes of its pixel.
    const __m128i c16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(c4)), zero);
    const __m128i sa = MulDiv255x8(c16, alpha16);  // lanes 0..3
    // Lanes s0 s1 s2 s3 become s0 s0 s1 s1 s2 s2 s3 s3, then four each of s0 and s1 in salo and of
    // s2 and s3 in sahi.
    const __m128i sa32 = _mm_unpacklo_epi16(sa, sa);
    const __m128i salo = _mm_unpacklo_epi32(sa32, sa32), sahi = _mm_unpackhi_epi32(sa32, sa32);
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i lo = _mm_add_epi16(
        Scale4x8(color16, salo), Scale4x8(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(c255, salo)));
    const __m128i hi = _mm_add_epi16(
        Scale4x8(color16, sahi), Scale4x8(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(c255, sahi)));
    // Uncovered pixels keep the target.
    const __m128i keep = _mm_cmpeq_epi32(
        _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(c4)), zero), zero),
        zero);
    const __m128i out =
        _mm_or_si128(_mm_and_si128(keep, d), _mm_andnot_si128(keep, _mm_packus_epi16(lo, hi)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), out);
  }
#endif
  for (; x < n; ++x, p += 4) {
    if (!cov[x]) continue;
    // The two weights sum to 255, so no channel overflows into its neighbour; 255 gives the plain
    // colour and 0 the target unchanged.
    const uint32_t sa = MulDiv255(cov[x], alpha);
    Store(p, Scale4(color, sa) + Scale4(Load(p), 255 - sa));
  }
}

}  // namespace eng::pixels
