#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/platform/culture.h"
#include "engine/platform/prefs.h"
#include "game/core/money/money_manager.h"
#include "game/home/daily/daily_login_popup.h"
#include "tests/game/core/decor_run.h"
#include "tests/support/temp_dir.h"

using namespace eng;
using namespace DailyMission;
using DailyReward::DailyLoginController;

namespace {

constexpr const char* kDecor = R"({"CategoryAssets":[
  {"Name":"CharacterChanger","OptionDatas":[{"Icon":"c0"}]},
  {"Name":"PetChanger","OptionDatas":[{"SkinName":"a"},{"UnlockType":"Coin","Price":50},
    {"UnlockType":"Coin","Price":90}]}
]})";

// Seven days: coins 100..600 on days 1-6 except day 3, which grants two pet options (one of them
// in a category that does not exist), and day 7 a special coin day.
constexpr const char* kRewards = R"({"Contents":[
  {"Icon":"d","IsCoin":true,"Coin":100},
  {"Icon":"d","IsCoin":true,"Coin":200},
  {"Icon":"g","IsCoin":false,"Coin":999,"ItemConfig":{"Contents":[
    {"AssetName":"PetChanger","ID":2},{"AssetName":"Nowhere","ID":1},{"AssetName":"PetChanger","ID":0}]}},
  {"Icon":"d","IsCoin":true,"Coin":400},
  {"Icon":"d","IsCoin":true,"Coin":500},
  {"Icon":"d","IsCoin":true,"Coin":600},
  {"Icon":"d","IsCoin":true,"Coin":700}
]})";

struct DailyRun : ::testing::Test {
  TempDir tmp{"daily"};
  ScopedLogCapture log;
  std::unique_ptr<DecorRun> run;
  MoneyManager* money = nullptr;
  DailyLoginPopup* popup = nullptr;
  GameObject* badge = nullptr;

  DailyRun() {
    Clock::SetFixed({2026, 3, 7, 10, 30, 0});
    run = std::make_unique<DecorRun>(tmp.path, kDecor);
    run->decor();
    money = GameObject::Create("Money")->AddComponent<MoneyManager>();
    auto config = DailyConfig::FromJsonText(kRewards);
    popup = DailyLoginPopup::Build(nullptr, config, DailyItemConfig::Default());
    badge = GameObject::Create("Badge");
    popup->_notificationGo = badge;
    popup->OnInit(nullptr);
  }
  ~DailyRun() override {
    run.reset();
    Clock::UseSystem();
  }

  DailyLoginController& controller() { return *popup->_dailyLoginController; }
  DailyItemStatus Status(int day) { return popup->_dailyItems[day]->GetStatus(); }
  bool Claimable() { return popup->_claimButton->gameObject()->activeSelf(); }
  void NextDay(int days = 1) { Clock::Advance(int64_t{86400} * days); }
  // The player opens the popup and claims when the claim button is there.
  bool ShowAndClaim() {
    popup->OnShow();
    const bool claimable = Claimable();
    EXPECT_NE(claimable, popup->_unClaimGo->activeSelf());
    if (claimable) popup->_claimButton->onClick.Invoke();
    popup->OnCloseButtonClicked();
    return claimable;
  }
  int Balance() { return money->_money; }
};

}  // namespace

TEST_F(DailyRun, FreshInstallClaimsDayOneThenWaitsForTomorrow) {
  popup->CheckNotification();
  EXPECT_TRUE(badge->activeSelf());
  EXPECT_EQ(controller().GetLastLoginDate(), LocalDateTime({2026, 3, 6, 0, 0, 0}));
  popup->OnShow();
  EXPECT_EQ(Status(0), DailyItemStatus::Select);
  EXPECT_EQ(Status(1), DailyItemStatus::Unselect);
  EXPECT_EQ(popup->_dailyItems[0]->DayText->text, "Day 1");
  EXPECT_EQ(popup->_dailyItems[6]->DayText->text, "Day 7");
  ASSERT_TRUE(Claimable());

  popup->_claimButton->onClick.Invoke();
  EXPECT_EQ(Balance(), 100);
  EXPECT_FALSE(Claimable());
  // The handler run again the same day (a second tap, a stray call) pays nothing.
  popup->OnClaimButtonHandler();
  EXPECT_EQ(Balance(), 100);
  EXPECT_EQ(PlayerPrefs::GetInt("DayIndex"), 1);
  EXPECT_TRUE(popup->_unClaimGo->activeSelf());
  EXPECT_EQ(Status(0), DailyItemStatus::Reward);
  EXPECT_EQ(Status(1), DailyItemStatus::Select);
  EXPECT_EQ(PlayerPrefs::GetInt("DayIndex"), 1);
  EXPECT_EQ(PlayerPrefs::GetString("LastLoginDate"), "3/7/2026 12:00:00 AM");
  popup->OnCloseButtonClicked();
  EXPECT_FALSE(badge->activeSelf());

  // Late the same evening: still the same calendar day.
  Clock::Advance(13 * 3600);
  EXPECT_FALSE(ShowAndClaim());
  // Just past midnight the next tile is offered.
  Clock::Advance(3600);
  EXPECT_TRUE(ShowAndClaim());
  EXPECT_EQ(Balance(), 300);
}

