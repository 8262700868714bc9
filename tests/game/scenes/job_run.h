#pragma once
// What the two part-time jobs' scene tests share: rewarded videos that pay only when the test
// says so, and the checks of the completion popup's ad button and of a refused configuration.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "tests/game/scenes/game_run.h"

namespace job_test {

struct HeldRewards : IRewardedAds {
  std::vector<std::function<void()>> pending;
  void ShowRewardVideo(std::function<void()> onReward, std::string_view) override {
    pending.push_back(std::move(onReward));
  }
};

inline int Money() { return DataManager::Instance()->GetData<DataUser>()->GetMoney(); }

// With the completion popup shown: two presses of the ad button pay `reward` once, and only when
// a video is earned; the plain button then pays nothing more.
inline void ExpectAdPaysOnceForAnEarnedVideo(GameRun& run, int reward) {
  HeldRewards rewards;
  AdServices::SetRewarded(&rewards);
  const int before = Money();
  run.Click("AdButton");
  run.Click("AdButton");
  EXPECT_EQ(Money(), before) << "nothing until the video is earned";
  ASSERT_EQ(rewards.pending.size(), 2u);
  rewards.pending[1]();
  rewards.pending[0]();
  EXPECT_EQ(Money(), before + reward);
  run.Click("SalaryButton");
  EXPECT_EQ(Money(), before + reward);
  AdServices::SetRewarded(nullptr);
}

// The JobGame scene built without the configuration asset of that type shows its way home.
inline void ExpectWayHomeWithout(GameRun& run, std::string_view assetType) {
  run.engine->scenes().LoadScene("JobGame");
  run.Seconds(0.5);
  std::erase_if(DataManager::Instance()->AssetsList,
                [&](const auto& a) { return a && a->TypeName() == assetType; });
  run.engine->scenes().LoadScene("JobGame");
  run.Seconds(1);
  eng::GameObject* panel = run.engine->FindGameObject("NoJobPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->activeInHierarchy());
  run.Click("HomeButton");
  run.Seconds(3);
  EXPECT_EQ(run.Active(), "Home");
}

}  // namespace job_test
