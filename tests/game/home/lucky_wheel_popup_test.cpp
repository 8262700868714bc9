/*
 * Checks the lucky wheel at three levels: the weighted draw, the reading of its configuration
 * file, and the popup played through taps and stepped time. The popup tests share a fixture that
 * fixes the clock, seeds the random numbers, puts an eight-slice table into the decor assets and
 * builds the popup. A test first rigs the table so that one slice can win, then shows the popup,
 * which plays the intro turn, and then spins. Results are read from the balance, the counter text,
 * the stored preferences and the decor unlocks.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/platform/culture.h"
#include "engine/platform/files.h"
#include "engine/platform/json_record.h"
#include "engine/platform/prefs.h"
#include "engine/platform/random.h"
#include "game/ads/ads_manager.h"
#include "game/core/decor/config_file.h"
#include "game/core/money/money_manager.h"
#include "game/home/luckywheel/lucky_wheel_popup.h"
#include "tests/game/core/decor_run.h"
#include "tests/support/temp_dir.h"

using namespace eng;

namespace {

// PetChanger has category index 1, and its option 1 is the one with a price, so the item tests
// look at item (1, 1).
constexpr const char* kDecor = R"({"CategoryAssets":[
  {"Name":"CharacterChanger","OptionDatas":[{"Icon":"c0"}]},
  {"Name":"PetChanger","OptionDatas":[{"SkinName":"a"},{"UnlockType":"Coin","Price":50}]}
]})";

// Eight slices at 0, 45, ... 315 degrees; slice i shows prize "p<i>".
struct WheelRun : ::testing::Test {
  TempDir tmp{"wheel"};
  ScopedLogCapture log;
  std::unique_ptr<DecorRun> run;
  // Shared with the asset list, so Rig can still change weights after the popup has been built.
  std::shared_ptr<LuckyWheelConfigSO> table = std::make_shared<LuckyWheelConfigSO>();
  MoneyManager* money = nullptr;
  LuckyWheelPopup* popup = nullptr;

  WheelRun() {
    // Half past ten leaves room to move 13 hours ahead and still be on the same day.
    Clock::SetFixed({2026, 3, 7, 10, 30, 0});
    Random::SetSeed(11);
    run = std::make_unique<DecorRun>(tmp.path, kDecor);
    // Amounts run 100.9, 200.9 up to 800.9, so a payout that rounded instead of truncating would
    // show. The rates start at 0, which means nothing can be drawn until Rig is called.
    for (int i = 0; i < 8; ++i)
      table->Configs.push_back(
          {"p" + std::to_string(i), 0, ELuckyWheelReward::Coins, 100.0f * (i + 1) + 0.9f});
    run->dm->AssetsList.push_back(table);
    run->decor();
    money = GameObject::Create("Money")->AddComponent<MoneyManager>();
    // An item prize has to pass over a box whose option is already owned and one whose category
    // does not exist. The third box is the one item that can be given, and the 300 coin box is
    // what remains once that is owned too.
    popup = LuckyWheelPopup::Build(nullptr, 8,
                                   {{false, 0, "PetChanger", nullptr},  // owned from the start
                                    {false, 1, "Nowhere", nullptr},
                                    {false, 1, "PetChanger", nullptr},
                                    {true, 300, "", nullptr}});
    popup->OnInit(nullptr);
  }
  ~WheelRun() override {
    // The run is torn down while the clock is still fixed. The system clock then comes back so
    // that the fixed time does not leak into later tests.
    run.reset();
    Clock::UseSystem();
  }

  // Only prize `slice` can be drawn.
  void Rig(int slice, ELuckyWheelReward kind = ELuckyWheelReward::Coins) {
    // The weights then add up to 1, so the one possible roll lands on the chosen slice whatever
    // the seed.
    for (auto& c : table->Configs) c.Rate = 0;
    table->Configs[slice].Rate = 1;
    table->Configs[slice].Reward = kind;
  }
  void Show() {
    // A failed assertion below leaves only this helper, not the test that called it.
    popup->OnShow();
    run->Step(2.2);  // intro turn
    ASSERT_TRUE(popup->_spinButton->gameObject()->activeSelf());
  }
  // Taps spin and lets the wheel stop, blink and pay the coins.
  void Spin() {
    popup->_spinButton->onClick.Invoke();
    run->Step(10);
  }
  std::string Counter() { return popup->_counterText->text; }
  float LabelX() { return popup->_skeletonTextRect->anchoredPosition().x; }
  bool AdIcon() { return popup->_adsIconRect->gameObject()->activeSelf(); }
  int Spins() { return DataManager::Instance()->GetData<DataUser>()->Tracking().GetSpin(); }
};

}  // namespace

// With weights 1, 0 and 3 the total is 4: roll 0 belongs to "a", rolls 1 to 3 belong to "c", and
// "b" has an empty range that no roll can hit.
TEST(LuckyWheelDraw, WeightsOwnConsecutiveRangesInListOrder) {
  LuckyWheelConfigSO so;
  so.Configs = {{"a", 1}, {"b", 0}, {"c", 3}};
  EXPECT_EQ(so.TotalRate(), 4);
  const char* expected[] = {"a", "c", "c", "c"};
  for (int r = 0; r < 4; ++r) {
    ASSERT_NE(so.RewardAt(r), nullptr) << r;
    EXPECT_EQ(so.RewardAt(r)->RewardId, expected[r]) << r;
  }
  // The total itself lies just past the last range, so valid rolls end at the total minus one.
  EXPECT_EQ(so.RewardAt(4), nullptr);
  Random::SetSeed(3);
  int c = 0;
  for (int i = 0; i < 400; ++i) {
    const auto* drawn = so.GetRandomReward();
    ASSERT_NE(drawn->RewardId, "b");
    c += drawn->RewardId == "c";
  }
  // The spread of this count is about 9, so 240 is far enough below 300 not to depend on the seed,
  // yet well above the 200 that an even split would give.
  EXPECT_GT(c, 240);  // about 300 of 400
  for (auto& e : so.Configs) e.Rate = 0;
  // A table without any weight yields null, so callers of the draw must be ready for it.
  EXPECT_EQ(so.GetRandomReward(), nullptr);
}

TEST(LuckyWheelConfigFile, ShippedTableFitsTheWheelAndCanAlwaysPayAGift) {
  Engine engine;
  auto so = LuckyWheelConfigSO::LoadFile();
  ASSERT_TRUE(so);
  EXPECT_GT(so->TotalRate(), 0);
  EXPECT_LE(so->Configs.size(), 8u);
  auto boxes = LuckyWheelConfigSO::LoadBoxesFile();
  // Once all items are owned, a coin box is the one thing an item prize can still pay.
  EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [](auto& b) { return b.IsCoin; }));
  auto decor = Decor::DecorAsset::LoadFile();
  ASSERT_TRUE(decor);
  for (const auto& b : boxes)
    if (!b.IsCoin) {
      // The lookup answers -1 for an unknown name, and a box with such a name could never give its
      // item.
      EXPECT_NE(decor->GetCategoryIndexByName(b.Name), -1) << b.Name;
    }
}

// A prize or weight out of range (or of the wrong type) would wrap into the balance or the draw:
// that slice or box is left out with one line naming the file and the field, the rest is kept.
TEST(LuckyWheelConfigFile, BadAmountsAndWeightsLeaveTheirEntryOut) {
  Engine engine;
  // Starting from the shipped text means that each case breaks one field of an otherwise good
  // file.
  const std::string shipped =
      *eng::Files::ReadAll(ConfigFile::Path(LuckyWheelConfigSO::kConfigFile));
  struct Case {
    const char* list;
    const char* field;
    eng::ordered_json value;
    const char* line;
  };
  // 2147483648 is one more than a 32-bit int holds. 1e10 is refused for being stored as a
  // floating-point number and "200" for being text. A rate of 999990 is acceptable by itself but
  // pushes the sum of the rates over the limit of 1000000.
  const Case cases[] = {
      {"Configs", "RewardAmount", -1, "Configs[2].RewardAmount: -1 is not a whole number from 0"},
      {"Configs", "RewardAmount", 2147483648LL, "Configs[2].RewardAmount: 2147483648 is not"},
      {"Configs", "RewardAmount", 1e10, "Configs[2].RewardAmount is not a whole number"},
      {"Configs", "RewardAmount", "200", "Configs[2].RewardAmount is not a whole number"},
      {"Configs", "Rate", -5, "Configs[2].Rate: -5 is not"},
      {"Configs", "Rate", 2147483647, "Configs[2].Rate: 2147483647 is not"},
      {"Configs", "Rate", 999990, "Configs[2].Rate takes the rates past 1000000"},
      {"MysteryBoxes", "Value", -300, "MysteryBoxes[2].Value: -300 is not"},
      {"MysteryBoxes", "Value", 2147483648LL, "MysteryBoxes[2].Value: 2147483648 is not"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    eng::ordered_json root = eng::ordered_json::parse(shipped);
    const size_t before = root[c.list].size();
    root[c.list][2][c.field] = c.value;
    // A fresh capture per case keeps the lines of earlier cases out of the count below.
    eng::ScopedLogCapture log;
    size_t after = 0;
    if (std::string_view(c.list) == "Configs") {
      auto so = LuckyWheelConfigSO::FromJsonText(root.dump());
      ASSERT_TRUE(so);
      after = so->Configs.size();
      for (const auto& config : so->Configs) {
        EXPECT_GE(config.RewardAmount, 0);
        EXPECT_LE(config.RewardAmount, ConfigFile::kMaxCoins);
      }
      EXPECT_GT(so->TotalRate(), 0);
    } else {
      auto boxes = LuckyWheelConfigSO::BoxesFromJsonText(root.dump());
      after = boxes.size();
      for (const auto& box : boxes) EXPECT_GE(box.Value, 0);
    }
    EXPECT_EQ(after, before - 1);
    int lines = 0;
    // File name and field have to appear in the same line, and exactly one such line is wanted, so
    // a repeated report fails as well.
    for (const auto& e : log.sink().entries())
      lines += e.text.find("'lucky_wheel.json'") != std::string::npos &&
               e.text.find(c.line) != std::string::npos;
    EXPECT_EQ(lines, 1);
  }
}

TEST_F(WheelRun, TwoFreeSpinsADayThenVideoSpinsUntilTheNextDay) {
  Rig(2);
  Show();
  EXPECT_EQ(Counter(), "0/2");
  EXPECT_FALSE(popup->_isAdOn);
  // The label sits at 0 without the video icon and moves to 45 when the icon appears beside it.
  EXPECT_EQ(LabelX(), 0);
  EXPECT_FALSE(AdIcon());

  Spin();
  EXPECT_EQ(Counter(), "1/2");
  EXPECT_EQ(money->_money, 300);  // 300.9 truncated
  EXPECT_TRUE(popup->_spinButton->gameObject()->activeSelf());
  EXPECT_TRUE(popup->_btnClose->gameObject()->activeSelf());
  Spin();
  EXPECT_EQ(Counter(), "2/2");
  EXPECT_TRUE(popup->_isAdOn);
  EXPECT_EQ(LabelX(), 45);
  EXPECT_TRUE(AdIcon());
  EXPECT_EQ(Spins(), 2);

  // Later the same day nothing comes back.
  popup->OnHide();
  // 10:30 plus 13 hours is 23:30, still the same date.
  Clock::Advance(13 * 3600);
  Show();
  EXPECT_EQ(Counter(), "2/2");
  popup->OnHide();
  Clock::Advance(3600);  // past midnight
  Show();
  EXPECT_EQ(Counter(), "0/2");
  EXPECT_FALSE(AdIcon());
  EXPECT_EQ(LabelX(), 0);
}

// The day number drops from 31 to 1 here, so a reset that waited for a larger day of the month
// would keep the spins used up. Whole dates have to be compared.
TEST_F(WheelRun, SpinOnTheLastDayOfAMonthResetsOnTheFirst) {
  Clock::SetFixed({2026, 1, 31, 23, 50, 0});
  Rig(0);
  Show();
  Spin();
  Spin();
  ASSERT_EQ(Counter(), "2/2");
  // Despite its name, the key holds the date and time of a spin as text.
  EXPECT_EQ(Culture::ParseDateTime(PlayerPrefs::GetString("IsCountdown"))->Date(),
            LocalDateTime({2026, 1, 31}));
  popup->OnHide();
  Clock::SetFixed({2026, 2, 1, 0, 0, 5});
  Show();
  EXPECT_EQ(Counter(), "0/2");
}

TEST_F(WheelRun, UnreadableLastSpinTimeGivesTheFreeSpinsBack) {
  // Both free spins look used, but month 31 and hour 99 cannot be parsed. The doubt is settled in
  // the player's favour and logged.
  PlayerPrefs::SetInt("LastFreeSpinTime", 2);
  PlayerPrefs::SetString("IsCountdown", "31/31/2026 99:00:00 PM");
  Show();
  EXPECT_EQ(Counter(), "0/2");
  EXPECT_TRUE(log.Contains("IsCountdown"));
}

TEST_F(WheelRun, WheelStopsExactlyOnThePrizeSliceWhateverItsStartAngle) {
  struct Case {
    float start;
    int slice;
    float speed;
  } cases[] = {{0, 0, 60}, {123.4f, 1, 60}, {359.5f, 7, 60}, {10, 4, 97}, {200, 3, 13}};
  for (const auto& c : cases) {
    popup->_spinSpeed = c.speed;
    popup->_wheelImage->set_localEulerAngles({0, 0, c.start});
    bool done = false;
    popup->RunAnimation("p" + std::to_string(c.slice), [&] { done = true; });
    // The turn is unfinished after 3 seconds and over by 6.2, whatever the speed or start angle.
    run->Step(3);
    EXPECT_FALSE(done);
    run->Step(3.2);
    ASSERT_TRUE(done) << c.start;
    // Multiples of 45 are exact as floats, so this can compare for equality, and rounding error
    // piled up during the turn would fail it.
    EXPECT_EQ(popup->_wheelImage->localEulerAngles().z, 45.0f * c.slice) << c.start;
  }
}

TEST_F(WheelRun, ItemPrizeUnlocksTheFirstNewOptionWithoutSelectingIt) {
  Decor::DataDecor* decor = run->decor();
  const int selected = decor->GetSelectedItem(1);
  Rig(5, ELuckyWheelReward::Item);
  Show();
  Spin();
  EXPECT_TRUE(decor->HasUnlockedItem(1, 1));
  EXPECT_EQ(decor->GetSelectedItem(1), selected);
  // Slice 5 carries an amount of 600.9, but an item prize does not pay it.
  EXPECT_EQ(money->_money, 0);
  ASSERT_TRUE(popup->_closeGiftBoxButton->gameObject()->activeSelf());
  EXPECT_TRUE(popup->_titleGiftGo->activeSelf());
  EXPECT_FALSE(popup->_spinButton->gameObject()->activeSelf());
  popup->_closeGiftBoxButton->onClick.Invoke();
  EXPECT_FALSE(popup->_closeGiftBoxButton->gameObject()->activeSelf());
  EXPECT_TRUE(popup->_spinButton->gameObject()->activeSelf());
}

TEST_F(WheelRun, ItemPrizeWithEveryOptionOwnedPaysACoinBox) {
  // With the last obtainable option owned, the 300 coin box is the one left to pay.
  run->decor()->UnlockItem(1, 1);
  auto* floating = GameObject::Create("Floating")->AddComponent<Home::MoneyItem>();
  floating->_text = GameObject::Create("Text")->AddComponent<Text>();
  money->_moneyItem = floating;
  Rig(5, ELuckyWheelReward::Item);
  Show();
  popup->_spinButton->onClick.Invoke();
  run->Step(6.1);  // the wheel stops: the box's coins are saved with the spin
  // The balance changes as soon as the wheel stops, long before the player sees the amount, so
  // leaving during the animation does not lose the coins.
  EXPECT_EQ(money->_money, 300);
  run->Step(1 + 1.4);  // blink, most of the box opening
  EXPECT_FALSE(popup->_titleGiftGo->activeSelf());
  // 8.5 seconds after the tap the floating text still hides the amount; half a second later it
  // shows it.
  EXPECT_TRUE(floating->_text->text.find("300") == std::string::npos);
  run->Step(0.5);
  EXPECT_NE(floating->_text->text.find("300"), std::string::npos);
  run->Step(2.5);
  EXPECT_TRUE(popup->_titleGiftGo->activeSelf());
  EXPECT_TRUE(popup->_closeGiftBoxButton->interactable);
}

TEST_F(WheelRun, VideoSpinCountsAsASpinEvenWithoutAReward) {
  Rig(1);
  // Two spins recorded for today make the popup open in video mode straight away.
  PlayerPrefs::SetInt("LastFreeSpinTime", 2);
  PlayerPrefs::SetString("IsCountdown", Culture::FormatDateTime(Clock::Now()));
  auto* ads = GameObject::Create("Ads")->AddComponent<AdsManager>();
  Show();
  ASSERT_TRUE(popup->_isAdOn);
  Spin();
  // The spin is counted although the video gave no reward and no coins were paid.
  EXPECT_EQ(Spins(), 1);
  EXPECT_TRUE(log.Contains("SPIN ADS"));
  EXPECT_EQ(money->_money, 0);

  ads->isDebug = true;  // every video rewards at once
  Spin();
  EXPECT_EQ(Spins(), 2);
  // Slice 1 is worth 200.9, paid once as 200: the first, unrewarded spin added nothing.
  EXPECT_EQ(money->_money, 200);
  // Video spins go into the tracking count but leave the free spin counter alone.
  EXPECT_EQ(Counter(), "2/2");
}
