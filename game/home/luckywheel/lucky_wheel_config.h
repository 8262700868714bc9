#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"
#include "game/core/data/game_data.h"

enum class ELuckyWheelReward { Coins = 0, Item = 1 };

// One prize of the wheel; `RewardId` names the slice that shows it.
struct LuckyWheelRewardConfig {
  std::string RewardId;
  int Rate = 0;  // weight in the draw; 0 never wins
  ELuckyWheelReward Reward = ELuckyWheelReward::Coins;
  float RewardAmount = 0;  // coins, truncated when paid
};

// A gift box: coins, or one decor option (category `Name`, option id `Value`).
struct RewardMysteryBox {
  bool IsCoin = true;
  int Value = 0;
  std::string Name;
  const eng::Sprite* Sprite = nullptr;
};

// The prize table.
class LuckyWheelConfigSO : public GameAsset {
  ENG_TYPE_NAME("LuckyWheelConfigSO")
 public:
  static constexpr std::string_view kConfigFile = "lucky_wheel.json";

  std::vector<LuckyWheelRewardConfig> Configs;

  // A prize drawn by weight; null when every weight is 0.
  const LuckyWheelRewardConfig* GetRandomReward() const;
  // The prize owning draw value r in [0, total weight): entries own consecutive ranges in order.
  const LuckyWheelRewardConfig* RewardAt(int r) const;
  int TotalRate() const;

  // Format: assets/config/lucky_wheel.json ("Configs"). A slice with a bad field is left out with
  // a line naming `origin` and the field; null (logged) when unreadable or no slice is left.
  static std::shared_ptr<LuckyWheelConfigSO> FromJsonText(std::string_view text,
                                                          std::string_view origin = kConfigFile);
  static std::shared_ptr<LuckyWheelConfigSO> LoadFile();
  // The gift boxes of the same file ("MysteryBoxes"), bad ones left out likewise; empty (logged)
  // when unreadable.
  static std::vector<RewardMysteryBox> BoxesFromJsonText(std::string_view text,
                                                         std::string_view origin = kConfigFile);
  static std::vector<RewardMysteryBox> LoadBoxesFile();
};
