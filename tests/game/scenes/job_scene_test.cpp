// The JobGame scene's topping orders, played through the scene the game builds: the round machine
// and its timings, the VIP rule, the salary and the completion popup's one reward, and the
// configuration that cannot be played.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/live/job/completed_job_popup.h"
#include "game/live/job/in_game_screen.h"
#include "game/live/job/job_widgets.h"
#include "game/live/job/part_time_job_game_controller.h"
#include "game/live/job/topping_config.h"
#include "game/live/job/topping_parts.h"
#include "tests/game/scenes/job_run.h"

namespace {

using namespace JobGame;

// Fixture for tests played through the built scene. Enter must come first, as it loads the scene
// and finds the controller. Start then runs to the first open order, and Serve or PlayRound answer
// it. The waits are sums of the constants below plus a small margin, so a change to the game's
// timings has to be matched here.
struct ToppingJob : GameRun {
  // The intro shows 0.5 s after the scene starts; Start runs the 1.8 s words, then the first
  // customer walks in for 2 s.
  static constexpr double kIntro = 1.0, kWords = 1.8, kWalk = 2.0, kCup = 1.0;

  // Null until Enter finds it; Serve and the tests read the round state straight through it.
  PartTimeJobGameController* job = nullptr;

  void Enter() {
    engine->scenes().LoadScene("JobGame");
    Seconds(kIntro);
    job = engine->FindObjectOfType<PartTimeJobGameController>();
    ASSERT_NE(job, nullptr);
  }
  int Money() { return job_test::Money(); }
  // Waits 1.8 + 2.0 + 0.1 = 3.9 s, which ends just after the first order opens, with nearly all of
  // its countdown left.
  void Start() {
    Click("StartButton");
    Seconds(kWords + kWalk + 0.1);
  }
  void Tap(ToppingName name) { Click(std::string("Topping") + std::string(ToppingNameName(name))); }
  void Serve(bool right) {
    // A copy, so the loop does not depend on the controller's own list while the taps are being
    // handled.
    std::vector<ToppingName> order = job->_currentAnswer;
    // A wrong order taps the next value round, 0 to 1, 1 to 2 and 2 to 0, so every floor differs
    // from the one asked for. This relies on the toppings being numbered 0 to 2.
    for (ToppingName n : order)
      Tap(right ? n : static_cast<ToppingName>((static_cast<int>(n) + 1) % 3));
  }
  // One round from the order shown to the next order (or the end).
  void PlayRound(bool right) {
    Serve(right);
    // 1.0 + 2 × 2.0 + 0.2 = 5.2 s: the cup, the walk out, the next walk in and a margin.
    Seconds(kCup + 2 * kWalk + 0.2);
  }
  // Looked up on each call. It is found before it is shown too, which lets tests set a salary and
  // open it without playing.
  CompletedJobPopup* Popup() { return engine->FindObjectOfType<CompletedJobPopup>(); }
};

TEST_F(ToppingJob, RoundMachineTakesTapsOnlyWhileAnOrderIsOpen) {
  Enter();
  Click("StartButton");
  Seconds(kWords + 1.0);  // the customer is still walking in
  EXPECT_TRUE(job->_currentAnswer.empty());
  Tap(ToppingName::Da);
  EXPECT_EQ(job->_indexAnswer, 0) << "a tap during the arrival is ignored";
  // The rest of the 2 s walk plus 0.1 s, so the order has just opened.
  Seconds(kWalk - 1.0 + 0.1);
  ASSERT_EQ(job->_currentAnswer.size(), 3u);
  EXPECT_TRUE(job->_timeProgressBar->IsCounting());
  Serve(true);
  EXPECT_EQ(job->_answerRounds, std::vector<bool>{true});
  EXPECT_FALSE(job->_timeProgressBar->IsCounting()) << "the countdown stops with the third floor";
  Tap(ToppingName::Da);
  EXPECT_EQ(job->_indexAnswer, 3) << "a fourth tap changes nothing";
  // The cup's second, the walk out and the next walk in: then the second order.
  Seconds(kCup + kWalk - 0.3);
  // The round number moves on once the customer has left, about 3.0 s after the last tap, and not
  // when the next order opens: still 0 at 2.7 s, 1 at 3.2 s. The label counts from one, so index 1
  // reads 2/7.
  EXPECT_EQ(job->_currentRound, 0);
  Seconds(0.5);
  EXPECT_EQ(job->_currentRound, 1);
  EXPECT_EQ(job->_roundText->_txtRound->text, "2/7");
}

TEST_F(ToppingJob, TimeOutEndsTheRoundWrongWithTheUntappedFloorsEmpty) {
  Enter();
  Start();
  const auto first = job->_currentAnswer;
  Tap(first[0]);
  // Long enough for the countdown to run out. The single tap was right, yet an unfinished order
  // still counts as wrong.
  Seconds(10.1);
  EXPECT_EQ(job->_answerRounds, std::vector<bool>{false});
  auto* cup = dynamic_cast<AnswerCup*>(job->_answerCup.get());
  ASSERT_NE(cup, nullptr);
  EXPECT_NE(cup->_toppingFloors[0]->sprite(), nullptr);
  EXPECT_EQ(cup->_toppingFloors[1]->sprite(), nullptr);
  EXPECT_EQ(cup->_toppingFloors[2]->sprite(), nullptr);
}

TEST_F(ToppingJob, SevenRightOrdersBringTheVipOrderWithoutCountdown) {
  Enter();
  Start();
  for (int i = 0; i < 6; ++i) PlayRound(true);
  // The seventh order is served without PlayRound because the VIP banner, not another ordinary
  // walk in, follows the walk out.
  Serve(true);
  Seconds(kCup + kWalk + 0.2);
  EXPECT_TRUE(job->_isVipRound);
  Seconds(InGameScreen::kBannerSeconds + kWalk + 0.2);
  ASSERT_EQ(job->_indexAnswer, 0);
  EXPECT_FALSE(job->_timeProgressBar->IsCounting());
  EXPECT_EQ(job->_roundText->_txtRound->text, "7/7");
  // Twice as long as the wait that times out an ordinary order.
  Seconds(20);
  EXPECT_FALSE(Popup()->CanvasGroup->blocksRaycasts) << "the VIP customer waits without a clock";
  PlayRound(true);
  ASSERT_TRUE(Popup()->CanvasGroup->blocksRaycasts);
  // Seven right orders at 100 make 700, and the VIP order adds 200.
  EXPECT_EQ(Popup()->_salary, 900);
  EXPECT_EQ(DataManager::Instance()->GetData<DataUser>()->Tracking().Job, 1);
}

TEST_F(ToppingJob, OneWrongOrderMeansNoVipAndSixHundred) {
  Enter();
  Start();
  // Only the fourth order is wrong. All seven are still played, and the six right ones pay 600.
  for (int i = 0; i < 7; ++i) PlayRound(i != 3);
  EXPECT_FALSE(job->_isVipRound);
  ASSERT_TRUE(Popup()->CanvasGroup->blocksRaycasts);
  EXPECT_EQ(Popup()->_salary, 600);
}

TEST(ToppingSalary, HundredPerRightOrderAndNineHundredForTheVip) {
  struct Case {
    const char* what;
    std::vector<bool> rounds;
    int salary;
  };
  const std::vector<bool> seven(7, true);
  // Appends the VIP result as an eighth entry; a run without a VIP order has only seven.
  auto with = [&](bool vip) {
    auto r = seven;
    r.push_back(vip);
    return r;
  };
  const Case cases[] = {
      {"seven right and the VIP right", with(true), 900},
      {"seven right and the VIP wrong", with(false), 700},
      {"six right", {true, true, false, true, true, true, true}, 600},
      {"none right", std::vector<bool>(7, false), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PartTimeJobGameController::SalaryFor(c.rounds), c.salary);
  }
}

TEST_F(ToppingJob, SalaryIsSavedAtTheClaimAndPaidOnce) {
  Enter();
  const int before = Money();
  // Opens the popup directly, so the amount is known without playing any rounds.
  Popup()->SetSalary(600)->OnShow();
  Click("SalaryButton");
  EXPECT_EQ(Money(), before + 600) << "saved before the ad and the coin flight";
  Click("SalaryButton");
  Click("AdButton");
  Seconds(1);
  EXPECT_EQ(Money(), before + 600);
  Seconds(4);
  EXPECT_EQ(Active(), "Home");
}

TEST_F(ToppingJob, AdRewardPaysOnlyForAnEarnedVideoAndOnce) {
  Enter();
  // The popup has to be up before the helper runs, since it presses the ad button at once. Its
  // last press, on the plain button, must not add these 300.
  Popup()->SetSalary(300)->OnShow();
  job_test::ExpectAdPaysOnceForAnEarnedVideo(*this, CompletedJobPopup::kAdReward);
}

TEST_F(ToppingJob, StartTakesOnePress) {
  Enter();
  Click("StartButton");
  Click("StartButton");
  Seconds(kWords + kWalk + 0.1);
  // Three toppings and round 0 show that the two presses started a single run.
  EXPECT_EQ(job->_currentAnswer.size(), 3u);
  EXPECT_EQ(job->_currentRound, 0);
}

TEST(ToppingOrders, ThreeToppingsFromEveryValue) {
  std::set<ToppingName> seen;
  // 60 orders give 180 toppings, so with an even draw a value missing by chance is practically
  // impossible.
  for (int i = 0; i < 60; ++i) {
    auto order = BubbleTeaCustomer::DrawOrder();
    ASSERT_EQ(order.size(), 3u);
    seen.insert(order.begin(), order.end());
  }
  EXPECT_EQ(seen.size(), kAllToppings.size());
}

TEST(ToppingCustomers, NeverTwiceInARowAndTheListKeepsItsCustomers) {
  CustomerConfig config;
  // Two customers is the tightest case: once the current one is excluded a single choice is left,
  // so the ids must alternate. The starting 0 matches neither.
  config.Contents = {{1, nullptr, nullptr, nullptr}, {2, nullptr, nullptr, nullptr}};
  int current = 0;
  for (int i = 0; i < 50; ++i) {
    int next = config.GetRandomConfig(current).Id;
    EXPECT_NE(next, current);
    current = next;
  }
  EXPECT_EQ(config.Contents.size(), 2u) << "the draw works on a copy";
}

TEST(ToppingContent, RefusesWhatCannotBePlayedNamingTheField) {
  const std::string customers =
      R"("CustomerConfig":{"Contents":[{"Id":1,"Idle":"a","Angry":"b","Happy":"c"},
                                        {"Id":2,"Idle":"a","Angry":"b","Happy":"c"}]})";
  const std::string toppings =
      R"("ToppingConfig":{"Contents":[{"ToppingName":0,"Icon":"i","Asset":"a"},
                                      {"ToppingName":1,"Icon":"i","Asset":"a"},
                                      {"ToppingName":2,"Icon":"i","Asset":"a"}]})";
  struct Case {
    const char* what;
    std::string text;
    const char* field;  // empty: read
  };
  // Each refused case departs from the accepted shape in one respect, so the expected message can
  // come only from that.
  const Case cases[] = {
      {"the shipped shape", "{" + toppings + "," + customers + "}", ""},
      {"a topping an order needs is missing",
       R"({"ToppingConfig":{"Contents":[{"ToppingName":0,"Icon":"i","Asset":"a"}]},)" + customers +
           "}",
       "ToppingConfig.Contents has no entry for Da"},
      {"one customer",
       "{" + toppings +
           R"(,"CustomerConfig":{"Contents":[{"Id":1,"Idle":"a","Angry":"b","Happy":"c"}]}})",
       "CustomerConfig.Contents holds 1 customer"},
      {"a repeated id",
       "{" + toppings +
           R"(,"CustomerConfig":{"Contents":[{"Id":1,"Idle":"a","Angry":"b","Happy":"c"},
                                             {"Id":1,"Idle":"a","Angry":"b","Happy":"c"}]}})",
       "CustomerConfig.Contents[1].Id 1 is taken"},
      {"no customers section", "{" + toppings + "}", "CustomerConfig is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture for each case, so the count below covers that case's messages alone.
    eng::ScopedLogCapture log;
    auto assets = ToppingJobContent::LoadJson(c.text, "job_toppings.json");
    if (!*c.field) {
      // One asset for each of the two sections.
      EXPECT_EQ(assets.size(), 2u);
      continue;
    }
    // Refusal is all or nothing: a valid section is not returned when the other one fails.
    EXPECT_TRUE(assets.empty());
    // Must be an ASSERT, since the checks below index the first entry.
    ASSERT_EQ(log.sink().entries().size(), 1u);
    EXPECT_NE(log.sink().entries()[0].text.find("'job_toppings.json'"), std::string::npos)
        << log.sink().entries()[0].text;
    EXPECT_NE(log.sink().entries()[0].text.find(c.field), std::string::npos)
        << log.sink().entries()[0].text;
  }
}

TEST_F(ToppingJob, RefusedConfigurationShowsTheWayHome) {
  // The name must equal what TypeName() returns, prefix included; otherwise the helper erases
  // nothing and the panel has no reason to appear.
  job_test::ExpectWayHomeWithout(*this, "JobGame.ToppingConfig");
  EXPECT_EQ(engine->FindObjectOfType<PartTimeJobGameController>(), nullptr);
}

}  // namespace
