/*
 * Runs the profile screens against a real profile manager and user record in a temporary folder.
 * Tests change the manager's User or grant experience, show a popup, press its buttons through
 * onClick and step time for the animations and coins. Results are read from the widgets, from the
 * user's money and from the stored JSON. Popups read the level when they are shown or set up, so a
 * test sets it first.
 */
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "game/ads/ads_manager.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/service_locator.h"
#include "game/home/profile/level_up_popup.h"
#include "game/home/profile/profile_manager.h"
#include "game/home/profile/profile_panel.h"
#include "game/home/profile/profile_popups.h"
#include "game/home/profile/profile_ui.h"
#include "game/home/profile/setting_panel.h"
#include "game/home/settings/popup_setting.h"
#include "sdk/sdks.h"
#include "tests/support/make_component.h"

using namespace eng;
using Games::Common::BaseItemData;
using Games::Common::EUnlockType;
using Games::Common::ItemAsset;
using Profile::ProfileManager;

namespace {

struct ProfileUiRun : ::testing::Test {
  TempDir tmp{"profile-ui"};
  Engine engine;
  ScopedLogCapture log;
  DataUser* user = nullptr;
  ProfileManager* pm = nullptr;
  Jelly::JellyAsset jelly;
  // Told apart by address alone: the cells are checked for which of these they point to.
  Sprite coin, itemIcon, otherIcon;

  ProfileUiRun() {
    engine.app().persistentDataPath = tmp.path.string();
    PlayerPrefs::Open(tmp.path);
    // Must come before the data and profile managers are created, so that services of an earlier
    // test are gone and the new ones stay.
    ServiceLocator::ResetStatics();
    GameObject* go = GameObject::Create("DataManager");
    user = go->AddComponent<DataUser>();
    go->AddComponent<DataManager>()->GameDatasList.emplace_back(user);
    // Fetched again through the manager, so the tests hold the same record that other code gets
    // from it.
    user = DataManager::Instance()->GetData<DataUser>();
    pm = GameObject::Create("Profile")->AddComponent<ProfileManager>();
  }
  // The preferences are closed here, before the members and with them the folder go.
  ~ProfileUiRun() override { PlayerPrefs::Close(); }

  void Seconds(double s) {
    // Whole frames at 60 per second, rounded to the nearest: 0.1 s gives 6 steps and 2.5 s gives
    // 150.
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) engine.Step(1.0 / 60);
  }
  // A catalogue holding `item` among items of other levels and unlock kinds.
  void AddCatalogue(int levelCost) {
    auto cat = std::make_shared<ItemAsset>();
    auto add = [&](EUnlockType type, int cost, const Sprite* icon) {
      auto d = std::make_shared<BaseItemData>();
      d->UnlockType = type;
      d->LevelCost = cost;
      d->Icon = icon;
      cat->DataList.push_back(d);
    };
    add(EUnlockType::Coin, levelCost, &otherIcon);  // right level, wrong kind
    // Not a match for levelCost, but it is the unlock found one level higher.
    add(EUnlockType::Level, levelCost + 1, &otherIcon);
    add(EUnlockType::Level, levelCost, &itemIcon);
    // Calls add up: each appends another catalogue with one matching item.
    jelly.Items.push_back(cat);
  }
  Home::LevelUpPopup* MakePopup() {
    // Four cells. Those not taken by an unlocked item hold coins, so the total paid depends on how
    // many items match.
    auto* p = Home::LevelUpPopup::Build(nullptr, 4);
    p->_coinSprite = &coin;
    p->_jellyAsset = &jelly;
    p->OnInit(nullptr);
    return p;
  }
};

}  // namespace

TEST_F(ProfileUiRun, PanelShowsNameLevelAndProgress) {
  auto* panel = ProfilePanel::Build(nullptr);
  panel->OnInit(nullptr);
  pm->ObtainExperiencePoint();  // level 2, 0 of 100
  // The panel's texts and bar are refreshed by these calls, which return the panel and so can be
  // chained.
  panel->UpdateName()->UpdateLevel()->UpdateProgress();
  EXPECT_EQ(panel->_nameText->text, "You");
  EXPECT_EQ(panel->_levelText->text, "Level 2");
  EXPECT_FLOAT_EQ(panel->_levelProgressImage->fillAmount, 0);
  pm->ObtainExperiencePoint();
  panel->UpdateProgress();
  // 50 of the 100 points that level 2 needs.
  EXPECT_FLOAT_EQ(panel->_levelProgressImage->fillAmount, 0.5f);
}