// Each coin tile's amount reads in its day's colour (not white on the cream of a coming day).
TEST_F(DailyRun, CoinAmountsReadInTheirDaysColour) {
  popup->OnShow();
  int coinTiles = 0;
  for (auto& item : popup->_dailyItems) {
    auto* normal = dynamic_cast<DailyMission::NormalDayItem*>(item.get());
    if (!normal || !normal->_coinText) continue;
    ++coinTiles;
    EXPECT_EQ(normal->_coinText->color, normal->DayText->color) << normal->DayText->text;
  }
  EXPECT_GT(coinTiles, 1);
}

TEST_F(DailyRun, MissedDaysLoseNothingAndTheCalendarNeverRestarts) {
  for (int d = 0; d < 3; ++d, NextDay()) ASSERT_TRUE(ShowAndClaim()) << d;
  const int afterThree = Balance();
  NextDay(7);  // a week away
  ASSERT_TRUE(ShowAndClaim());
  EXPECT_EQ(Balance() - afterThree, 400);  // day 4, not day 10
  EXPECT_EQ(controller().GetLoginDayIndex(), 4);

  for (int d = 0; d < 3; ++d) {
    NextDay();
    ASSERT_TRUE(ShowAndClaim());
  }
  EXPECT_EQ(controller().GetLoginDayIndex(), 7);
  for (int day = 0; day < 7; ++day) EXPECT_EQ(Status(day), DailyItemStatus::Reward) << day;
  const int finished = Balance();
  for (int d = 0; d < 3; ++d) {
    NextDay(d * 30 + 1);
    EXPECT_FALSE(ShowAndClaim());
    popup->CheckNotification();
    EXPECT_FALSE(badge->activeSelf());
  }
  EXPECT_EQ(Balance(), finished);
}

TEST_F(DailyRun, ItemDayUnlocksListedOptionsWithoutSelectingOrPaying) {
  Decor::DataDecor* decor = run->decor();
  const int selected = decor->GetSelectedItem(1);
  ASSERT_TRUE(decor->HasUnlockedItem(1, 0));
  ASSERT_FALSE(decor->HasUnlockedItem(1, 2));
  ShowAndClaim();
  NextDay();
  ShowAndClaim();
  NextDay();
  const int before = Balance();
  ASSERT_TRUE(ShowAndClaim());
  EXPECT_EQ(Balance(), before);  // the 999 coins of an item day are not paid
  EXPECT_TRUE(decor->HasUnlockedItem(1, 2));
  EXPECT_FALSE(decor->HasUnlockedItem(1, 1));
  // The owned option is not added a second time; the day still counts.
  const auto& owned = decor->DataSave().CategoryDataList[1].UnlockedItems;
  EXPECT_EQ(std::count(owned.begin(), owned.end(), 0), 1);
  EXPECT_EQ(decor->GetSelectedItem(1), selected);
  EXPECT_EQ(controller().GetLoginDayIndex(), 3);
}

TEST_F(DailyRun, ClockSetBackBlocksClaimsUntilTheStoredDateHasPassed) {
  ASSERT_TRUE(ShowAndClaim());
  NextDay(-1);
  EXPECT_FALSE(ShowAndClaim());
  NextDay();  // the claim day again
  EXPECT_FALSE(ShowAndClaim());
  NextDay();
  EXPECT_TRUE(ShowAndClaim());
}

TEST_F(DailyRun, MonthAndYearEndsAreDayChanges) {
  Clock::SetFixed({2026, 12, 31, 23, 59, 0});
  ASSERT_TRUE(ShowAndClaim());
  Clock::Advance(60);
  EXPECT_TRUE(ShowAndClaim());
  EXPECT_EQ(PlayerPrefs::GetString("LastLoginDate"), "1/1/2027 12:00:00 AM");
}

