/*
 * Checks what the home screen shows and allows for given play counters. A fixture builds the
 * services, the world objects, the screen and its popups in code; each test opens the home and
 * then reads the chosen gate, the block, the hands and the popups. The counters have to be written
 * before the home is shown, because showing it is what picks the gate. Clicks and popup calls then
 * drive the flow onward, and time moves only when a test steps the engine. Session, profiles and
 * user record last for the whole test, while every Open builds a new home over them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/localization/localization.h"
#include "game/core/loading/scene_loader.h"
#include "game/core/money/money_manager.h"
#include "game/core/session/game_session.h"
#include "game/home/daily/daily_login_popup.h"
#include "game/home/hub/hand_tutorial.h"
#include "game/home/hub/home_controller.h"
#include "game/home/hub/jelly_home.h"
#include "game/home/hub/popup_select_mode.h"
#include "game/home/hub/popup_unlock_at.h"
#include "game/home/hub/supermarket_tutorial_popup.h"
#include "game/home/luckywheel/lucky_wheel_config.h"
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
  // Empty until Stub sets it, so the key has to be in place before the manager looks the popup up
  // by name.
  std::string key;
  // Runs up over the stub's life. Open makes new stubs, so the counts start at 0 again after each
  // Open.
  int shown = 0;
  std::string GetName() const override { return key; }
  void OnShow() override { ++shown; }
  void OnHide() override {}
};

constexpr const char* kRewards = R"({"Contents":[
  {"IsCoin":true,"Coin":100},{"IsCoin":true,"Coin":200},{"IsCoin":true,"Coin":300}]})";

// The home screen as the scene wires it, over stand-in world objects and the popups it leads to.
struct HubRun : ::testing::Test {
  // Declared before run, so the directory still exists while the run shuts down.
  TempDir tmp{"hub"};
  ScopedLogCapture log;
  std::unique_ptr<DecorRun> run;
  GameSession* session = nullptr;
  Profile::ProfileManager* profiles = nullptr;
  // Shared with the data manager's asset list: a test that clears Configs here changes the table
  // the game finds at the next Open.
  std::shared_ptr<LuckyWheelConfigSO> wheelTable;
  // Null until Open runs. A second Open points this and the screen, popup and world pointers below
  // at a new set, so a copy taken earlier still names the old objects.
  UIManager* ui = nullptr;
  JellyHome* home = nullptr;
  Home::HomeController* controller = nullptr;
  PopupUnlockAt* unlock = nullptr;
  PopupSelectMode* mode = nullptr;
  Home::LevelUpPopup* levelUp = nullptr;
  Home::SupermarketTutorialPopup* tutorial = nullptr;
  DailyLoginPopup* daily = nullptr;
  CountingPopup* prepare = nullptr;
  CountingPopup* language = nullptr;
  CountingPopup* wheelPopup = nullptr;
  Home::WorldButton* wheel = nullptr;
  GameObject* worldBlock = nullptr;
  GameObject* worldDecor = nullptr;
  // Raised by the scene's registered builder, so it counts loads that took place and not mere
  // requests.
  int supermarketLoads = 0;

  // Sets up what has to exist before any Open. The screen and its popups wait for Open, since they
  // depend on counters that each test chooses.
  HubRun() {
    run = std::make_unique<DecorRun>(tmp.path, R"({"CategoryAssets":[]})");
    wheelTable = LuckyWheelConfigSO::FromJsonText(
        R"({"Configs":[{"RewardId":"a","Rate":1,"Reward":"Coins","RewardAmount":10}]})");
    run->dm->AssetsList.push_back(wheelTable);
    run->decor();
    GameObject* keep = GameObject::Create("Global");
    // The object is inactive when the session is added and stays so; the session is put into the
    // service locator by hand below.
    keep->SetActive(false);
    session = keep->AddComponent<GameSession>();
    ServiceLocator::Global()->Register<GameSession>(session);
    profiles = GameObject::Create("Profile")->AddComponent<Profile::ProfileManager>();
    GameObject* loader = GameObject::Create("SceneLoader");
    // The loader has to outlive the scene it leaves, or it would be destroyed in the middle of its
    // own load.
    run->engine.DontDestroyOnLoad(loader);
    loader->AddComponent<SceneLoader>();
    run->engine.scenes().Register("Supermarket", "Assets/_Game/Scenes/Supermarket.unity",
                                  [this] { ++supermarketLoads; });
  }
  // Ends the run while all members are alive. Left to the reverse order of declaration, the prize
  // table and the counter that the scene builder writes to would go before the run.
  ~HubRun() override { run.reset(); }

  // Needs ui, so it can be called only once Open has made the manager. A stub added before the
  // manager is activated is picked up by its set-up; a later one must also be entered in
  // _dicPopups.
  CountingPopup* Stub(const char* key) {
    GameObject* go = GameObject::Create(key);
    go->AddComponent<CanvasGroup>();
    auto* p = go->AddComponent<CountingPopup>();
    p->key = key;
    ui->_arrPopups.emplace_back(p);
    return p;
  }
  DataUser* user() { return DataManager::Instance()->GetData<DataUser>(); }
  // Sets the counters and the first-game state, then opens the home as the scene does.
  void Open(int jelly, int supermarket, int spin, int job, bool firstGame = false) {
    TrackingPlayTime& t = user()->Tracking();
    // Replaces the whole record, so no count from an earlier Open in the same test carries over.
    // The order is jelly, supermarket, spin, job.
    t = {jelly, supermarket, spin, job};
    user()->DataSave().IsFirstGame = firstGame;
    // A language that is not blank keeps the language popup away on later games; the first game
    // shows it all the same.
    user()->DataSave().CurrentLanguage = "English";
    GameObject* uiGo = GameObject::Create("UIManager");
    // Inactive until the screens and popups are listed, because the manager sets up its lookup
    // when it becomes active.
    uiGo->SetActive(false);
    ui = uiGo->AddComponent<UIManager>();
    GameObject* env = GameObject::Create("Environment");
    worldDecor = GameObject::Create("Decor", env->transform());
    worldBlock = GameObject::Create("WorldBlock", env->transform());
    GameObject* wheelGo = GameObject::Create("Wheel", env->transform());
    wheel = wheelGo->AddComponent<Home::WorldButton>();
    auto* wheelHand = wheelGo->AddComponent<Home::LuckyWheelButton>();
    wheelHand->_handTutorialGo = GameObject::Create("WheelHand", wheelGo->transform());
    controller = GameObject::Create("HomeController")->AddComponent<Home::HomeController>();
    // The references must be set before the first step, since the controller's Start runs in it
    // and shows the home with them.
    controller->UIManager = ui;
    controller->_envGo = env;
    controller->_decorGo = worldDecor;
    controller->_worldBlockGo = worldBlock;
    controller->_luckyWheelGo = wheelGo;

    home = JellyHome::Build(nullptr);
    home->_homeController = controller;
    home->_luckyWheelWorldButton = wheel;
    home->_luckyWheelButton = wheelHand;
    unlock = PopupUnlockAt::Build(nullptr);
    mode = PopupSelectMode::Build(nullptr);
    levelUp = Home::LevelUpPopup::Build(nullptr);
    tutorial = Home::SupermarketTutorialPopup::Build(nullptr);
    daily = DailyLoginPopup::Build(nullptr, DailyMission::DailyConfig::FromJsonText(kRewards),
                                   DailyMission::DailyItemConfig::Default());
    ui->_arrScreens.emplace_back(home);
    for (PopupBase* p : std::initializer_list<PopupBase*>{unlock, mode, levelUp, tutorial, daily})
      ui->_arrPopups.emplace_back(p);
    // The keys must equal the names under which the home asks for these popups, or the stubs'
    // counts stay at 0.
    prepare = Stub("Home.PopupPrepare");
    language = Stub("Home.PopupLanguage");
    wheelPopup = Stub("LuckyWheelPopup");
    uiGo->SetActive(true);
    run->engine.Step(1.0 / 60);  // the controller's Start shows the home
  }
  // Fires the click event itself, without a pointer hit test, so what covers a button has to be
  // checked separately through OnBlock.
  void Tap(HomeButton* b) { b->_button->onClick.Invoke(); }
  std::string Notice() { return unlock->_contentText->text; }
  // The home moves the button it leads the player to under the block screen, so the parent tells
  // which one is singled out.
  bool OnBlock(HomeButton* b) {
    return b->transform()->parent() == home->_blockScreen->transform();
  }
  // Asks for an alpha of exactly 1: a popup that is still fading counts as not shown.
  bool Shown(PopupBase* p) { return p->CanvasGroup->alpha == 1; }
  float X(HomeButton* b) { return b->_rect->anchoredPosition().x; }
  float Y(HomeButton* b) { return b->_rect->anchoredPosition().y; }
  // Asks the one shared hand that the idle hint places, whereas IsHandShown on a button asks about
  // that button.
  bool HandShown() { return Games::HandTutorial::Instance()->IsHandShown(); }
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
  EXPECT_FALSE(Shown(mode)) << "the mode choice is skipped on the first game";
  // Rereads the record from storage, so the check below proves the tap saved the flag and did not
  // just change it in memory.
  user()->LoadData();
  EXPECT_FALSE(user()->DataSave().IsFirstGame);
}

TEST_F(HubRun, BlankLanguageAfterTheFirstGameAsksAgain) {
  Open(2, 1, 0, 0);
  EXPECT_EQ(language->shown, 0);
  // A space and a tab make a string that is not empty, so a test of length alone would miss it.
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
  // Counts must match exactly and are no minimums: with supermarket 1 and no spin or job, jelly 3
  // leads to Job, while 2 and 4 both give the full home. One job at 3, 1, 0 leads to the wheel;
  // the rows with two jobs or three spins do not.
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
    // Each gate has its own signs: Job lifts its button onto the block screen, Wheel uses the
    // world block and the wheel's hand, and of the three gates here only Full starts the idle
    // countdown.
    EXPECT_EQ(home->_jobButton->IsHandShown(), r.jobHand);
    EXPECT_EQ(OnBlock(home->_jobButton.get()), r.jobHand);
    EXPECT_EQ(home->_blockScreen->activeSelf(), r.gate == G::Job);
    EXPECT_EQ(worldBlock->activeSelf(), r.gate == G::Wheel);
    EXPECT_EQ(home->_luckyWheelButton->_handTutorialGo->activeSelf(), r.gate == G::Wheel);
    EXPECT_EQ(home->_countdownTutorialLive->IsCounting(), r.gate == G::Full);
  }
}

// The shown and hidden places of the sliding header and buttons, after a hide at once and after
// an animated show has had its time (the second row comes later).
TEST_F(HubRun, ButtonsSlideBetweenTheirHiddenAndShownPlaces) {
  Open(4, 1, 1, 1);
  // With a duration of 0 the places are set at once, so they can be read without a step.
  home->OnHideButtons(0);
  EXPECT_FLOAT_EQ(X(home->_supermarketButton.get()), JellyHome::kSupermarketX.hidden);
  EXPECT_FLOAT_EQ(X(home->_jobButton.get()), JellyHome::kJobX.hidden);
  EXPECT_FLOAT_EQ(Y(home->_liveButton.get()), JellyHome::kLiveY.hidden);
  EXPECT_FLOAT_EQ(home->_profilePanel->_rectTransform->anchoredPosition().y,
                  JellyHome::kHeaderY.hidden);
  home->OnShowButtons(JellyHome::kSlideSeconds);
  // Long enough for the first row to arrive but not the second. The further 0.4 s below makes 0.95
  // s in all, by which time both rows are in place.
  run->Step(0.55);
  EXPECT_FLOAT_EQ(X(home->_decorButton.get()), JellyHome::kDecorX.shown);
  EXPECT_FLOAT_EQ(Y(home->_liveButton.get()), JellyHome::kLiveY.shown);
  EXPECT_NE(X(home->_dailyButton.get()), JellyHome::kDailyX.shown) << "the second row follows";
  run->Step(0.4);
  EXPECT_FLOAT_EQ(X(home->_dailyButton.get()), JellyHome::kDailyX.shown);
  EXPECT_FLOAT_EQ(X(home->_jobButton.get()), JellyHome::kJobX.shown);
  EXPECT_FLOAT_EQ(home->_profilePanel->_rectTransform->anchoredPosition().y,
                  JellyHome::kHeaderY.shown);
}

// The job needs three Live games, and the notice gives what is left: 3 - 2 = 1 "time", 3 - 1 = 2
// "times".
TEST_F(HubRun, ShortCountersAnswerWithUnlockNoticesThatRiseAndVanish) {
  struct Row {
    int j, b;
    const char* text;
  };
  for (const Row& r : {Row{2, 0, "You need to Live 1 time to unlock!"},
                       Row{1, 0, "You need to Live 2 times to unlock!"}}) {
    Open(r.j, 1, 0, r.b);
    // Taken before the tap, because the panel starts to rise with it. After it vanishes the panel
    // is still kRise higher.
    const float y = unlock->_panel->localPosition().y;
    Tap(home->_jobButton.get());
    EXPECT_EQ(Notice(), r.text);
    EXPECT_TRUE(Shown(unlock));
    run->Step(1.1);
    EXPECT_FALSE(Shown(unlock));
    EXPECT_FLOAT_EQ(unlock->_panel->localPosition().y, y + PopupUnlockAt::kRise);
  }
  // The wheel waits for a job instead, so with none done the click gives a notice and the wheel
  // popup stays closed.
  Open(2, 1, 0, 0);
  wheel->onClick.Invoke();
  EXPECT_EQ(Notice(), "You need to do Part time job 1 time!");
  EXPECT_EQ(wheelPopup->shown, 0);
}

TEST_F(HubRun, WorldWheelAfterAJobOpensTheWheelAndLeavesTheHome) {
  // These counters give the Wheel gate, which turns the world block on; finding it off below shows
  // that the click cleared it.
  Open(3, 1, 0, 1);
  wheel->onClick.Invoke();
  EXPECT_EQ(wheelPopup->shown, 1);
  EXPECT_FALSE(home->isShowing);
  EXPECT_FALSE(controller->_luckyWheelGo->activeSelf());
  EXPECT_FALSE(worldDecor->activeSelf());
  EXPECT_FALSE(worldBlock->activeSelf());
}

// Without a prize table there is nothing to spin: no wheel in the world, and the wheel-only row
// would leave nothing to press, so the full home shows.
TEST_F(HubRun, NoWheelWithoutAPrizeTable) {
  // With a filled table, 3, 1, 0, 1 gives the Wheel gate, so the empty table alone accounts for
  // Full here.
  wheelTable->Configs.clear();
  Open(3, 1, 0, 1);
  EXPECT_EQ(home->LastGate(), JellyHome::Gate::Full);
  EXPECT_FALSE(controller->_luckyWheelGo->activeSelf());
  EXPECT_TRUE(home->_liveButton->_button->interactable);
  Open(0, 0, 0, 0);  // the first run's lead leaves the world as it is, but not a wheel
  EXPECT_FALSE(controller->_luckyWheelGo->activeSelf());
}

// A level-up in the lead-in leads on to the daily login only at level 2; at any other level the
// full home shows, so the lead-in never ends on an empty screen.
TEST_F(HubRun, LevelUpLeadsIntoTheDailyTutorialOnlyAtLevelTwoElseToTheFullHome) {
  // Level 3 goes first so that the loop ends with the daily popup open, which the lines after it
  // carry on from.
  for (int level : {3, 2}) {
    SCOPED_TRACE(level);
    profiles->User.Level = level;
    // Set again on each pass, since hiding the level-up popup clears it. It must be set before
    // Open: without it, these counters at a level below 2 give the full home.
    profiles->User.IsLevelUp = true;
    Open(1, 0, 0, 0);
    EXPECT_EQ(home->LastGate(), JellyHome::Gate::Lead);
    EXPECT_TRUE(Shown(levelUp));
    EXPECT_FALSE(home->_countdownTutorialLive->IsCounting());
    // Closing the popup makes the choice: level 2 stays in the lead and opens the daily login,
    // level 3 switches to the full home and starts its countdown.
    levelUp->OnHide();
    EXPECT_FALSE(profiles->User.IsLevelUp);
    EXPECT_EQ(Shown(daily), level == 2);
    EXPECT_EQ(home->LastGate(), level == 2 ? JellyHome::Gate::Lead : JellyHome::Gate::Full);
    if (level != 2) {
      EXPECT_TRUE(home->_countdownTutorialLive->IsCounting());
      run->Step(0.9);
      EXPECT_FLOAT_EQ(Y(home->_liveButton.get()), JellyHome::kLiveY.shown);
    }
  }
  EXPECT_TRUE(daily->_handGo->activeSelf());
  daily->OnClaimButtonHandler();
  // Closing the daily login opens the next link of the chain, the supermarket tutorial.
  daily->OnCloseButtonClicked();
  EXPECT_TRUE(Shown(tutorial));
}

// The supermarket is reached from the lead-in only through the tutorial popup's close, once for
// each registration; opening the home again shows the popup again, and never loads by itself.
TEST_F(HubRun, LeadInGoesToTheSupermarketOnlyThroughTheTutorialsClose) {
  // No level-up is pending, so the lead-in skips the level-up and daily popups and starts at the
  // tutorial.
  profiles->User.Level = 2;
  Open(1, 0, 0, 0);
  EXPECT_TRUE(Shown(tutorial));
  run->Step(0.5);
  EXPECT_EQ(supermarketLoads, 0);
  tutorial->OnCloseButtonClicked();
  EXPECT_FALSE(Shown(tutorial));
  // The first close used up the registered action. Showing the popup directly registers no new
  // one, so a second load would raise the count below to 2.
  tutorial->OnShow();
  tutorial->OnCloseButtonClicked();  // a close without a registered action goes nowhere
  // The load runs over later steps, so count and active scene are read only after it has had time
  // to finish.
  run->Step(1.5);
  EXPECT_EQ(supermarketLoads, 1);
  EXPECT_EQ(run->engine.scenes().GetActiveScene()->name(), "Supermarket");
}

TEST_F(HubRun, ModeChoiceSetsTheFoodTypeAndBackRunsTheGatingAgain) {
  Open(4, 1, 1, 1);
  Tap(home->_liveButton.get());
  EXPECT_EQ(prepare->shown, 0);
  EXPECT_TRUE(Shown(mode));
  mode->ClickDalgona();
  EXPECT_EQ(session->FoodType, EFoodType::Dalgona);
  EXPECT_EQ(prepare->shown, 1);

  Tap(home->_liveButton.get());
  mode->ClickJelly();
  EXPECT_EQ(session->FoodType, EFoodType::Jelly);
  EXPECT_EQ(prepare->shown, 2);

  // Back with counters that now call for the Job lead.
  Tap(home->_liveButton.get());
  // Changed while the mode popup is open, so only a fresh gating on the way back can see it. The
  // counters become 3, 1, 1, 0: a spin on record does not prevent the Job lead.
  user()->Tracking().Jelly = 3;
  user()->Tracking().Job = 0;
  mode->ClickBack();
  EXPECT_FALSE(Shown(mode));
  EXPECT_TRUE(home->isShowing);
  EXPECT_EQ(home->LastGate(), JellyHome::Gate::Job);
  EXPECT_TRUE(home->_jobButton->IsHandShown());
}

TEST_F(HubRun, IdleHintOnLiveAfterSevenSecondsUntilLiveIsTapped) {
  Open(4, 1, 1, 1);
  // The two steps lie on either side of seven seconds: no hand at 6.8 s, a hand at 7.1 s.
  run->Step(6.8);
  EXPECT_FALSE(HandShown());
  run->Step(0.3);
  EXPECT_TRUE(HandShown());
  EXPECT_EQ(Games::HandTutorial::Instance()->transform()->parent(), home->_liveButton->transform());
  Tap(home->_liveButton.get());
  EXPECT_FALSE(HandShown());
}

// Live found before the hint: the countdown must not bring the hand back under the next popup.
TEST_F(HubRun, IdleHandStaysAwayOnceLiveWasTapped) {
  Open(4, 1, 1, 1);
  run->Step(3);
  Tap(home->_liveButton.get());
  // Reaches 11 s in all, well past the seven at which an untouched countdown would show the hand.
  run->Step(8);
  EXPECT_FALSE(HandShown());
  EXPECT_FALSE(home->_countdownTutorialLive->IsCounting());
}

TEST_F(HubRun, MissionsAndSettingsButtonsOpenTheirPopups) {
  Open(4, 1, 1, 1);
  const std::pair<eng::Button*, const char*> ways[] = {
      {home->_missionsButton.get(), "DailyMission.PopupDailyMissions"},
      {home->_settingsButton.get(), "PopupSetting"}};
  std::vector<CountingPopup*> stubs;
  // Added after the manager's set-up: listed by key only.
  for (const auto& w : ways) {
    stubs.push_back(Stub(w.second));
    ui->_dicPopups.emplace(w.second, stubs.back());
  }
  // The index ties each button to its stub, so ways and stubs must keep the same order.
  for (size_t i = 0; i < stubs.size(); ++i) {
    ways[i].first->onClick.Invoke();
    EXPECT_EQ(stubs[i]->shown, 1) << ways[i].second;
  }
}

}  // namespace