TEST_F(ProfileUiRun, PanelSlidesToTheTargetAndCallsBack) {
  auto* panel = ProfilePanel::Build(nullptr);
  panel->OnInit(nullptr);
  int done = 0;
  // The two times add up to 0.5 s. After 0.1 s the panel has not left 0, and at 0.7 s it has
  // arrived and reported once.
  panel->OnChangeAnchorPositionY(0.2f, 0.3f, -250, Ease::Linear, [&] { ++done; });
  Seconds(0.1);
  EXPECT_FLOAT_EQ(panel->_rectTransform->anchoredPosition().y, 0);
  Seconds(0.6);
  EXPECT_FLOAT_EQ(panel->_rectTransform->anchoredPosition().y, -250);
  EXPECT_EQ(done, 1);
}

TEST_F(ProfileUiRun, LevelUpCellsForLevelTwoAndThree) {
  AddCatalogue(2);
  auto* popup = MakePopup();
  pm->User.Level = 2;
  popup->SetUp();
  // A reference, so the checks after each later SetUp see the new content of the cells.
  auto& cells = popup->_levelUpItems;
  EXPECT_EQ(cells[0]->_iconImage->sprite(), &itemIcon);
  EXPECT_FALSE(cells[0]->_coinText->gameObject()->activeSelf());
  for (size_t i = 1; i < cells.size(); ++i) {
    EXPECT_EQ(cells[i]->_iconImage->sprite(), &coin);
    EXPECT_TRUE(cells[i]->_coinText->gameObject()->activeSelf());
    EXPECT_EQ(cells[i]->_coinText->text, "500");
  }
  // One item and three coin cells of 500.
  EXPECT_EQ(popup->_totalMoney, 1500);
  EXPECT_EQ(popup->_levelText->text, "Level 2");

  pm->User.Level = 3;  // the catalogue's level-3 unlock fills the first cell
  popup->SetUp();
  EXPECT_EQ(cells[0]->_iconImage->sprite(), &otherIcon);
  // Coin cells are worth 100 from here on: one item and three cells make 300.
  EXPECT_EQ(popup->_totalMoney, 300);
  pm->User.Level = 7;
  popup->SetUp();
  // No item unlocks at level 7, so all four cells hold coins and the first one goes back from a
  // picture to an amount.
  EXPECT_EQ(popup->_totalMoney, 400);
  EXPECT_EQ(cells[0]->_coinText->text, "100");
}

TEST_F(ProfileUiRun, ItemsBeyondTheLastCellAreNotShown) {
  // Six matching items for four cells: the surplus is dropped and no cell is left for coins.
  for (int i = 0; i < 6; ++i) AddCatalogue(4);
  auto* popup = MakePopup();
  pm->User.Level = 4;
  popup->SetUp();
  EXPECT_EQ(popup->_totalMoney, 0);
}

TEST_F(ProfileUiRun, ContinueWithoutAnAdPaysClosesAndRunsTheCallbackOnce) {
  auto* popup = MakePopup();
  pm->ObtainExperiencePoint();
  pm->ObtainExperiencePoint();
  pm->ObtainExperiencePoint();  // level 3
  ASSERT_TRUE(pm->User.IsLevelUp);
  int closed = 0;
  popup->RegisterOnHideAction([&] { ++closed; });
  popup->OnShow();
  Seconds(0.5);
  EXPECT_FLOAT_EQ(popup->_panel->localScale().x, 1);
  const int before = user->GetMoney();
  popup->_continueButton->onClick.Invoke();
  EXPECT_FALSE(popup->_continueButton->interactable);
  Seconds(3);
  // There is no catalogue here, so level 3 pays four cells of 100.
  EXPECT_EQ(user->GetMoney(), before + 400);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(pm->User.IsLevelUp);
  Profile::UserProfile stored;
  ASSERT_TRUE(Json::Read(PlayerPrefs::GetString(ProfileManager::SAVE), stored));
  EXPECT_FALSE(stored.IsLevelUp);
  // Hiding a popup that has already closed must not run the callback a second time.
  popup->OnHide();
  EXPECT_EQ(closed, 1);
}

