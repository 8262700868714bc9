#include "game/home/luckywheel/lucky_wheel_config.h"

#include "engine/core/log.h"
#include "engine/platform/json_record.h"
#include "engine/platform/random.h"
#include "game/core/decor/config_file.h"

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

namespace {

std::optional<eng::ordered_json> ListOf(std::string_view text, const char* key) {
  auto j = eng::Json::Parse(text);
  if (!j || !j->is_object() || !j->contains(key) || !(*j)[key].is_array()) {
    eng::Log::Error("LuckyWheelConfigSO: no readable \"{}\" list", key);
    return std::nullopt;
  }
  return (*j)[key];
}

}  // namespace

std::shared_ptr<LuckyWheelConfigSO> LuckyWheelConfigSO::FromJsonText(std::string_view text) {
  auto list = ListOf(text, "Configs");
  if (!list) return nullptr;
  auto so = std::make_shared<LuckyWheelConfigSO>();
  try {
    for (const auto& c : *list) {
      LuckyWheelRewardConfig config;
      config.RewardId = c.value("RewardId", std::string());
      config.Rate = std::max(0, c.value("Rate", 0));
      config.Reward = c.value("Reward", std::string("Coins")) == "Item" ? ELuckyWheelReward::Item
                                                                        : ELuckyWheelReward::Coins;
      config.RewardAmount = c.value("RewardAmount", 0.0f);
      so->Configs.push_back(std::move(config));
    }
  } catch (const std::exception& e) {
    eng::Log::Error("LuckyWheelConfigSO: prize table unreadable: {}", e.what());
    return nullptr;
  }
  return so;
}

std::vector<RewardMysteryBox> LuckyWheelConfigSO::BoxesFromJsonText(std::string_view text) {
  std::vector<RewardMysteryBox> boxes;
  auto list = ListOf(text, "MysteryBoxes");
  if (!list) return boxes;
  try {
    for (const auto& b : *list) {
      RewardMysteryBox box;
      box.IsCoin = b.value("IsCoin", true);
      box.Value = b.value("Value", 0);
      box.Name = b.value("Name", std::string());
      std::string sprite = b.value("Sprite", std::string());
      if (!sprite.empty()) box.Sprite = eng::SpriteLibrary::Instance().Get(sprite);
      boxes.push_back(std::move(box));
    }
  } catch (const std::exception& e) {
    eng::Log::Error("LuckyWheelConfigSO: gift boxes unreadable: {}", e.what());
    boxes.clear();
  }
  return boxes;
}

std::shared_ptr<LuckyWheelConfigSO> LuckyWheelConfigSO::LoadFile() {
  auto text = ConfigFile::Read(ConfigFile::Path(kConfigFile));
  return text ? FromJsonText(*text) : nullptr;
}

std::vector<RewardMysteryBox> LuckyWheelConfigSO::LoadBoxesFile() {
  auto text = ConfigFile::Read(ConfigFile::Path(kConfigFile));
  return text ? BoxesFromJsonText(*text) : std::vector<RewardMysteryBox>{};
}
