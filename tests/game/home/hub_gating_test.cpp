#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/localization/localization.h"
#include "game/core/session/game_session.h"
#include "game/home/hub/jelly_home.h"
#include "game/home/profile/level_up_popup.h"
#include "game/home/profile/profile_manager.h"
#include "tests/game/core/decor_run.h"
#include "tests/support/temp_dir.h"

using namespace eng;

namespace {

// Stands in for a popup built elsewhere: answers to its key and counts its shows.
class CountingPopup : public PopupBase {
  ENG_COMPONENT(CountingPopup, "Test.CountingPopup")
 public:
  std::string key;
  int shown = 0;
  std::string GetName() const override { return key; }
  void OnShow() override { ++shown; }
  void OnHide() override {}
};

struct HubRun : ::testing::Test {
  TempDir tmp{"hub"};
  ScopedLogCapture log;
  std::unique_ptr<DecorRun> run;
  GameSession* session = nullptr;
  UIManager* ui = nullptr;
  JellyHome* home = nullptr;
  PopupUnlockAt* unlock = nullptr;
  PopupSelectMode* mode = nullptr;
  CountingPopup* prepare = nullptr;
  CountingPopup* language = nullptr;
  CountingPopup* daily = nullptr;
  CountingPopup* wheelPopup = nullptr;
  Home::LevelUpPopup* levelUp = nullptr;
  Profile::ProfileManager* profiles = nullptr;
  Home::WorldButton* wheel = nullptr;

  HubRun() {
    run = std::make_unique<DecorRun>(tmp.path, R"({"CategoryAssets":[]})");
    run->decor();
    GameObject* keep = GameObject::Create("Global");
    keep->SetActive(false);
    session = keep->AddComponent<GameSession>();
    ServiceLocator::Global()->Register<GameSession>(session);
    profiles = GameObject::Create("Profile")->AddComponent<Profile::ProfileManager>();
  }
  ~HubRun() override { run.reset(); }

