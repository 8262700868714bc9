#include "game/home/luckywheel/lucky_wheel_config.h"

#include "engine/core/log.h"
#include "engine/platform/json_record.h"
#include "engine/platform/random.h"
#include "game/core/decor/config_file.h"
#include "game/home/common/config_json.h"

int LuckyWheelConfigSO::TotalRate() const {
  int sum = 0;
  for (const auto& c : Configs) sum += c.Rate;
  return sum;
}

const LuckyWheelRewardConfig* LuckyWheelConfigSO::RewardAt(int r) const {
  int running = 0;
  for (const auto& c : Configs) {
    running += c.Rate;
    if (running > r) return &c;
  }
  return nullptr;
}

const LuckyWheelRewardConfig* LuckyWheelConfigSO::GetRandomReward() const {
  const int total = TotalRate();
  return RewardAt(total > 0 ? eng::Random::Shared().Range(0, total) : 0);
}

std::shared_ptr<LuckyWheelConfigSO> LuckyWheelConfigSO::FromJsonText(std::string_view text,
                                                                     std::string_view origin) {
  auto so = std::make_shared<LuckyWheelConfigSO>();
  const bool read = Home::ParseConfig(text, origin, [&](const Home::ConfigFields& root) {
    root.ForEach("Configs", [&](const Home::ConfigFields& c) {
      LuckyWheelRewardConfig config;
      config.RewardId = c.Text("RewardId");
      config.Rate = c.Int("Rate");
      if (config.Rate < 0) throw Home::ConfigError(c.path + ".Rate is below 0");
      const std::string reward = c.Text("Reward", std::string("Coins"));
      if (reward != "Coins" && reward != "Item")
        throw Home::ConfigError(c.path + ".Reward is neither Coins nor Item");
      config.Reward = reward == "Item" ? ELuckyWheelReward::Item : ELuckyWheelReward::Coins;
      config.RewardAmount = c.Float("RewardAmount", 0.0f);
      so->Configs.push_back(std::move(config));
    });
  });
  return read ? so : nullptr;
}

std::vector<RewardMysteryBox> LuckyWheelConfigSO::BoxesFromJsonText(std::string_view text,
                                                                    std::string_view origin) {
  std::vector<RewardMysteryBox> boxes;
  const bool read = Home::ParseConfig(text, origin, [&](const Home::ConfigFields& root) {
    root.ForEach("MysteryBoxes", [&](const Home::ConfigFields& b) {
      RewardMysteryBox box;
      box.IsCoin = b.Bool("IsCoin", true);
      box.Value = b.Int("Value");
      box.Name = b.Text("Name", std::string());
      box.Sprite = b.Sprite("Sprite");
      boxes.push_back(std::move(box));
    });
  });
  if (!read) boxes.clear();
  return boxes;
}

std::shared_ptr<LuckyWheelConfigSO> LuckyWheelConfigSO::LoadFile() {
  auto text = ConfigFile::Read(ConfigFile::Path(kConfigFile));
  return text ? FromJsonText(*text, kConfigFile) : nullptr;
}

std::vector<RewardMysteryBox> LuckyWheelConfigSO::LoadBoxesFile() {
  auto text = ConfigFile::Read(ConfigFile::Path(kConfigFile));
  return text ? BoxesFromJsonText(*text, kConfigFile) : std::vector<RewardMysteryBox>{};
}
