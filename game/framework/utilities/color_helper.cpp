/*
 * Looks up table colours, draws random ones, shifts brightness, and blends a colour toward a
 * target. Colorize first works out a full-strength colour for its mode and then interpolates to
 * it; Tint gets there by converting both inputs to HSV and back. Channel sums are not clamped
 * here, so results can leave 0..1.
 */
#include "game/framework/utilities/color_helper.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/random.h"

namespace Framework {

using eng::Color;

Color ColorHelper::GetColorAt(int index) {
  return index >= 0 && index < kColorCount ? kColors[static_cast<size_t>(index)] : White;
}

bool ColorHelper::TryGetColorAt(int index, Color& color) {
  // The output is written even on failure, when it becomes White.
  color = GetColorAt(index);
  return index >= 0 && index < kColorCount;
}

Color ColorHelper::RandomColor() { return GetColorAt(eng::Random::Shared().Range(0, kColorCount)); }

Color ColorHelper::GetRandomColor(Color /*color*/, Color min, Color max) {
  auto& rng = eng::Random::Shared();
  // Braced initialisers are evaluated left to right, so the shared generator is drawn from in the
  // order r, g, b, a.
  return {rng.Range(min.r, max.r), rng.Range(min.g, max.g), rng.Range(min.b, max.b),
          rng.Range(min.a, max.a)};
}

Color ColorHelper::GetLighterColor(Color color) {
  return GetColorWithBrightnessOffset(color, LIGHT_OFFSET);
}

Color ColorHelper::GetDarkerColor(Color color) {
  return GetColorWithBrightnessOffset(color, -LIGHT_OFFSET);
}

Color ColorHelper::GetColorWithBrightnessOffset(Color color, float offset) {
  return {color.r + offset, color.g + offset, color.b + offset, color.a};
}

void ColorHelper::RGBToHSV(Color c, float& h, float& s, float& v) {
  float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  float d = mx - mn;
  v = mx;
  s = mx > 0 ? d / mx : 0;
  // Greys have no hue; returning 0 here also avoids dividing by zero below.
  if (d <= 0) {
    h = 0;
    return;
  }
  float sector;
  // The largest channel picks the base sector (red 0, green 2, blue 4) and the other two shift it
  // by up to one either way. For (1, 0.5, 0) the sector is 0.5 and the hue 0.083.
  if (mx == c.r) {
    sector = (c.g - c.b) / d;
  } else if (mx == c.g) {
    sector = 2 + (c.b - c.r) / d;
  } else {
    sector = 4 + (c.r - c.g) / d;
  }
  h = sector / 6;
  // Reds leaning to blue come out negative: (1, 0, 0.5) gives sector -0.5, hue -0.083, which wraps
  // to 0.917.
  if (h < 0) h += 1;
}

Color ColorHelper::HSVToRGB(float h, float s, float v) {
  if (s <= 0) return {v, v, v, 1};
  float sector = (h - std::floor(h)) * 6;
  // A tiny negative hue can round to a full turn, making the sector 6; the remainder brings it
  // back to 0, which is red.
  int i = static_cast<int>(sector) % 6;
  float f = sector - std::floor(sector);
  // p is the lowest channel, q falls and t rises across the sector. Hue 0.083 with s = v = 1 gives
  // f = 0.5, p = 0 and t = 0.5, so case 0 returns (1, 0.5, 0).
  float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0:
      return {v, t, p, 1};
    case 1:
      return {q, v, p, 1};
    case 2:
      return {p, v, t, 1};
    case 3:
      return {p, q, v, 1};
    case 4:
      return {t, p, v, 1};
    default:
      return {v, p, q, 1};
  }
}

Color ColorHelper::Colorize(Color color, Color targetColor, ColoringMode coloringMode,
                            float lerpAmount) {
  Color modeColor = White;
  switch (coloringMode) {
    case ColoringMode::Tint: {
      float sh, ss, sv, th, ts, tv;
      RGBToHSV(color, sh, ss, sv);
      RGBToHSV(targetColor, th, ts, tv);
      // Hue and saturation come from the target, and brightness is the product of both values. Mid
      // grey (0.5, 0.5, 0.5) tinted with red gives (0.5, 0, 0).
      modeColor = HSVToRGB(th, ts, sv * tv);
      // HSVToRGB returns alpha 1, so the combined alpha has to be set afterwards.
      modeColor.a = color.a * targetColor.a;
      break;
    }
    case ColoringMode::Multiply:
      modeColor = {color.r * targetColor.r, color.g * targetColor.g, color.b * targetColor.b,
                   color.a * targetColor.a};
      break;
    case ColoringMode::Replace:
      modeColor = targetColor;
      break;
    case ColoringMode::ReplaceKeepAlpha:
      modeColor = {targetColor.r, targetColor.g, targetColor.b, color.a};
      break;
    case ColoringMode::Add:
      modeColor = {color.r + targetColor.r, color.g + targetColor.g, color.b + targetColor.b,
                   color.a + targetColor.a};
      break;
  }
  // Alpha is interpolated along with the other channels. An amount of 0 returns the input colour
  // and 1 the mode's colour.
  return Color::Lerp(color, modeColor, eng::mathf::Clamp01(lerpAmount));
}

}  // namespace Framework