// Quitting while the coins fly (TERM, a script's quit) pays the flight at once; the level-up was
// saved as over when Continue paid, so the next start neither shows nor pays it again.
TEST_F(ProfileUiRun, ARestartDuringTheCoinFlightDoesNotPayTheLevelUpAgain) {
  auto* popup = MakePopup();
  for (int i = 0; i < 3; ++i) pm->ObtainExperiencePoint();  // level 3
  popup->OnShow();
  const int before = user->GetMoney();
  popup->_continueButton->onClick.Invoke();
  Seconds(1);  // landed or flying; the popup is not closed yet
  Profile::UserProfile stored;
  ASSERT_TRUE(Json::Read(PlayerPrefs::GetString(ProfileManager::SAVE), stored));
  EXPECT_FALSE(stored.IsLevelUp);
  engine.Quit();
  // A second record loaded from storage shows that the money was saved and not merely held in
  // memory.
  auto* reread = GameObject::Create("Reread")->AddComponent<DataUser>();
  reread->LoadData();
  EXPECT_EQ(reread->GetMoney(), before + 400);
}

// Two taps before the coins land (as while an interstitial comes) pay once; the next showing
// takes a press again.
TEST_F(ProfileUiRun, ContinuePaysOncePerShowingHoweverOftenItIsPressed) {
  auto* popup = MakePopup();
  pm->User.Level = 3;
  int closed = 0;
  popup->RegisterOnHideAction([&] { ++closed; });
  popup->OnShow();
  const int before = user->GetMoney();
  popup->_continueButton->onClick.Invoke();
  popup->_continueButton->onClick.Invoke();
  Seconds(3);
  EXPECT_EQ(user->GetMoney(), before + 400);
  EXPECT_EQ(closed, 1);

  popup->OnShow();
  popup->_continueButton->onClick.Invoke();
  Seconds(3);
  // 400 for each of the two showings. The close action is not registered again for the second one.
  EXPECT_EQ(user->GetMoney(), before + 800);
}

TEST_F(ProfileUiRun, RenameConfirmOnlyFromLevelFive) {
  auto* rename = PopupRename::Build(nullptr);
  rename->OnInit(nullptr);
  struct Case {
    int level;
    bool allowed;
  };
  // Levels 4 and 5 are the two sides of the limit.
  for (auto c : {Case{1, false}, Case{4, false}, Case{5, true}, Case{9, true}}) {
    pm->User.Level = c.level;
    rename->OnShow();
    EXPECT_EQ(rename->_confirmButton->interactable, c.allowed) << c.level;
    // Close is locked while the popup opens and usable half a second later, whatever the level.
    EXPECT_FALSE(rename->_closeButton->interactable);
    Seconds(0.5);
    EXPECT_TRUE(rename->_closeButton->interactable);
    rename->OnHide();
    Seconds(0.5);
  }
}

TEST_F(ProfileUiRun, EmptyNameStoresYouWhileTheProfilePopupShowsWhatWasTyped) {
  auto* panel = ProfilePanel::Build(nullptr);
  panel->OnInit(nullptr);
  auto* profile = ProfilePopup::Build(nullptr);
  profile->OnInit(nullptr);
  auto* rename = PopupRename::Build(nullptr);
  rename->OnInit(nullptr);
  pm->SetName("Mia");
  profile->OnShow();
  EXPECT_EQ(profile->_nameText->text, "Mia");

  // Confirm is enabled by OnShow according to the level, so the level is raised first.
  pm->User.Level = 5;
  rename->OnShow();
  int calls = 0;
  rename->RegisterCallback([&](const std::string& name) {
    ++calls;
    profile->UpdateName(name);
  });
  // The empty text takes two paths. The manager turns it into the default name, which the panel
  // shows without being told to refresh; the callback passes on the raw text, which the profile
  // popup shows.
  rename->_inputField->set_text("");
  rename->_confirmButton->onClick.Invoke();
  EXPECT_EQ(pm->User.Name, "You");
  Profile::UserProfile stored;
  ASSERT_TRUE(Json::Read(PlayerPrefs::GetString(ProfileManager::SAVE), stored));
  EXPECT_EQ(stored.Name, "You");
  EXPECT_EQ(panel->_nameText->text, "You");
  EXPECT_EQ(profile->_nameText->text, "");
  EXPECT_EQ(calls, 1);

  rename->OnShow();
  rename->_inputField->set_text("Zoe");
  rename->_confirmButton->onClick.Invoke();
  EXPECT_EQ(calls, 1);  // the callback is used once
  // With the callback used up, the popup picks up the new name by reading the profile when shown.
  profile->OnShow();
  EXPECT_EQ(profile->_nameText->text, "Zoe");
}

