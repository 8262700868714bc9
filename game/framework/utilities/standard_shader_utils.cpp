/*
 * Switches a material between four blend set-ups by writing one table row's blend factors,
 * depth-write flag, keyword and render queue together, and leaves the material untouched when the
 * mode is out of range.
 */
#include <array>
#include <string_view>

#include "game/framework/utilities/material.h"

namespace Framework {

void StandardShaderUtils::ChangeRenderMode(Material* m, BlendMode blendMode, int overrideZWrite) {
  struct Mode {
    int src, dst, zWrite;
    const char* keyword;
    int queue;
  };
  static constexpr std::array<Mode, 4> kModes{{{1, 0, 1, nullptr, -1},
                                               {1, 0, 1, "_ALPHATEST_ON", 2450},
                                               {5, 10, 0, "_ALPHABLEND_ON", 3000},
                                               {1, 10, 1, "_ALPHAPREMULTIPLY_ON", 3000}}};
  static constexpr std::array<const char*, 3> kKeywords{"_ALPHATEST_ON", "_ALPHABLEND_ON",
                                                        "_ALPHAPREMULTIPLY_ON"};
  auto index = static_cast<size_t>(blendMode);
  if (!m || index >= kModes.size()) return;
  const Mode& mode = kModes[index];
  m->SetInt("_Mode", static_cast<int>(index));
  m->SetInt("_SrcBlend", mode.src);
  m->SetInt("_DstBlend", mode.dst);
  // -1 takes the table's value; any other number, 0 included, is written as given.
  m->SetInt("_ZWrite", overrideZWrite == -1 ? mode.zWrite : overrideZWrite);
  // Visits every keyword so that the one left by an earlier mode goes off; mode 0 has none and
  // disables all three.
  for (const char* k : kKeywords) {
    if (mode.keyword && std::string_view(k) == mode.keyword) {
      m->EnableKeyword(k);
    } else {
      m->DisableKeyword(k);
    }
  }
  m->renderQueue = mode.queue;
}

}  // namespace Framework
