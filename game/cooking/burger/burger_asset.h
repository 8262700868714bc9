#pragma once
#include <memory>
#include <string_view>

#include "game/cooking/common/bubble_tea_asset.h"

namespace BurgerGame {

// The burger's step catalogues, index-aligned with the controller's step list. Read from
// assets/config/burger_items.json: each item's "Template" is {"sprite": name, "scale": s, "order":
// n}, the layer dropped onto the burger.
class BurgerAsset : public BubbleTeaGame::BubbleTeaAsset {
  ENG_TYPE_NAME("BurgerGame.BurgerAsset")
 public:
  static constexpr const char* kFileName = "burger_items.json";
  // Null when the file cannot be used (one error line naming the file and the field).
  static std::shared_ptr<BurgerAsset> LoadFile(std::string_view fileName = kFileName);
  static std::shared_ptr<BurgerAsset> ReadText(std::string_view text, std::string_view origin);
};

}  // namespace BurgerGame
