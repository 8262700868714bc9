#pragma once
#include <memory>
#include <string_view>

#include "game/home/order/catalogue.h"

namespace Jelly {

// The jelly game's configuration, assets/config/jelly.json: the catalogues of the choice steps
// (JellyAsset, with each item's prop template) and the pictures per mold and colour
// (LiquidMoldAsset). Templates are built when the file is read.
struct JellyConfig {
  static constexpr std::string_view kConfigFile = "jelly.json";

  std::shared_ptr<JellyAsset> asset;
  std::shared_ptr<LiquidMoldAsset> pictures;

  // Both assets, or neither when the file is broken (one line names the file and the field).
  static JellyConfig LoadJson(std::string_view text, std::string_view origin);
  static JellyConfig LoadFile();
};

}  // namespace Jelly
