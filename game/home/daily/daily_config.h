#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "game/core/data/game_data.h"

namespace DailyMission {

// One decor option granted by a day: the category by its Name, the option by its ID.
struct RewardItemContent {
  std::string AssetName;
  int ID = 0;
};

struct RewardItemConfig {
  std::vector<RewardItemContent> Contents;
};

// The reward of one calendar day: coins, or decor items.
struct DailyContent {
  const eng::Sprite* Icon = nullptr;
  bool IsCoin = true;
  int Coin = 0;
  RewardItemConfig ItemConfig;
};

// The calendar's rewards, one per day, indexed by the 0-based day.
class DailyConfig : public GameAsset {
  ENG_TYPE_NAME("DailyMission.DailyConfig")
 public:
  static constexpr std::string_view kConfigFile = "daily_rewards.json";

  std::vector<DailyContent> Contents;

  // Null (logs "Out of range !") for an index outside the list.
  const DailyContent* GetConfig(int index) const;

  // Format: assets/config/daily_rewards.json. Null (logged) when the text is not such a table.
  static std::shared_ptr<DailyConfig> FromJsonText(std::string_view text);
  static std::shared_ptr<DailyConfig> LoadFile();  // <assets>/config/daily_rewards.json
};

enum class DailyItemStatus { Select = 0, Reward = 1, Unselect = 2 };

// Looks shared by all day tiles, one per status.
struct DailyItemConfig {
  const eng::Sprite* _rewardedSprite = nullptr;
  const eng::Sprite* _selectedSprite = nullptr;
  const eng::Sprite* _unselectSprite = nullptr;
  eng::Color _selectedTextColor{1, 1, 1, 1};
  eng::Color _unselectTextColor{0.45f, 0.3f, 0.2f, 1};
  eng::Color _rewardTextColor{0.6f, 0.6f, 0.6f, 1};

  // The home's tile look (sprites "daily/tile_*").
  static std::shared_ptr<DailyItemConfig> Default();
};

}  // namespace DailyMission
