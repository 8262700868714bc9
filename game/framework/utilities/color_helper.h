/*
 * Supplies 140 named web colours, access to them by index, and the arithmetic to lighten, darken,
 * tint and blend colours. One macro table is expanded twice, first into a constant for each name
 * and then into an array of those constants, so names and indices stay in step. Lookups by index
 * and random table picks read that array. The HSV pair serves Colorize, whose Tint mode needs hue
 * and brightness apart. The struct holds constants only, so its methods can be called in any
 * order.
 */
#pragma once
#include <array>

#include "engine/core/math.h"

namespace Framework {

// The named web colours in table order: name and byte channels.
// clang-format off
#define FRAMEWORK_NAMED_COLORS(X) \
  X(AliceBlue, 240, 248, 255) \
  X(AntiqueWhite, 250, 235, 215) \
  X(Aqua, 0, 255, 255) \
  X(Aquamarine, 127, 255, 212) \
  X(Azure, 240, 255, 255) \
  X(Beige, 245, 245, 220) \
  X(Bisque, 255, 228, 196) \
  X(Black, 0, 0, 0) \
  X(BlanchedAlmond, 255, 235, 205) \
  X(Blue, 0, 0, 255) \
  X(BlueViolet, 138, 43, 226) \
  X(Brown, 165, 42, 42) \
  X(Burlywood, 222, 184, 135) \
  X(CadetBlue, 95, 158, 160) \
  X(Chartreuse, 127, 255, 0) \
  X(Chocolate, 210, 105, 30) \
  X(Coral, 255, 127, 80) \
  X(CornflowerBlue, 100, 149, 237) \
  X(Cornsilk, 255, 248, 220) \
  X(Crimson, 220, 20, 60) \
  X(Cyan, 0, 255, 255) \
  X(DarkBlue, 0, 0, 139) \
  X(DarkCyan, 0, 139, 139) \
  X(DarkGoldenrod, 184, 134, 11) \
  X(DarkGray, 169, 169, 169) \
  X(DarkGreen, 0, 100, 0) \
  X(DarkKhaki, 189, 183, 107) \
  X(DarkMagenta, 139, 0, 139) \
  X(DarkOliveGreen, 85, 107, 47) \
  X(DarkOrange, 255, 140, 0) \
  X(DarkOrchid, 153, 50, 204) \
  X(DarkRed, 139, 0, 0) \
  X(DarkSalmon, 233, 150, 122) \
  X(DarkSeaGreen, 143, 188, 143) \
  X(DarkSlateBlue, 72, 61, 139) \
  X(DarkSlateGray, 47, 79, 79) \
  X(DarkTurquoise, 0, 206, 209) \
  X(DarkViolet, 148, 0, 211) \
  X(DeepPink, 255, 20, 147) \
  X(DeepSkyBlue, 0, 191, 255) \
  X(DimGray, 105, 105, 105) \
  X(DodgerBlue, 30, 144, 255) \
  X(FireBrick, 178, 34, 34) \
  X(FloralWhite, 255, 250, 240) \
  X(ForestGreen, 34, 139, 34) \
  X(Fuchsia, 255, 0, 255) \
  X(Gainsboro, 220, 220, 220) \
  X(GhostWhite, 248, 248, 255) \
  X(Gold, 255, 215, 0) \
  X(Goldenrod, 218, 165, 32) \
  X(Gray, 128, 128, 128) \
  X(Green, 0, 128, 0) \
  X(GreenYellow, 173, 255, 47) \
  X(Honeydew, 240, 255, 240) \
  X(HotPink, 255, 105, 180) \
  X(IndianRed, 205, 92, 92) \
  X(Indigo, 75, 0, 130) \
  X(Ivory, 255, 255, 240) \
  X(Khaki, 240, 230, 140) \
  X(Lavender, 230, 230, 250) \
  X(Lavenderblush, 255, 240, 245) \
  X(LawnGreen, 124, 252, 0) \
  X(LemonChiffon, 255, 250, 205) \
  X(LightBlue, 173, 216, 230) \
  X(LightCoral, 240, 128, 128) \
  X(LightCyan, 224, 255, 255) \
  X(LightGoldenodYellow, 250, 250, 210) \
  X(LightGray, 211, 211, 211) \
  X(LightGreen, 144, 238, 144) \
  X(LightPink, 255, 182, 193) \
  X(LightSalmon, 255, 160, 122) \
  X(LightSeaGreen, 32, 178, 170) \
  X(LightSkyBlue, 135, 206, 250) \
  X(LightSlateGray, 119, 136, 153) \
  X(LightSteelBlue, 176, 196, 222) \
  X(LightYellow, 255, 255, 224) \
  X(Lime, 0, 255, 0) \
  X(LimeGreen, 50, 205, 50) \
  X(Linen, 250, 240, 230) \
  X(Magenta, 255, 0, 255) \
  X(Maroon, 128, 0, 0) \
  X(MediumAquamarine, 102, 205, 170) \
  X(MediumBlue, 0, 0, 205) \
  X(MediumOrchid, 186, 85, 211) \
  X(MediumPurple, 147, 112, 219) \
  X(MediumSeaGreen, 60, 179, 113) \
  X(MediumSlateBlue, 123, 104, 238) \
  X(MediumSpringGreen, 0, 250, 154) \
  X(MediumTurquoise, 72, 209, 204) \
  X(MediumVioletRed, 199, 21, 133) \
  X(MidnightBlue, 25, 25, 112) \
  X(Mintcream, 245, 255, 250) \
  X(MistyRose, 255, 228, 225) \
  X(Moccasin, 255, 228, 181) \
  X(NavajoWhite, 255, 222, 173) \
  X(Navy, 0, 0, 128) \
  X(OldLace, 253, 245, 230) \
  X(Olive, 128, 128, 0) \
  X(Olivedrab, 107, 142, 35) \
  X(Orange, 255, 165, 0) \
  X(Orangered, 255, 69, 0) \
  X(Orchid, 218, 112, 214) \
  X(PaleGoldenrod, 238, 232, 170) \
  X(PaleGreen, 152, 251, 152) \
  X(PaleTurquoise, 175, 238, 238) \
  X(PaleVioletred, 219, 112, 147) \
  X(PapayaWhip, 255, 239, 213) \
  X(PeachPuff, 255, 218, 185) \
  X(Peru, 205, 133, 63) \
  X(Pink, 255, 192, 203) \
  X(Plum, 221, 160, 221) \
  X(PowderBlue, 176, 224, 230) \
  X(Purple, 128, 0, 128) \
  X(Red, 255, 0, 0) \
  X(RosyBrown, 188, 143, 143) \
  X(RoyalBlue, 65, 105, 225) \
  X(SaddleBrown, 139, 69, 19) \
  X(Salmon, 250, 128, 114) \
  X(SandyBrown, 244, 164, 96) \
  X(SeaGreen, 46, 139, 87) \
  X(Seashell, 255, 245, 238) \
  X(Sienna, 160, 82, 45) \
  X(Silver, 192, 192, 192) \
  X(SkyBlue, 135, 206, 235) \
  X(SlateBlue, 106, 90, 205) \
  X(SlateGray, 112, 128, 144) \
  X(Snow, 255, 250, 250) \
  X(SpringGreen, 0, 255, 127) \
  X(SteelBlue, 70, 130, 180) \
  X(Tan, 210, 180, 140) \
  X(Teal, 0, 128, 128) \
  X(Thistle, 216, 191, 216) \
  X(Tomato, 255, 99, 71) \
  X(Turquoise, 64, 224, 208) \
  X(Violet, 238, 130, 238) \
  X(Wheat, 245, 222, 179) \
  X(White, 255, 255, 255) \
  X(WhiteSmoke, 245, 245, 245) \
  X(Yellow, 255, 255, 0) \
  X(YellowGreen, 154, 205, 50)
// clang-format on

struct ColorHelper {
  // One sixteenth of the 0..1 channel range, or about 16 steps of a byte channel (0.0625 * 255 =
  // 15.9).
  static constexpr float LIGHT_OFFSET = 0.0625f;
  // Selects the colour that Colorize moves toward. Tint keeps the target's hue where Multiply can
  // lose it: blue tinted with red gives red, but blue multiplied by red gives black. Replace takes
  // the target's alpha as well, ReplaceKeepAlpha leaves the source's, and Add sums all four
  // channels without a limit.
  enum class ColoringMode { Tint = 0, Multiply = 1, Replace = 2, ReplaceKeepAlpha = 3, Add = 4 };

// Byte channels become floats with alpha 1, so Coral (255, 127, 80) turns into about (1, 0.498,
// 0.314). The divisor must stay a float: integer division would reduce every channel below 255 to
// 0.
#define FRAMEWORK_COLOR_CONSTANT(name, r, g, b) \
  static constexpr eng::Color name{r / 255.0f, g / 255.0f, b / 255.0f, 1};
  // The constants have to be declared before kColors, because its initialiser refers to them by
  // name. Some names share a value, such as Aqua and Cyan or Fuchsia and Magenta, so a colour does
  // not identify a single index.
  FRAMEWORK_NAMED_COLORS(FRAMEWORK_COLOR_CONSTANT)
#undef FRAMEWORK_COLOR_CONSTANT

#define FRAMEWORK_COLOR_ENTRY(name, r, g, b) name,
  static constexpr std::array kColors{FRAMEWORK_NAMED_COLORS(FRAMEWORK_COLOR_ENTRY)};
#undef FRAMEWORK_COLOR_ENTRY
  // Taken from the array, whose size is deduced from the table, so the bounds checks and the
  // random pick follow the table's length.
  static constexpr int kColorCount = static_cast<int>(kColors.size());