  CountingPopup* Stub(const char* key) {
    GameObject* go = GameObject::Create(key);
    go->AddComponent<CanvasGroup>();
    auto* p = go->AddComponent<CountingPopup>();
    p->key = key;
    ui->_arrPopups.emplace_back(p);
    return p;
  }
  DataUser* user() { return DataManager::Instance()->GetData<DataUser>(); }
  // Sets the counters and the first-game state, then opens the home.
  void Open(int jelly, int supermarket, int spin, int job, bool firstGame = false) {
    TrackingPlayTime& t = user()->Tracking();
    t.Jelly = jelly;
    t.Supermarket = supermarket;
    t.Spin = spin;
    t.Job = job;
    user()->DataSave().IsFirstGame = firstGame;
    user()->DataSave().CurrentLanguage = "English";
    GameObject* uiGo = GameObject::Create("UIManager");
    uiGo->SetActive(false);
    ui = uiGo->AddComponent<UIManager>();
    home = JellyHome::Build(nullptr);
    GameObject* wheelGo = GameObject::Create("Wheel");
    wheel = wheelGo->AddComponent<Home::WorldButton>();
    home->_luckyWheelWorldButton = wheel;
    home->_luckyWheelGo = wheelGo;
    unlock = PopupUnlockAt::Build(nullptr);
    mode = PopupSelectMode::Build(nullptr);
    ui->_arrScreens.emplace_back(home);
    ui->_arrPopups.emplace_back(unlock);
    ui->_arrPopups.emplace_back(mode);
    prepare = Stub("Home.PopupPrepare");
    language = Stub("Home.PopupLanguage");
    daily = Stub("DailyLoginPopup");
    wheelPopup = Stub("LuckyWheelPopup");
    levelUp = Home::LevelUpPopup::Build(nullptr);
    ui->_arrPopups.emplace_back(levelUp);
    uiGo->SetActive(true);
    ui->ShowScreen<JellyHome>();
    run->engine.Step(1.0 / 60);
  }
  void Tap(HomeButton* b) { b->_button->onClick.Invoke(); }
  std::string Notice() { return unlock->_contentText->text; }
  bool OnBlock(HomeButton* b) {
    return b->transform()->parent() == home->_blockScreen->transform();
  }
};

TEST_F(HubRun, FirstStartOffersOnlyLiveWhichPreparesAJellyGameAndSavesTheFlag) {
  Open(0, 0, 0, 0, /*firstGame=*/true);
  EXPECT_EQ(language->shown, 1);
  EXPECT_EQ(home->LastGate(), JellyHome::Gate::Live);
  EXPECT_TRUE(home->_blockScreen->activeSelf());
  EXPECT_TRUE(OnBlock(home->_liveButton.get()));
  EXPECT_TRUE(home->_liveButton->IsHandShown());
  EXPECT_FALSE(OnBlock(home->_jobButton.get()));

  Tap(home->_liveButton.get());
  EXPECT_EQ(prepare->shown, 1);
  EXPECT_EQ(session->FoodType, EFoodType::Jelly);
  EXPECT_EQ(mode->CanvasGroup->alpha, 0) << "the mode choice is skipped on the first game";
  user()->LoadData();
  EXPECT_FALSE(user()->DataSave().IsFirstGame);
}

TEST_F(HubRun, BlankLanguageAfterTheFirstGameAsksAgain) {
  Open(2, 1, 0, 0);
  EXPECT_EQ(language->shown, 0);
  user()->DataSave().CurrentLanguage = " \t";
  ui->ShowScreen<JellyHome>();
  EXPECT_EQ(language->shown, 1);
}

TEST_F(HubRun, GatingRowsMatchExactCounts) {
  struct Row {
    int j, s, p, b;
    JellyHome::Gate gate;
    bool jobHand;
  };
  using G = JellyHome::Gate;
  const Row rows[] = {
      {3, 1, 0, 0, G::Job, true},
      {4, 1, 0, 0, G::Full, false},
      {3, 1, 0, 1, G::Wheel, false},
      {5, 1, 0, 2, G::Full, false},
      {2, 1, 0, 0, G::Full, false},
      {5, 1, 3, 1, G::Full, false},
      // No level-up pending and below level 2: no way forward would show, so the full home does.
      {1, 0, 0, 0, G::Full, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.j << "," << r.s << "," << r.p << "," << r.b);
    Open(r.j, r.s, r.p, r.b);
    EXPECT_EQ(home->LastGate(), r.gate);
    EXPECT_EQ(home->_jobButton->IsHandShown(), r.jobHand);
    EXPECT_EQ(OnBlock(home->_jobButton.get()), r.jobHand);
    EXPECT_EQ(home->_blockScreen->activeSelf(), r.gate == G::Job);
    EXPECT_EQ(home->_countdownTutorialLive->IsCounting(), r.gate == G::Full);
  }
}

TEST_F(HubRun, ShortCountersAnswerWithUnlockNoticesThatVanish) {
  struct Row {
    int j, b;
    const char* text;
  };
  for (const Row& r : {Row{2, 0, "You need to Live 1 time to unlock!"},
                       Row{1, 0, "You need to Live 2 times to unlock!"}}) {
    Open(r.j, 1, 0, r.b);
    Tap(home->_jobButton.get());
    EXPECT_EQ(Notice(), r.text);
    EXPECT_EQ(unlock->CanvasGroup->alpha, 1);
    run->Step(1.1);
    EXPECT_EQ(unlock->CanvasGroup->alpha, 0);
  }
  Open(2, 1, 0, 0);
  wheel->onClick.Invoke();
  EXPECT_EQ(Notice(), "You need to do Part time job 1 time!");
  EXPECT_EQ(wheelPopup->shown, 0);
}

TEST_F(HubRun, WorldWheelAfterAJobOpensTheWheelAndLeavesTheHome) {
  Open(3, 1, 0, 1);
  EXPECT_FALSE(home->_decorGo) << "no decor world in this run";
  wheel->onClick.Invoke();
  EXPECT_EQ(wheelPopup->shown, 1);
  EXPECT_FALSE(home->isShowing);
  EXPECT_FALSE(home->_luckyWheelGo->activeSelf());
}

TEST_F(HubRun, LevelUpLeadsIntoTheDailyTutorialOnlyAtLevelTwo) {
  for (int level : {3, 2}) {
    SCOPED_TRACE(level);
    profiles->User.Level = level;
    profiles->User.IsLevelUp = true;
    Open(1, 0, 0, 0);
    EXPECT_EQ(home->LastGate(), JellyHome::Gate::Lead);
    EXPECT_EQ(daily->shown, 0);
    levelUp->OnHide();
    EXPECT_FALSE(profiles->User.IsLevelUp);
    EXPECT_EQ(daily->shown, level == 2 ? 1 : 0);
  }
}

TEST_F(HubRun, ModeChoiceSetsTheFoodTypeAndBackRunsTheGatingAgain) {
  Open(4, 1, 1, 1);
  Tap(home->_liveButton.get());
  EXPECT_EQ(prepare->shown, 0);
  EXPECT_EQ(mode->CanvasGroup->alpha, 1);
  mode->ClickDalgona();
  EXPECT_EQ(session->FoodType, EFoodType::Dalgona);
  EXPECT_EQ(prepare->shown, 1);

  Tap(home->_liveButton.get());
  mode->ClickJelly();
  EXPECT_EQ(session->FoodType, EFoodType::Jelly);
  EXPECT_EQ(prepare->shown, 2);

  // Back with counters that now call for the Job lead.
  Tap(home->_liveButton.get());
  user()->Tracking().Jelly = 3;
  user()->Tracking().Job = 0;
  mode->ClickBack();
  EXPECT_EQ(mode->CanvasGroup->alpha, 0);
  EXPECT_TRUE(home->isShowing);
  EXPECT_EQ(home->LastGate(), JellyHome::Gate::Job);
  EXPECT_TRUE(home->_jobButton->IsHandShown());
}

TEST_F(HubRun, IdleHintOnLiveAfterSevenSecondsUntilLiveIsTapped) {
  Open(4, 1, 1, 1);
  run->Step(6.8);
  EXPECT_FALSE(home->_handTutorial->activeSelf());
  run->Step(0.3);
  EXPECT_TRUE(home->_handTutorial->activeSelf());
  EXPECT_EQ(home->_handTutorial->transform()->parent(), home->_liveButton->transform());
  Tap(home->_liveButton.get());
  EXPECT_FALSE(home->_handTutorial->activeSelf());
}

}  // namespace

namespace {

TEST_F(HubRun, MissionsProfileAndSettingsButtonsOpenTheirPopups) {
  Open(4, 1, 1, 1);
  const std::pair<eng::Button*, const char*> ways[] = {
      {home->_missionsButton.get(), "DailyMission.PopupDailyMissions"},
      {home->_profileButton.get(), "ProfilePopup"},
      {home->_settingsButton.get(), "PopupSetting"}};
  std::vector<CountingPopup*> stubs;
  // Added after the manager's set-up: listed by key only.
  for (const auto& w : ways) {
    stubs.push_back(Stub(w.second));
    ui->_dicPopups.emplace(w.second, stubs.back());
  }
  for (size_t i = 0; i < stubs.size(); ++i) {
    ways[i].first->onClick.Invoke();
    EXPECT_EQ(stubs[i]->shown, 1) << ways[i].second;
  }
}

}  // namespace