// The hub's settings popup writes the same record: the profile popup's switches show it the
// next time they are shown, and a press flips what is stored, not a stale copy.
TEST_F(ProfileUiRun, ProfileSwitchesReadTheRecordEachTimeThePopupShows) {
  auto* profile = ProfilePopup::Build(nullptr);
  profile->OnInit(nullptr);
  auto* settings = PopupSetting::Build(nullptr);
  settings->OnInit(nullptr);
  SettingPanel* panel = profile->_settingPanel.get();
  // Ties a profile switch to the hub's button for the same setting and to the getter that reads
  // the stored value.
  struct Switch {
    SettingButton* button;
    Button* hubButton;
    bool (DataUser::*stored)() const;
  };
  const Switch switches[] = {
      {panel->_soundButton.get(), settings->_soundButton.get(), &DataUser::HasSound},
      {panel->_musicButton.get(), settings->_musicButton.get(), &DataUser::HasMusic},
      {panel->_vibrateButton.get(), settings->_vibrateButton.get(), &DataUser::HasVibration}};
  profile->OnShow();
  // A new record has all three settings on.
  for (const Switch& s : switches) {
    EXPECT_TRUE((user->*s.stored)());
    EXPECT_EQ(s.button->_image->sprite(), s.button->_onSprite);
  }

  settings->OnShow();
  // Turns all three off behind the profile popup's back.
  for (const Switch& s : switches) s.hubButton->onClick.Invoke();
  settings->OnHide();
  profile->OnShow();
  for (const Switch& s : switches) {
    SCOPED_TRACE(static_cast<int>(s.button->_type));
    // The press below proves something only if the setting is off at this point.
    ASSERT_FALSE((user->*s.stored)());
    EXPECT_FALSE(s.button->_isEnable);
    EXPECT_EQ(s.button->_image->sprite(), s.button->_offSprite);
    // A switch that still believed it was on would store off again here.
    s.button->_button->onClick.Invoke();  // on again
    EXPECT_TRUE((user->*s.stored)());
    EXPECT_EQ(s.button->_image->sprite(), s.button->_onSprite);
  }
}

TEST_F(ProfileUiRun, OlderWidgetFollowsTheEventsUntilDestroyed) {
  Sprite a0, a1, picked;
  pm->User.AvatarId = 1;
  auto* go = GameObject::Create("ProfileUI");
  auto* ui = go->AddComponent<Profile::ProfileUI>();
  auto child = [&](const char* n) { return GameObject::Create(n, go->transform()); };
  ui->avatarImage = child("Avatar")->AddComponent<Image>();
  ui->levelText = child("Level")->AddComponent<Text>();
  ui->nameText = child("Name")->AddComponent<Text>();
  ui->experienceBar = child("Bar")->AddComponent<Image>();
  ui->avatarList = {&a0, &a1};
  // The references are set after the component is added, so the widget gets a few frames to draw
  // from them.
  Seconds(0.1);
  // The avatar id is used as an index into avatarList.
  EXPECT_EQ(ui->avatarImage->sprite(), &a1);
  EXPECT_EQ(ui->levelText->text, "Lv.1");
  EXPECT_EQ(ui->nameText->text, "You");

  pm->ObtainExperiencePoint();  // level 2
  pm->ObtainExperiencePoint();  // 50 of 100
  EXPECT_EQ(ui->levelText->text, "Lv.2");
  EXPECT_FLOAT_EQ(ui->experienceBar->fillAmount, 0.5f);
  pm->SetName("Ana");
  EXPECT_EQ(ui->nameText->text, "Ana");
  pm->SetAvatar(0, &picked);
  // The picture comes with the event: picked is not in avatarList, where id 0 would give a0.
  EXPECT_EQ(ui->avatarImage->sprite(), &picked);

  GameObject::Destroy(go);
  // Destruction is carried out as the engine steps, so the widget is gone only after this.
  Seconds(0.1);
  pm->SetName("Bo");  // no widget left to touch
  // From 50 of 100 this is a level-up, so the level event is raised without the widget as well.
  pm->ObtainExperiencePoint();
  EXPECT_EQ(pm->User.Name, "Bo");
}