  // The colour at that table index; White outside 0..139.
  static eng::Color GetColorAt(int index);
  // Returns false for an index outside the table and sets `color` to White. White is also the
  // entry at index 136, so only the return value tells a hit from the fallback.
  static bool TryGetColorAt(int index, eng::Color& color);
  // Picks by table index, so a colour listed under two names has two entries that can yield it.
  static eng::Color RandomColor();
  // Each channel uniform between min's and max's; `color` is not read.
  static eng::Color GetRandomColor(eng::Color color, eng::Color min, eng::Color max);
  // Adds LIGHT_OFFSET to red, green and blue; White goes to 1.0625 in each, since nothing is
  // clamped here.
  static eng::Color GetLighterColor(eng::Color color);
  // Subtracts the same offset, so Black goes to -0.0625 in each channel.
  static eng::Color GetDarkerColor(eng::Color color);
  // Alpha is kept. An equal shift of the three channels preserves hue but not saturation: (0.5,
  // 0.25, 0) plus 0.25 gives (0.75, 0.5, 0.25), whose saturation is 0.67 instead of 1.
  static eng::Color GetColorWithBrightnessOffset(eng::Color color, float offset);
  // `color` moved toward the mode's colour by lerpAmount (limited to 0..1).
  static eng::Color Colorize(eng::Color color, eng::Color targetColor, ColoringMode coloringMode,
                             float lerpAmount);

  // Hue, saturation and value in 0..1; value may exceed 1 for bright colours.
  static void RGBToHSV(eng::Color color, float& h, float& s, float& v);
  // Reverses RGBToHSV except for alpha, which is always 1, so callers must restore their own. Only
  // the fraction of the hue counts: 1.25 means the same as 0.25. A saturation of 0 or less gives a
  // grey of brightness v.
  static eng::Color HSVToRGB(float h, float s, float v);
};

// Stops the build when a row is added or removed, since that shifts the index of each later
// colour. Reordering rows also changes what an index means, but passes this check.
static_assert(ColorHelper::kColorCount == 140);

}  // namespace Framework