TEST_F(DailyRun, UnreadableStoredDateIsTakenAsNeverClaimed) {
  for (const char* stored : {"", "not a date", "13/45/2026 9:00:00 PM", "2026-03-06"}) {
    PlayerPrefs::SetString("LastLoginDate", stored);
    log.sink().Clear();
    EXPECT_EQ(controller().GetLastLoginDate(), LocalDateTime({2026, 3, 6, 0, 0, 0})) << stored;
    EXPECT_TRUE(controller().IsEnable()) << stored;
    EXPECT_TRUE(log.Contains("LastLoginDate")) << stored;
  }
  // After a claim the value reads back again.
  ASSERT_TRUE(ShowAndClaim());
  NextDay();
  log.sink().Clear();
  EXPECT_TRUE(controller().IsEnable());
  EXPECT_FALSE(log.Contains("unreadable"));
}

TEST_F(DailyRun, TutorialModeLocksCloseUntilTheClaimAndCallbackRunsOnce) {
  int closed = 0;
  popup->OnShow();
  popup->ShowTutorial(true)->RegisterCloseCallback([&] { ++closed; });
  EXPECT_TRUE(popup->_handGo->activeSelf());
  EXPECT_FALSE(popup->_closeButton->gameObject()->activeSelf());
  popup->_claimButton->onClick.Invoke();
  EXPECT_TRUE(popup->_closeButton->gameObject()->activeSelf());
  EXPECT_TRUE(popup->_handGo->activeSelf());
  popup->_closeButton->onClick.Invoke();
  EXPECT_EQ(closed, 1);
  popup->OnShow();
  popup->ShowTutorial(false);
  EXPECT_FALSE(popup->_handGo->activeSelf());
  EXPECT_TRUE(popup->_closeButton->gameObject()->activeSelf());
  popup->_closeButton->onClick.Invoke();
  EXPECT_EQ(closed, 1);

  // Opened in tutorial mode on a day with nothing to claim: the player can still leave.
  popup->OnShow();
  popup->ShowTutorial(true);
  EXPECT_FALSE(Claimable());
  EXPECT_TRUE(popup->_closeButton->gameObject()->activeSelf());
}

// A day whose coins are not a whole number from 0 to ten million is left out with a line: no
// claim can wrap the balance.
TEST_F(DailyRun, OutOfRangeCoinsLeaveTheirDayOut) {
  log.sink().Clear();
  auto config = DailyConfig::FromJsonText(
      R"({"Contents":[{"Coin":2147483648},{"Coin":-1},{"Coin":"x"},{"Coin":200}]})");
  ASSERT_TRUE(config);
  ASSERT_EQ(config->Contents.size(), 1u);
  EXPECT_EQ(config->Contents[0].Coin, 200);
  EXPECT_EQ(log.sink().Count(LogLevel::Error), 3);
  EXPECT_TRUE(
      log.Contains("Contents[0].Coin: 2147483648 is not a whole number from 0 to 10000000"));
}

TEST_F(DailyRun, ConfigShorterThanTheTilesLeavesTheExtraDayEmpty) {
  auto config = DailyConfig::FromJsonText(R"({"Contents":[{"IsCoin":true,"Coin":5}]})");
  ASSERT_TRUE(config);
  log.sink().Clear();
  EXPECT_EQ(config->GetConfig(1), nullptr);
  EXPECT_EQ(config->GetConfig(-1), nullptr);
  EXPECT_EQ(log.sink().Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains("Out of range !"));
  // A claim beyond the tiles pays nothing.
  const int before = Balance();
  popup->ClaimReward(7);
  popup->ClaimReward(-1);
  EXPECT_EQ(Balance(), before);
}

TEST(DailyConfigFile, ShippedCalendarHasOneEntryPerDayAndKnownCategories) {
  Engine engine;
  auto config = DailyConfig::LoadFile();
  ASSERT_TRUE(config);
  EXPECT_EQ(config->Contents.size(), 7u);
  auto decor = Decor::DecorAsset::LoadFile();
  ASSERT_TRUE(decor);
  for (const auto& day : config->Contents)
    for (const auto& item : day.ItemConfig.Contents) {
      const int category = decor->GetCategoryIndexByName(item.AssetName);
      ASSERT_NE(category, -1) << item.AssetName;
      EXPECT_NE(decor->GetCategoryAssetByIndex(category)->GetOptionDataByID(item.ID), nullptr);
    }
}