// A level-up starts the next level at 0 experience; the older widget's bar shows it.
TEST_F(ProfileUiRun, OlderWidgetsBarFollowsALevelUp) {
  pm->User.Level = 2;
  pm->User.ExperiencePoint = 50;
  auto* ui = GameObject::Create("ProfileUI")->AddComponent<Profile::ProfileUI>();
  // The avatar and name references stay unset; the widget has to cope with a partial set.
  ui->levelText = GameObject::Create("Level")->AddComponent<Text>();
  ui->experienceBar = GameObject::Create("Bar")->AddComponent<Image>();
  Seconds(0.1);
  EXPECT_FLOAT_EQ(ui->experienceBar->fillAmount, 0.5f);
  pm->ObtainExperiencePoint();  // level 3
  EXPECT_EQ(ui->levelText->text, "Lv.3");
  EXPECT_FLOAT_EQ(ui->experienceBar->fillAmount, 0);
}

TEST_F(ProfileUiRun, OlderWidgetWithoutAPictureForTheAvatarKeepsGoing) {
  // avatarList is empty, so no index is valid: the image keeps no picture and the id is logged.
  pm->User.AvatarId = 5;
  auto* ui = GameObject::Create("ProfileUI")->AddComponent<Profile::ProfileUI>();
  ui->avatarImage = GameObject::Create("Avatar")->AddComponent<Image>();
  Seconds(0.1);
  EXPECT_EQ(ui->avatarImage->sprite(), nullptr);
  EXPECT_TRUE(log.Contains("no avatar picture for id 5"));
}

// The interstitial before the coins can close after the popup went with its scene: its
// continuation then does nothing.
TEST_F(ProfileUiRun, ContinuationAfterThePopupIsGoneDoesNothing) {
  // The ad state is shared between tests, so it is reset before use and again at the end.
  sdk::Sdks::Reset();
  AdsManager::ResetStatics();
  MakeConfigured<RemoteConfigControl>(engine, "RemoteConfig");
  auto* ads = MakeConfigured<AdsManager>(engine, "AdsManager");
  ads->SetDone();
  ads->LoadAdsMediation();
  // Gives the simulated network time to load an interstitial; without a ready one, Continue would
  // pay without showing an ad.
  Seconds(2.5);
  auto& sim = *sdk::Sdks::Sim<sdk::SimMediation>(sdk::Sdks::mediation());
  ASSERT_TRUE(sim.IsInterstitialReady(ads->InterstitialAdUnitId));

  pm->User.Level = 2;
  auto* popup = MakePopup();
  popup->OnShow();
  // With nothing to pay, an unchanged balance would prove nothing. Level 2 without a catalogue
  // gives four cells of 500.
  ASSERT_GT(popup->_totalMoney, 0);
  popup->_continueButton->onClick.Invoke();
  ASSERT_TRUE(sim.IsFullScreenAdShowing());
  // Read while the ad is open, so a payment made by the continuation would show as a difference.
  const int before = user->GetMoney();
  GameObject::Destroy(popup->gameObject());
  Seconds(0.1);
  // Closing the ad runs what Continue left waiting, now that the popup has been destroyed.
  sim.CloseShownAd();
  // Long enough for coins to land, had any been sent.
  Seconds(3);
  EXPECT_EQ(user->GetMoney(), before);
  AdsManager::ResetStatics();
  sdk::Sdks::Reset();
}
