/*
 * Reads the lucky wheel's prizes and mystery boxes from JSON and draws a prize at random by
 * weight. LoadFile and LoadBoxesFile read the same file separately, each taking its own section.
 * The checks made while parsing keep the sum of the weights small enough for the plain int
 * arithmetic of the draw.
 */
#include "game/home/luckywheel/lucky_wheel_config.h"

#include "engine/core/log.h"
#include "engine/platform/json_record.h"
#include "engine/platform/random.h"
#include "game/core/decor/config_file.h"
#include "game/home/common/config_json.h"

namespace {
// Rates are weights; all of them together stay within this, so their sum never overflows.
constexpr int64_t kMaxRate = 1'000'000;
}  // namespace

int LuckyWheelConfigSO::TotalRate() const {
  int sum = 0;
  for (const auto& c : Configs) sum += c.Rate;
  return sum;
}

// Finds the prize whose share of the running sum contains r. With rates 50, 30 and 20, r = 49
// gives the first, 50 the second, 99 the third, and 100 gives null. A rate of 0 adds nothing to
// the sum, so for r from 0 up that prize is never drawn.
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
  // With no weight at all, r = 0 is passed and no running sum exceeds it, so the result is null
  // and callers have to expect that.
  return RewardAt(total > 0 ? eng::Random::Shared().Range(0, total) : 0);
}

std::shared_ptr<LuckyWheelConfigSO> LuckyWheelConfigSO::FromJsonText(std::string_view text,
                                                                     std::string_view origin) {
  auto so = std::make_shared<LuckyWheelConfigSO>();
  int64_t total = 0;
  const bool read = Home::ParseConfig(text, origin, [&](const Home::ConfigFields& root) {
    root.ForEachEntry("Configs", [&](const Home::ConfigFields& c) {
      LuckyWheelRewardConfig config;
      config.RewardId = c.Text("RewardId");
      config.Rate = c.Whole("Rate", std::nullopt, 0, kMaxRate);
      // Checked against the sum so far, not just this entry: after 900000, a rate of 100000 still
      // fits, while 200000 is refused.
      if (total + config.Rate > kMaxRate)
        throw Home::ConfigError(c.path + ".Rate takes the rates past " + std::to_string(kMaxRate));
      const std::string reward = c.Text("Reward", std::string("Coins"));
      if (reward != "Coins" && reward != "Item")
        throw Home::ConfigError(c.path + ".Reward is neither Coins nor Item");
      config.Reward = reward == "Item" ? ELuckyWheelReward::Item : ELuckyWheelReward::Coins;
      config.RewardAmount =
          static_cast<float>(c.Whole("RewardAmount", 0, 0, ConfigFile::kMaxCoins));
      // The total grows only once the entry has passed its checks, so a refused prize doesn't use
      // up room meant for later ones.
      total += config.Rate;
      so->Configs.push_back(std::move(config));
    });
  });
  if (read && so->Configs.empty())
    eng::Log::Error("configuration '{}': no prize is left in Configs; the wheel is not used",
                    origin);
  // Gives either a wheel with at least one prize or null, never an empty wheel.
  return read && !so->Configs.empty() ? so : nullptr;
}

std::vector<RewardMysteryBox> LuckyWheelConfigSO::BoxesFromJsonText(std::string_view text,
                                                                    std::string_view origin) {
  std::vector<RewardMysteryBox> boxes;
  const bool read = Home::ParseConfig(text, origin, [&](const Home::ConfigFields& root) {
    root.ForEachEntry("MysteryBoxes", [&](const Home::ConfigFields& b) {
      RewardMysteryBox box;
      box.IsCoin = b.Bool("IsCoin", true);
      box.Value = b.Whole("Value", std::nullopt, 0, ConfigFile::kMaxCoins);
      box.Name = b.Text("Name", std::string());
      box.Sprite = b.Sprite("Sprite");
      boxes.push_back(std::move(box));
    });
  });
  // A failed read drops the boxes gathered before the failure, so callers never get part of a
  // list. They can't tell a failure from a file without boxes, as both give an empty vector.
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
