#include "engine/render/pixel_rows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

using namespace eng;

namespace {

// Premultiplied pixels with many fully clear and fully opaque ones, as drawings have.
std::vector<uint8_t> Pixels(std::mt19937& rng, int n) {
  std::vector<uint8_t> v(static_cast<size_t>(n) * 4);
  for (int i = 0; i < n; ++i) {
    int kind = static_cast<int>(rng() % 4);
    uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : rng() % 256;
    for (int c = 0; c < 3; ++c)
      v[static_cast<size_t>(i * 4 + c)] = static_cast<uint8_t>(rng() % (a + 1));
    v[static_cast<size_t>(i * 4 + 3)] = static_cast<uint8_t>(a);
  }
  return v;
}

// Rows of every length up to a few vector widths, at every offset, so each tail is met.
template <typename Fn>
void ForRows(Fn&& fn) {
  std::mt19937 rng(7);
  for (int n = 0; n <= 19; ++n)
    for (int offset = 0; offset < 3; ++offset) fn(rng, n, offset);
}

}  // namespace

TEST(PixelRows, PictureRowMatchesThePixelFormula) {
  // Untinted, tinted, a tint with clear alpha, and one that lifts colour over alpha (an unclamped
  // tint colour) so the saturation and the clear-alpha skip are both exercised.
  const uint32_t tints[][4] = {{256, 256, 256, 256},
                               {128, 200, 64, 200},
                               {0, 0, 0, 0},
                               {256, 256, 256, 1},
                               {256, 0, 256, 256}};
  for (const auto& tint : tints)
    ForRows([&](std::mt19937& rng, int n, int offset) {
      const int w = n + 5;
      std::vector<uint8_t> src = Pixels(rng, w), dst = Pixels(rng, n + offset);
      // Sources whose colour exceeds their alpha too, which no clamp in the formula may drop.
      for (size_t i = 0; i < src.size(); i += 12) src[i] = 255;
      std::vector<int> cols(static_cast<size_t>(n));
      for (int k = 0; k < n; ++k)
        cols[static_cast<size_t>(k)] = static_cast<int>(rng() % static_cast<uint32_t>(w));
      for (bool gathered : {false, true}) {
        std::vector<uint8_t> want = dst, got = dst;
        for (int k = 0; k < n; ++k) {
          const int col = gathered ? cols[static_cast<size_t>(k)] : k + 1;
          pixels::BlendPicturePixel(&want[static_cast<size_t>((offset + k) * 4)],
                                    &src[static_cast<size_t>(col * 4)], tint);
        }
        pixels::BlendPictureRow(got.data() + offset * 4, gathered ? src.data() : src.data() + 4,
                                gathered ? cols.data() : nullptr, n, tint);
        ASSERT_EQ(got, want) << "n " << n << " offset " << offset << " gathered " << gathered
                             << " tint " << tint[0] << "," << tint[3];
      }
    });
}

TEST(PixelRows, CoverageRowMatchesThePixelFormula) {
  for (uint32_t alpha : {255u, 200u, 1u})
    ForRows([&](std::mt19937& rng, int n, int offset) {
      std::vector<uint8_t> dst = Pixels(rng, n + offset), cov(static_cast<size_t>(n));
      for (uint8_t& c : cov)
        c = static_cast<uint8_t>(rng() % 3 == 0 ? 0 : rng() % 3 == 0 ? 255 : rng() % 256);
      const uint32_t color = 0xFF2080F0u;
      std::vector<uint8_t> want = dst, got = dst;
      for (int k = 0; k < n; ++k) {
        if (!cov[static_cast<size_t>(k)]) continue;
        uint8_t* p = &want[static_cast<size_t>((offset + k) * 4)];
        uint32_t sa = pixels::MulDiv255(cov[static_cast<size_t>(k)], alpha), d;
        std::memcpy(&d, p, 4);
        d = pixels::Scale4(color, sa) + pixels::Scale4(d, 255 - sa);
        std::memcpy(p, &d, 4);
      }
      pixels::BlendCoverageRow(got.data() + offset * 4, cov.data(), n, color, alpha);
      ASSERT_EQ(got, want) << "n " << n << " offset " << offset << " alpha " << alpha;
    });
}

TEST(PixelRows, FillAndColourRowsTouchOnlyTheirPixels) {
  const uint32_t premul = 0x80000080u, alpha = 128;  // half-clear red
  ForRows([&](std::mt19937& rng, int n, int offset) {
    std::vector<uint8_t> dst = Pixels(rng, n + offset + 1), filled = dst, blended = dst;
    pixels::FillRow(filled.data() + offset * 4, n, 0x11223344u);
    pixels::BlendColorRow(blended.data() + offset * 4, n, premul, alpha);
    for (int k = 0; k < n + offset + 1; ++k) {
      const bool in = k >= offset && k < offset + n;
      uint32_t was, f, b;
      std::memcpy(&was, &dst[static_cast<size_t>(k * 4)], 4);
      std::memcpy(&f, &filled[static_cast<size_t>(k * 4)], 4);
      std::memcpy(&b, &blended[static_cast<size_t>(k * 4)], 4);
      EXPECT_EQ(f, in ? 0x11223344u : was);
      if (!in) {
        EXPECT_EQ(b, was);
        continue;
      }
      // The colour plus the pixel scaled by what the colour leaves, in either rounding.
      const uint32_t a = premul + pixels::Scale4(was, 255 - alpha);
      uint32_t m = 0;
      for (int c = 0; c < 4; ++c)
        m |= (((premul >> (8 * c)) & 0xFFu) +
              pixels::MulDiv255((was >> (8 * c)) & 0xFFu, 255 - alpha))
             << (8 * c);
      EXPECT_TRUE(b == a || b == m) << "n " << n << " pixel " << k;
    }
  });
}
