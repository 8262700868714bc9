#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"
#include "game/core/data/game_data.h"

namespace Livestream {

// The live show's configuration, assets/config/live.json: the donating viewers' pictures, the
// coin amount of the first game's gift popup (its food is drawn from the dish menu), and the
// multiplier cells under the completed popup's arrow.
class LiveAsset : public GameAsset {
  ENG_TYPE_NAME("Livestream.LiveAsset")
 public:
  static constexpr std::string_view kConfigFile = "live.json";

  std::vector<const eng::Sprite*> DonateAvatars;
  int GiftReward = 0;
  std::vector<int> MultiplierCells;

  // Null when the file is broken (one line names the file and the field).
  static std::shared_ptr<LiveAsset> LoadJson(std::string_view text, std::string_view origin);
  static std::shared_ptr<LiveAsset> LoadFile();
};

}  // namespace Livestream
