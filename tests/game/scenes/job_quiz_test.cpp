// The JobGame scene's picture quiz (the `job` setting "quiz"), played through the scene the game
// builds: the tutorial round, the wrong-tap replay, the time-out, the VIP rule, the quit popup's
// time stop and take-back, the completion popup's one reward, and the refused configurations.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "game/core/config/scene_layout.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/money/money_manager.h"
#include "game/live/job/job_game_controller.h"
#include "game/live/job/popup_completed.h"
#include "game/live/job/popup_quit.h"
#include "game/live/job/quiz_assets.h"
#include "game/live/job/quiz_screen.h"
#include "tests/game/scenes/job_run.h"
#include "uikit/wiring.h"

namespace {

using namespace JobGame;

// Drives the quiz through its real buttons and panels. A test calls Enter, then Start, and only
// then answers, because `game` and `screen` are null until Enter sets them and the cards come
// after Start. The waits below are sums of these constants, so a change to the scene's timings has
// to be made here too.
struct QuizJob : GameRun {
  // The intro shows 1.5 s after the scene starts; Start runs 2.5 s of words, then each customer
  // walks in for 1.7 s and the cards pop in for 0.36 s; a round ends over 2.56 s.
  static constexpr double kIntro = 2.0, kWords = 2.5, kWalkIn = 1.7 + 0.36, kEnd = 2.56;
  // Member initialisers run before the constructor body, so this holds the layout as it was before
  // the switch to the quiz.
  Games::SceneLayout saved = Games::SceneLayout::Current();
  JobGameController* game = nullptr;
  JobGame::ScreenInGame* screen = nullptr;

  // The layout is shared by the whole process and must say Quiz before Enter loads the scene. Only
  // `job` differs from the saved layout.
  QuizJob() {
    Games::SceneLayout quiz = saved;
    quiz.job = Games::JobKind::Quiz;
    Games::SceneLayout::SetCurrent(quiz);
  }
  // Puts the shared layout back so that later tests in the same process don't inherit the quiz.
  ~QuizJob() override { Games::SceneLayout::SetCurrent(saved); }

