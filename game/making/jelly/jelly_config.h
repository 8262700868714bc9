#pragma once
#include <memory>
#include <string_view>

#include "game/home/order/catalogue.h"

namespace Jelly {

// The jelly game's catalogues, assets/config/jelly_items.json, read with the shared catalogue
// reader; each item's "Template" object describes its prop (mold, flavour bottle, jelly,
// topping, glitter bottle), built when the file is read. The pictures per mold and colour are
// LiquidMoldAsset's own file.
struct JellyConfig {
  // Null when the file is broken (one line names the file and the field).
  static std::shared_ptr<JellyAsset> LoadJson(std::string_view text, std::string_view origin);
  static std::shared_ptr<JellyAsset> LoadFile();
};

}  // namespace Jelly