  // The tutorial flag is written 0.1 s into the scene, ahead of the intro and the Start press, so
  // the first round is dealt with it in place. A failed assertion here leaves only this helper;
  // the test itself goes on.
  void Enter(bool tutorialDone = false) {
    engine->scenes().LoadScene("JobGame");
    Seconds(0.1);
    DataManager::Instance()->GetData<DataUser>()->SetCompletedTutorial(tutorialDone);
    Seconds(kIntro);
    game = JobGameController::Instance();
    screen = engine->FindObjectOfType<JobGame::ScreenInGame>();
    ASSERT_NE(screen, nullptr);
  }
  void Start() {
    Click("StartButton");
    // 2.5 + 2.06 + 0.1 = 4.66 s: the words, the first customer with the cards, and a small margin.
    // On return the first round is being timed.
    Seconds(kWords + kWalkIn + 0.1);
  }
  int Money() { return job_test::Money(); }
  QuestionItem* Card(int i) { return screen->_questionPanel->GetQuestionItem(i); }
  int Cards() { return static_cast<int>(screen->_questionPanel->_questionItems.size()); }
  // Compares each answer with the current card and returns the first whose match equals `right`.
  // With card 11 and answers 11, 21, 31, true gives 11 and false gives 21. Null when no answer
  // fits.
  AnswerItem* AnswerFor(bool right) {
    int id = Card(game->CurrentQuestion())->_id;
    for (auto& a : screen->_answerPanel->_answerItems)
      if ((a->Id() == id) == right) return a.get();
    return nullptr;
  }
  void Answer(bool right) {
    AnswerItem* a = AnswerFor(right);
    ASSERT_NE(a, nullptr);
    // Invoking onClick directly skips the pointer path, so whether the button could be pressed has
    // to be checked by hand.
    ASSERT_TRUE(a->_btnAnswer->interactable);
    a->_btnAnswer->onClick.Invoke();
  }
  // Every card of the round, then the walk to the next round's cards.
  void WinRound() {
    // The card count is read once, before the first answer. No time passes between answers, so the
    // countdown can't interfere.
    for (int n = Cards(); n > 0; --n) Answer(true);
    Seconds(kEnd + kWalkIn + 0.1);
  }
  // Rounds count from zero; the last entry of the table is the VIP round.
  int RoundBonus(int round) { return game->_roundAsset->GetRoundData(round).Bonus; }
  // An open popup is recognised by its taking presses. `p` must not be null.
  bool Shown(PopupBase* p) { return p->CanvasGroup->blocksRaycasts; }
};

TEST_F(QuizJob, TutorialRoundShowsItemsOneTwoOneWithOnlyTheMiddleAnswer) {
  Enter(/*tutorialDone=*/false);
  Start();
  const auto& items = game->GetJobItemList();
  ASSERT_EQ(items.size(), 3u);
  // The three cards show items 1, 2, 1, so the first card's right answer is the one tappable
  // button in the middle.
  EXPECT_EQ(Card(0)->_id, items[1].ID);
  EXPECT_EQ(Card(1)->_id, items[2].ID);
  EXPECT_EQ(Card(2)->_id, items[1].ID);
  auto& answers = screen->_answerPanel->_answerItems;
  EXPECT_FALSE(answers[0]->_btnAnswer->interactable);
  EXPECT_TRUE(answers[1]->_btnAnswer->interactable);
  EXPECT_FALSE(answers[2]->_btnAnswer->interactable);
  auto* hand = engine->FindGameObject("TutorialHand");
  ASSERT_NE(hand, nullptr);
  EXPECT_TRUE(hand->activeInHierarchy());
  Answer(true);
  // No time has passed since the tap, so the tap's own handler must hide the hand and free the
  // outer answers.
  EXPECT_FALSE(hand->activeInHierarchy()) << "the first tap hides the hand";
  EXPECT_TRUE(answers[0]->_btnAnswer->interactable && answers[2]->_btnAnswer->interactable);
  EXPECT_EQ(game->CurrentQuestion(), 1);
}

TEST_F(QuizJob, WrongTapReplaysTheRoundAndLosesTheVip) {
  Enter(/*tutorialDone=*/true);
  Start();
  // Read after Start, so any later difference is what the rounds paid.
  const int before = Money();
  Answer(true);
  Answer(false);
  EXPECT_TRUE(Card(1)->_wrongIcon->activeSelf());
  EXPECT_TRUE(Card(1)->_mask->gameObject()->activeSelf()) << "a wrong card keeps its mask";
  EXPECT_TRUE(game->_isGameFail);
  Seconds(kEnd + kWalkIn + 0.1);
  EXPECT_EQ(game->CurrentRound(), 0) << "the same round again";
  EXPECT_EQ(game->CurrentQuestion(), 0);
  EXPECT_EQ(Money(), before) << "a lost round pays nothing";
  const int rounds = game->_roundAsset->GetRoundCount();
  // Wins all the normal rounds: with a table of 8 that is 7 wins, the replayed first round
  // included. The game then ends where the VIP round would have followed.
  for (int r = 0; r < rounds - 1; ++r) WinRound();
  EXPECT_FALSE(game->_isVipRound) << "no VIP round after a wrong tap";
  auto* done = engine->FindObjectOfType<PopupCompleted>();
  ASSERT_TRUE(Shown(done));
  int normal = 0;
  for (int r = 0; r < rounds - 1; ++r) normal += RoundBonus(r);
  EXPECT_EQ(done->_salary, normal);
  EXPECT_EQ(Money(), before + normal);
}

TEST_F(QuizJob, TimeOutCountsAsAWrongAnswer) {
  Enter(true);
  Start();
  // Longer than a question's countdown, with no answer given. The round's end is already under way
  // when this wait is over, so the next one needs no margin.
  Seconds(10.1);
  EXPECT_TRUE(game->_isGameFail);
  Seconds(kEnd + kWalkIn);
  EXPECT_EQ(game->CurrentRound(), 0);
}

TEST_F(QuizJob, FlawlessRunEndsWithTheVipRoundLabelledEightOfSeven) {
  Enter(true);
  Start();
  const int before = Money();
  const int rounds = game->_roundAsset->GetRoundCount();
  // Stops one short of the last normal round: 6 wins for a table of 8. That last one is played out
  // by hand below, since the passage to the VIP round takes 2.3 s more than WinRound waits.
  for (int r = 0; r < rounds - 2; ++r) WinRound();
  for (int n = Cards(); n > 0; --n) Answer(true);
  Seconds(kEnd + 2.3 + kWalkIn + 0.1);
  ASSERT_TRUE(game->_isVipRound);
  // The VIP round is counted on top of the normal ones, so its number exceeds the total.
  EXPECT_EQ(screen->_roundText->_txtRound->text, "8/7");
  WinRound();
  auto* done = engine->FindObjectOfType<PopupCompleted>();
  ASSERT_TRUE(Shown(done));
  EXPECT_EQ(done->_salary, game->GetTotalIncome());
  EXPECT_EQ(game->_vipIncome, RoundBonus(rounds - 1));
  // The bonuses are already in the balance when the popup opens; the salary it shows is their sum.
  EXPECT_EQ(Money(), before + game->GetTotalIncome());
  EXPECT_FALSE(screen->_btnBack->gameObject()->activeSelf());
  EXPECT_EQ(DataManager::Instance()->GetData<DataUser>()->Tracking().Job, 1);
  // The plain button goes home without paying again.
  const int paid = game->GetTotalIncome();
  // Pressed twice to show that neither press adds the salary to the balance again.
  Click("SalaryButton");
  Click("SalaryButton");
  Seconds(2);
  EXPECT_EQ(Active(), "Home");
  EXPECT_EQ(Money(), before + paid);
}

TEST_F(QuizJob, QuitPopupStopsTimeAndQuitTakesBackTheBonuses) {
  Enter(true);
  // A starting balance above zero tells taking back the bonuses apart from emptying the purse.
  MoneyManager::Instance()->UpdateMoney(30);
  Start();
  const int before = Money();
  WinRound();
  WinRound();
  ASSERT_EQ(Money(), before + RoundBonus(0) + RoundBonus(1));
  Click("BackButton");
  auto* quit = engine->FindObjectOfType<PopupQuit>();
  ASSERT_TRUE(Shown(quit));
  const float fill = screen->_timeProgressBar->_progressValue->fillAmount;
  // Well over the 10.1 s that fail a round in the time-out test, so a running countdown would be
  // noticed.
  Seconds(20);
  EXPECT_FLOAT_EQ(screen->_timeProgressBar->_progressValue->fillAmount, fill)
      << "the countdown stands still behind the popup";
  EXPECT_FALSE(game->_isGameFail);
  Click("CancelButton");
  Seconds(0.5);
  EXPECT_LT(screen->_timeProgressBar->_progressValue->fillAmount, fill) << "and goes on after";
  Click("BackButton");
  Click("QuitButton");
  // Checked before any time passes: the money goes back on the press, not with the scene change.
  EXPECT_EQ(Money(), before) << "exactly what this game paid is taken back";
  Seconds(2);
  EXPECT_EQ(Active(), "Home");
}

TEST_F(QuizJob, QuitNeverTakesTheBalanceBelowZero) {
  Enter(true);
  Start();
  WinRound();
  // Leaves exactly 10 coins, less than the first round's bonus. With a bonus of 50, plain
  // subtraction would give -40; the balance must stop at 0.
  MoneyManager::Instance()->UpdateMoney(-Money() + 10);  // spent meanwhile
  Click("BackButton");
  Click("QuitButton");
  EXPECT_EQ(Money(), 0);
}

TEST_F(QuizJob, CompletionAdPaysOnlyForAnEarnedVideoAndOnce) {
  Enter(true);
  // Opens the popup directly with a salary of 200, so the ad reward is tested without playing a
  // run.
  engine->FindObjectOfType<PopupCompleted>()->SetSalary(200)->OnShow();
  job_test::ExpectAdPaysOnceForAnEarnedVideo(*this, PopupCompleted::kAdReward);
}

TEST(QuizAssets, RandomItemsComeFromDistinctTypes) {
  JobAsset asset;
  // The ids are 1, 2, 11, 12, 21, 22, 31, 32, so dividing by 10 gives the type back: 22 / 10 = 2.
  for (int t = 0; t < 4; ++t) asset.ItemDataTypes.push_back({"T", {{t * 10 + 1}, {t * 10 + 2}}});
  // The pick is random, so one draw with distinct types would prove little.
  for (int i = 0; i < 20; ++i) {
    auto items = asset.GetRandomItemData(3);
    ASSERT_EQ(items.size(), 3u);
    std::set<int> types;
    for (const auto& item : items) types.insert(item.ID / 10);
    EXPECT_EQ(types.size(), 3u);
  }
  EXPECT_TRUE(asset.GetRandomItemData(5).empty()) << "fewer types than asked";
  // The first item of each type, in type order: 1, 11, 21, 31.
  auto first = asset.GetFirstListItemData();
  ASSERT_EQ(first.size(), 4u);
  EXPECT_EQ(first[2].ID, 21);
}

TEST(QuizContent, RefusesWhatCannotBePlayedNamingTheField) {
  // The smallest content that is accepted: three types fill an answer row, and two rounds give one
  // normal round and the VIP round. Each case below swaps out one section.
  const std::string items =
      R"("JobAsset":{"ItemDataTypes":[{"Name":"A","ItemDatas":[{"ID":1,"AnswerImage":"a"}]},
                                      {"Name":"B","ItemDatas":[{"ID":2,"AnswerImage":"b"}]},
                                      {"Name":"C","ItemDatas":[{"ID":3,"AnswerImage":"c"}]}]})";
  const std::string rounds =
      R"("RoundAsset":{"RoundDatas":[{"NumberOfQuestions":3,"Bonus":50},
                                     {"NumberOfQuestions":4,"Bonus":100}]})";
  const std::string moods =
      R"("CustomerAsset":{"HappyAnimations":["happy"],"SadAnimations":["sad"]})";
  struct Case {
    const char* what;
    std::string text;
    const char* field;  // empty: read
  };
  // The order of the checks matters for the repeated id: that case also has a single type, yet the
  // one line expected is about the id, so it must be reported ahead of the type count.
  const Case cases[] = {
      {"the shipped shape", "{" + items + "," + rounds + "," + moods + "}", ""},
      {"no rounds", "{" + items + R"(,"RoundAsset":{"RoundDatas":[]},)" + moods + "}",
       "RoundAsset.RoundDatas holds 0 round(s)"},
      {"only the VIP round",
       "{" + items + R"(,"RoundAsset":{"RoundDatas":[{"NumberOfQuestions":3,"Bonus":5}]},)" +
           moods + "}",
       "RoundAsset.RoundDatas holds 1 round(s)"},
      {"fewer types than an answer row",
       R"({"JobAsset":{"ItemDataTypes":[{"Name":"A","ItemDatas":[{"ID":1,"AnswerImage":"a"}]}]},)" +
           rounds + "," + moods + "}",
       "JobAsset.ItemDataTypes holds 1 type(s)"},
      {"a repeated id",
       R"({"JobAsset":{"ItemDataTypes":[{"Name":"A","ItemDatas":[{"ID":1,"AnswerImage":"a"},
                                                               {"ID":1,"AnswerImage":"a"}]}]},)" +
           rounds + "," + moods + "}",
       "JobAsset.ItemDataTypes[0].ItemDatas[1].ID 1 is taken"},
      {"a first round too short for the tutorial",
       "{" + items +
           R"(,"RoundAsset":{"RoundDatas":[{"NumberOfQuestions":2,"Bonus":5},
                                           {"NumberOfQuestions":3,"Bonus":5}]},)" +
           moods + "}",
       "RoundAsset.RoundDatas[0].NumberOfQuestions is 2"},
      {"more cards than the row shows",
       "{" + items +
           R"(,"RoundAsset":{"RoundDatas":[{"NumberOfQuestions":3,"Bonus":5},
                                           {"NumberOfQuestions":9,"Bonus":5}]},)" +
           moods + "}",
       "RoundAsset.RoundDatas[1].NumberOfQuestions 9 is not 1 to 5"},
      {"no sad moods",
       "{" + items + "," + rounds +
           R"(,"CustomerAsset":{"HappyAnimations":["happy"],"SadAnimations":[]}})",
       "CustomerAsset.SadAnimations is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture for each case, so the count of one line below belongs to this text alone.
    eng::ScopedLogCapture log;
    auto assets = QuizJobContent::LoadJson(c.text, "job_quiz.json");
    if (!*c.field) {
      // One asset for each section: items, rounds and customer moods.
      EXPECT_EQ(assets.size(), 3u);
      continue;
    }
    // Content is taken whole or not at all: one bad field drops the good sections with it.
    EXPECT_TRUE(assets.empty());
    // Stops the test on an empty log, since the next line reads entry 0.
    ASSERT_EQ(log.sink().entries().size(), 1u);
    const std::string line = log.sink().entries()[0].text;
    EXPECT_NE(line.find("'job_quiz.json'"), std::string::npos) << line;
    EXPECT_NE(line.find(c.field), std::string::npos) << line;
  }
}

TEST_F(QuizJob, RefusedConfigurationShowsTheWayHome) {
  // Names the round table by its type name; without it there are no rounds to play.
  job_test::ExpectWayHomeWithout(*this, "JobGame.RoundAsset");
}

TEST_F(QuizJob, SceneBuildsWithEveryReferenceWired) {
  engine->scenes().LoadScene("JobGame");
  // Runs past the 1.5 s intro, so messages logged while it comes up are searched too.
  Seconds(3);
  for (const auto& e : log.sink().entries())
    EXPECT_EQ(e.text.find(GameScenes::kNotWired), std::string::npos) << e.text;
  EXPECT_NE(engine->FindObjectOfType<JobGameController>(), nullptr);
}

}  // namespace
