/*
 * Follows a decor choice from the option strip to the saved data and on into the scene: opening a
 * category, selecting, buying with coins or a video, and applying the result to character and
 * background. SetUp prepares data and static services without a scene, so a test can change
 * balance or choices before Build creates the popups, coin counter and strip. DecorWorld adds
 * Visit, which brings in the changers and their controller and needs the session and profile made
 * by Build. The strip announces choices through a static signal, which the fixture records and the
 * controller listens to. Small separate tests cover outfits, backdrop width and pet names.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/game/core/decor_run.h"
#include "tests/support/make_component.h"

#include "engine/anim/skeleton.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "game/ads/ads_manager.h"
#include "game/ads/app_open/app_open_ad_manager.h"
#include "game/ads/remote_config/remote_config_control.h"
#include "game/core/money/money_manager.h"
#include "game/core/services/ads_bridge.h"
#include "game/core/session/game_session.h"
#include "game/home/common/not_enough_money_popup.h"
#include "game/home/decor/decor_controller.h"
#include "game/home/decor/decor_panel.h"
#include "game/home/decor/option_panel.h"
#include "game/home/mission/daily_mission_manager.h"
#include "game/home/profile/profile_manager.h"
#include "sdk/sdks.h"
#include "sdk/sim_config.h"

using namespace eng;
using namespace Decor;

namespace {

// Characters 0 and 2 are free, 1 costs 300 coins; backgrounds: free, 500 coins, by video (with
// a price it is not sold for), a day option sold for 200 coins; the
// last category has no changer in the scene.
constexpr const char* kDecor = R"({"CategoryAssets":[
  {"Name":"CharacterChanger","OptionDatas":[
    {"Icon":"c0","PrefabSkeleton":{"Skeleton":"character","Skin":"girl/default"}},
    {"Icon":"c1","UnlockType":"Coin","Price":300,
     "PrefabSkeleton":{"Skeleton":"character","Skin":"boy/default"}},
    {"Icon":"c2","PrefabSkeleton":{"Skeleton":"character","Skin":"boy/chef"}}]},
  {"Name":"BackgroundChanger","OptionDatas":[
    {"ImageSprite":"bg0"},
    {"UnlockType":"Coin","Price":500,"ImageSprite":"bg1"},
    {"UnlockType":"Ads","Price":800,"ImageSprite":"bg2"},
    {"UnlockType":"Day","Price":200,"ImageSprite":"bg3"}]},
  {"Name":"NowhereChanger","OptionDatas":[{},{}]}
]})";

// The raw pointers stay null until Build, and they belong to the scene of the current run, so they
// must not be used once run is reset.
struct DecorHome : ::testing::Test {
  TempDir tmp{"decorhome"};
  ScopedLogCapture log;
  std::unique_ptr<DecorRun> run;
  UIManager* ui = nullptr;
  Transform* home = nullptr;
  MoneyManager* money = nullptr;
  Home::PurchaseItemPopup* purchase = nullptr;
  NotEnoughMoneyPopup* notEnough = nullptr;
  DailyMission::DailyMissionManager* missions = nullptr;
  Profile::ProfileManager* profile = nullptr;
  GameSession* session = nullptr;
  OptionPanel* panel = nullptr;
  std::vector<std::pair<int, int>> selected;
  Connection selectedConn;

  // Chooses how records are stored. It is asked from SetUp and not from a constructor, because a
  // base constructor would get this version even in a fixture that overrides it.
  virtual ESaveType Mode() const { return ESaveType::PlayerPrefs; }

  void SetUp() override {
    run = std::make_unique<DecorRun>(tmp.path, kDecor);
    run->dm->SaveType = Mode();
    // The ad services keep static state that outlives a run, so it is cleared before a test and
    // again in TearDown.
    AdsManager::ResetStatics();
    AppOpenAdManager::ResetStatics();
    AdServices::Reset();
    sdk::SimConfig::ResetToDefaults();
    sdk::Sdks::Reset();
    // Characters 0 and 2 owned, 2 worn; only the free background owned.
    decor()->SetSelectedItem(0, 2);
    decor()->SetSelectedItem(1, 0);
    decor()->SetSelectedItem(2, 0);
    user()->UpdateMoney(1000);
    // Connected after the starting choices are saved, so the list begins empty. Each announcement
    // is kept as a category and option pair, in order and with repeats.
    selectedConn = OptionPanel::OnOptionSelected.Connect([this](int c, int o) {
      selected.push_back({c, o});
    });
  }
  void TearDown() override {
    // The signal is static and the handler captures this, so leaving it connected would let a
    // later test call into a destroyed fixture.
    selectedConn.Disconnect();
    AdsManager::ResetStatics();
    AdServices::Reset();
    sdk::Sdks::Reset();
  }

  DataDecor* decor() { return run->decor(); }
  DataUser* user() { return DataManager::Instance()->GetData<DataUser>(); }

  // The home: services, the coin counter, both popups and the option strip.
  void Build(bool videoReady) {
    Engine& engine = run->engine;
    MakeConfigured<RemoteConfigControl>(engine, "RemoteConfig");
    // The debug flag decides the outcome of a video in these tests: with true the reward is
    // granted, with false no video is ready and nothing unlocks.
    MakeConfigured<AdsManager>(engine, "Ads",
                               [videoReady](AdsManager* a) { a->isDebug = videoReady; });
    missions = GameObject::Create("Missions")->AddComponent<DailyMission::DailyMissionManager>();
    profile = GameObject::Create("Profile")->AddComponent<Profile::ProfileManager>();
    GameObject* s = GameObject::Create("GameSession");
    engine.DontDestroyOnLoad(s);
    GameObject* container = GameObject::Create("CharacterContainer", s->transform());
    session = s->AddComponent<GameSession>();
    session->_characterContainer = container;
    engine.BeginBuild(nullptr);
    Canvas* canvas = UI::CreateCanvas("Canvas");
    ui = GameObject::Create("UI", canvas->transform())->AddComponent<UIManager>();
    home = GameObject::Create("Home", canvas->transform())->transform();
    money = GameObject::Create("MoneyPanel", home)->AddComponent<MoneyManager>();
    purchase = Home::PurchaseItemPopup::Build(canvas->transform());
    notEnough = NotEnoughMoneyPopup::Build(canvas->transform());
    // Both popups join the manager's list inside the build, so the list is complete before the
    // first frame runs.
    ui->_arrPopups.emplace_back(purchase);
    ui->_arrPopups.emplace_back(notEnough);
    panel = OptionPanel::Build(home);
    engine.EndBuild();
    run->Step(1.0 / 60);
  }
  void Open(int category) {
    // Setup fills the strip with the category's cells and returns the panel, which then selects
    // the saved option. That selection is saved and announced like any other, so tests interested
    // in later announcements clear the list after opening. It does not advance the mission.
    panel->Setup(category)->SelectedOptionItemByIndex(decor()->GetSelectedItem(category));
  }
  // Uses at(), so an index beyond the strip throws instead of reading past its end. Opening
  // another category changes the strip, so fetch cells again afterwards.
  OptionItem* Cell(size_t i) { return panel->_optionItems.at(i).get(); }
  static bool Shown(const Ref<GameObject>& go) { return go->activeSelf(); }
  // A popup counts as open by its opacity and not by its active state.
  static bool IsOpen(const PopupBase* p) { return p->CanvasGroup->alpha > 0.5f; }
  int Mission6() { return missions->User.GetProgressOfMission(6); }
};

TEST_F(DecorHome, OpeningSelectsTheSavedCellAndShowsEachCellsState) {
  Build(true);
  Open(0);
  ASSERT_EQ(panel->_optionItems.size(), 3u);
  EXPECT_EQ(panel->_selectedOptionItem.get(), Cell(2));
  EXPECT_TRUE(Shown(Cell(2)->_selected));
  EXPECT_EQ(Cell(2)->_txtStatus->text, "Equipped");
  EXPECT_EQ(Cell(2)->_txtStatus->color, (Color{0, 0, 1, 1}));
  EXPECT_EQ(Cell(0)->_txtStatus->text, "Owned");
  EXPECT_EQ(Cell(0)->_txtStatus->color, (Color{0, 0, 0, 1}));
  EXPECT_FALSE(Shown(Cell(0)->_selected));
  // The locked coin cell: price badge instead of the status.
  EXPECT_FALSE(Cell(1)->_txtStatus->gameObject()->activeSelf());
  EXPECT_TRUE(Cell(1)->_btnBuy->gameObject()->activeSelf());
  EXPECT_TRUE(Shown(Cell(1)->_optionByMoney));
  EXPECT_FALSE(Shown(Cell(1)->_optionByAds));
  EXPECT_EQ(Cell(1)->_txtPrice->text, "300");
  EXPECT_TRUE(Shown(Cell(1)->_iconNoti)) << "affordable";
  EXPECT_FALSE(Cell(0)->_btnBuy->gameObject()->activeSelf());
  // Opening re-saves and re-announces the saved choice.
  EXPECT_EQ(selected, (std::vector<std::pair<int, int>>{{0, 2}}));

  // The strip shrinks and grows with the category; an invalid saved ID selects nothing.
  decor()->SetSelectedItem(2, 9);
  Open(2);
  EXPECT_EQ(panel->_optionItems.size(), 2u);
  EXPECT_EQ(panel->_selectedOptionItem.get(), nullptr);
  // Option 9 does not exist in this category of two. The strip is still built, and the stored 9 is
  // left alone instead of being replaced by a default.
  EXPECT_EQ(decor()->GetSelectedItem(2), 9);
  Open(1);
  EXPECT_EQ(panel->_optionItems.size(), 4u);
}

TEST_F(DecorHome, OnlyVideoOptionsShowTheVideoBadge) {
  using Games::Common::EUnlockType;
  Build(true);
  Open(0);
  OptionItem* cell = Cell(0);
  for (auto [type, video] :
       std::vector<std::pair<EUnlockType, bool>>{{EUnlockType::Ads, true},
                                                 {EUnlockType::Coin, false},
                                                 {EUnlockType::Day, false},
                                                 {EUnlockType::Level, false},
                                                 {EUnlockType::Unlocked, false}}) {
    // One cell is reused for every type, starting with video, so each call has to switch the wrong
    // badge off as well as the right one on.
    cell->SetUnlockType(type);
    EXPECT_EQ(Shown(cell->_optionByAds), video) << static_cast<int>(type);
    EXPECT_EQ(Shown(cell->_optionByMoney), !video) << static_cast<int>(type);
  }
}

TEST_F(DecorHome, ShortOfCoinsOpensTheRewardPopupUntilTheBalanceReachesThePrice) {
  user()->UpdateMoney(400);
  Build(true);
  Open(1);
  OptionItem* cell = Cell(1);
  // When coins are short the cell body is locked but the buy button is not, because that button is
  // the way to the popup offering more coins.
  EXPECT_FALSE(cell->_btnSelected->interactable);
  EXPECT_FALSE(Shown(cell->_iconNoti));
  EXPECT_TRUE(cell->_btnBuy->interactable);
  cell->_btnBuy->onClick.Invoke();
  EXPECT_TRUE(IsOpen(notEnough));
  EXPECT_FALSE(IsOpen(purchase));
  EXPECT_FALSE(decor()->HasUnlockedItem(1, 1));
  EXPECT_EQ(user()->GetMoney(), 400);

  // The manager adds to the balance, whereas the user record's method of the same name sets it.
  // 400 plus 100 is exactly the price of 500, so an equal balance counts as enough.
  MoneyManager::Instance()->UpdateMoney(100);
  EXPECT_TRUE(Shown(cell->_iconNoti));
  EXPECT_TRUE(cell->_btnSelected->interactable);
  EXPECT_FALSE(decor()->HasUnlockedItem(1, 1)) << "becoming affordable buys nothing";
}

TEST_F(DecorHome, VideoOptionIsTappableAtAnyBalanceAndUnlocksOnAFullVideo) {
  // This option carries a price of 800, yet neither 0 coins nor the later 100 may lock its cell,
  // since only a video pays for it.
  user()->UpdateMoney(0);
  Build(true);
  Open(1);
  OptionItem* cell = Cell(2);
  EXPECT_TRUE(Shown(cell->_optionByAds));
  EXPECT_FALSE(Shown(cell->_optionByMoney));
  ASSERT_TRUE(cell->_btnSelected->interactable);
  MoneyManager::Instance()->UpdateMoney(100);
  EXPECT_TRUE(cell->_btnSelected->interactable) << "a money change leaves a video option usable";
  selected.clear();
  cell->_btnSelected->onClick.Invoke();  // a locked cell runs the purchase path
  EXPECT_TRUE(decor()->HasUnlockedItem(1, 2));
  EXPECT_EQ(decor()->GetSelectedItem(1), 2);
  EXPECT_EQ(panel->_selectedOptionItem.get(), cell);
  EXPECT_EQ(selected, (std::vector<std::pair<int, int>>{{1, 2}}));
  EXPECT_EQ(Mission6(), 1);
  EXPECT_TRUE(cell->_txtStatus->gameObject()->activeSelf());
  EXPECT_FALSE(cell->_btnBuy->gameObject()->activeSelf());
  EXPECT_FALSE(IsOpen(purchase));
}

TEST_F(DecorHome, VideoNotReadyUnlocksNothing) {
  Build(false);
  Open(1);
  selected.clear();
  Cell(2)->_btnBuy->onClick.Invoke();
  // Leaves two seconds for a reward that might arrive late before checking that nothing was
  // unlocked, saved or counted.
  run->Step(2);
  EXPECT_FALSE(decor()->HasUnlockedItem(1, 2));
  EXPECT_EQ(decor()->GetSelectedItem(1), 0);
  EXPECT_TRUE(selected.empty());
  EXPECT_EQ(Mission6(), 0);
}

TEST_F(DecorHome, BuyingForCoinsTakesThePriceOwnsAndSelects) {
  Build(true);
  int categoryRefreshes = 0;
  // Counts how often the strip asks for the category badges to be refreshed; one purchase must ask
  // exactly once.
  panel->OnCategoriesChanged = [&] { ++categoryRefreshes; };
  Open(0);
  selected.clear();
  Cell(1)->_btnBuy->onClick.Invoke();
  ASSERT_TRUE(IsOpen(purchase));
  EXPECT_EQ(purchase->_value, 300);
  EXPECT_EQ(purchase->_coinText->text, "300");
  // The coin counter is moved under the popup while it is open and goes back to the home when it
  // hides, whether the player buys or closes.
  EXPECT_EQ(money->transform()->parent(), purchase->transform());
  EXPECT_EQ(user()->GetMoney(), 1000) << "nothing is taken before the confirmation";

  purchase->_purchaseButton->onClick.Invoke();
  EXPECT_FALSE(IsOpen(purchase));
  EXPECT_EQ(user()->GetMoney(), 700);
  EXPECT_TRUE(decor()->HasUnlockedItem(0, 1));
  EXPECT_EQ(decor()->GetSelectedItem(0), 1);
  EXPECT_EQ(panel->_selectedOptionItem.get(), Cell(1));
  EXPECT_EQ(selected, (std::vector<std::pair<int, int>>{{0, 1}}));
  EXPECT_EQ(Mission6(), 1);
  EXPECT_EQ(categoryRefreshes, 1);
  EXPECT_EQ(money->transform()->parent(), home);
  EXPECT_EQ(purchase->_onBuyItemAction, nullptr) << "the callback is dropped on hide";
}

// Saved as files, as the game ships: each record is its own write.
struct DecorHomeFiles : DecorHome {
  ESaveType Mode() const override { return ESaveType::File; }
};

TEST_F(DecorHomeFiles, KillBetweenThePurchaseWritesNeverSpendsCoinsOnNothing) {
  Build(true);
  Open(0);
  Cell(1)->_btnBuy->onClick.Invoke();
  // The run dies after its first record write: every later one fails.
  int writes = 0;
  // The hook returns 0 to let an operation through and an error code to fail it. Only writes
  // directly inside the Save folder are counted: the first gets 1 and passes, the second gets 2
  // and fails with EIO, as do all after it.
  Files::SetFaultHook([&writes](Files::Op op, const std::filesystem::path& p) {
    if (op != Files::Op::Write || p.parent_path().filename() != "Save") return 0;
    return ++writes >= 2 ? EIO : 0;
  });
  purchase->_purchaseButton->onClick.Invoke();
  // Removed before the assertion below: a failed ASSERT leaves the test at once, and the hook
  // would keep a reference to the local counter.
  Files::SetFaultHook(nullptr);
  ASSERT_GE(writes, 2) << "the purchase writes two records";

  // The old run is destroyed before a new one opens the same directory, so the values checked next
  // come from disk and not from memory. The save type belongs to the new manager and has to be set
  // again before the first read.
  run.reset();
  run = std::make_unique<DecorRun>(tmp.path, kDecor);
  run->dm->SaveType = ESaveType::File;
  EXPECT_TRUE(decor()->HasUnlockedItem(0, 1)) << "the item was saved first";
  EXPECT_EQ(user()->GetMoney(), 1000) << "its coins were not taken on disk";
}

TEST_F(DecorHome, AnItemOwnedByTheTimeOfConfirmingIsNotPaidAgain) {
  Build(true);
  Open(0);
  Cell(1)->_btnBuy->onClick.Invoke();
  // Ownership changes while the popup is already open, so confirming has to look at it again. The
  // item is still selected, but its 300 coins stay with the player.
  decor()->UnlockItem(0, 1);  // a reward granted it meanwhile
  purchase->_purchaseButton->onClick.Invoke();
  EXPECT_EQ(user()->GetMoney(), 1000);
  EXPECT_EQ(decor()->GetSelectedItem(0), 1);
}

TEST_F(DecorHome, DayOptionsAreSoldForCoinsToo) {
  Build(true);
  Open(1);
  Cell(3)->_btnBuy->onClick.Invoke();
  ASSERT_TRUE(IsOpen(purchase));
  // A day option goes through the same popup as a coin option and uses its own price: 1000 less
  // 200 leaves 800.
  EXPECT_EQ(purchase->_value, 200);
  purchase->_purchaseButton->onClick.Invoke();
  EXPECT_EQ(user()->GetMoney(), 800);
  EXPECT_TRUE(decor()->HasUnlockedItem(1, 3));
  EXPECT_EQ(decor()->GetSelectedItem(1), 3);
}

TEST_F(DecorHome, ClosingThePurchasePopupBuysNothing) {
  Build(true);
  Open(0);
  Cell(1)->_btnBuy->onClick.Invoke();
  purchase->_closeButton->onClick.Invoke();
  run->Step(1);
  EXPECT_FALSE(IsOpen(purchase));
  EXPECT_EQ(user()->GetMoney(), 1000);
  EXPECT_FALSE(decor()->HasUnlockedItem(0, 1));
  EXPECT_EQ(decor()->GetSelectedItem(0), 2);
  EXPECT_EQ(money->transform()->parent(), home);
  EXPECT_EQ(Mission6(), 0);
}

TEST_F(DecorHome, ReselectingTheSelectedOptionSavesAndProgressesAgain) {
  Build(true);
  Open(0);
  selected.clear();
  // The cell is already selected from opening. A tap on it is not skipped as a repeat: both taps
  // are saved, announced and counted for the mission.
  Cell(2)->_btnSelected->onClick.Invoke();
  Cell(2)->_btnSelected->onClick.Invoke();
  EXPECT_EQ(selected, (std::vector<std::pair<int, int>>{{0, 2}, {0, 2}}));
  EXPECT_EQ(Mission6(), 2);
  Cell(0)->_btnSelected->onClick.Invoke();
  EXPECT_EQ(decor()->GetSelectedItem(0), 0);
  EXPECT_EQ(Cell(2)->_txtStatus->text, "Owned");
  EXPECT_EQ(Mission6(), 3);
}

// ---- the controller ----

struct DecorWorld : DecorHome {
  DecorController* controller = nullptr;
  CharacterChanger* character = nullptr;
  BackgroundChanger* background = nullptr;

  // One visit of the home: the changers and the controller as scene data.
  void Visit() {
    Engine& engine = run->engine;
    // The changers and the controller are made in one build, so every changer exists by the time
    // the controller starts and collects them.
    engine.BeginBuild(nullptr);
    character = GameObject::Create("Character")->AddComponent<CharacterChanger>();
    GameObject* bg = GameObject::Create("Background");
    background = bg->AddComponent<BackgroundChanger>();
    background->_spriteRenderer = bg->AddComponent<SpriteRenderer>();
    controller = GameObject::Create("Decor")->AddComponent<DecorController>();
    engine.EndBuild();
    run->Step(1.0 / 60);
  }
  std::string BackgroundSprite() {
    // Without a sprite the result is an empty name, so a comparison fails cleanly instead of
    // following a null pointer.
    const Sprite* s = background->_spriteRenderer->sprite();
    return s ? s->name : "";
  }
};

TEST_F(DecorWorld, StartAppliesTheSavedChoicesAndShowsTheCharacter) {
  Build(true);
  // Saved after Build and before Visit, with no announcement to the controller, so the background
  // can only come from the choices read at start.
  decor()->SetSelectedItem(1, 2);
  Ref<GameObject> built = session->MainCharacter();
  Visit();
  EXPECT_EQ(BackgroundSprite(), "bg2");
  EXPECT_EQ(character->_currentId, 2);
  EXPECT_EQ(profile->User.AvatarId, 2);
  EXPECT_FALSE(built) << "saved character 2 differs from the remembered 0: rebuilt";
  ASSERT_NE(session->MainCharacter(), nullptr);
  EXPECT_TRUE(session->MainCharacter()->activeSelf());
  // The catalogue has three categories, but the scene holds changers for two of them.
  EXPECT_EQ(controller->_itemChangers.size(), 2u);

  // The panel's announcements reach the world.
  OptionPanel::OnOptionSelected.Emit(1, 0);
  EXPECT_EQ(BackgroundSprite(), "bg0");
}

TEST_F(DecorWorld, CharacterIsRebuiltOnlyForANewIdButTheAvatarAlwaysChanges) {
  decor()->SetSelectedItem(0, 0);
  Build(true);
  Visit();
  Ref<GameObject> first = session->MainCharacter();
  run->Step(1.0 / 60);
  ASSERT_TRUE(first) << "saved character 0 equals the remembered one: kept";

  decor()->SetSelectedItem(0, 2);
  controller->OnOptionSelected(0, 2);
  // The frame lets the replaced character's destruction finish; a Ref turns false once its object
  // is gone.
  run->Step(1.0 / 60);
  EXPECT_FALSE(first);
  Ref<GameObject> second = session->MainCharacter();
  EXPECT_EQ(profile->User.AvatarId, 2);

  int avatarEvents = 0;
  profile->OnAvatarChanged.Connect([&](const Sprite*) { ++avatarEvents; });
  // Repeats the ID already shown. The character object must survive, while the avatar is still set
  // again and raises one event.
  controller->OnOptionSelected(0, 2);
  run->Step(1.0 / 60);
  EXPECT_TRUE(second) << "the same character is not rebuilt";
  EXPECT_EQ(avatarEvents, 1);
  EXPECT_EQ(profile->User.AvatarId, 2);
}

TEST_F(DecorWorld, CategoryWithoutAChangerChangesNothingButIsSaved) {
  Build(true);
  Visit();
  const std::string bg = BackgroundSprite();
  Open(2);
  Cell(1)->_btnSelected->onClick.Invoke();  // owned free option
  // Saving does not depend on a changer: the choice is stored although nothing in the scene can
  // show it.
  EXPECT_EQ(decor()->GetSelectedItem(2), 1);
  EXPECT_EQ(BackgroundSprite(), bg);
  EXPECT_EQ(character->_currentId, 2);
}

TEST_F(DecorWorld, EachVisitRegistersItsOwnController) {
  Build(true);
  Visit();
  Ref<DecorController> first = controller;
  EXPECT_EQ(ServiceLocator::Global()->Get<DecorController>(), first.get());
  // Leaving the home takes its objects along.
  for (Component* c : std::initializer_list<Component*>{controller, character, background})
    GameObject::Destroy(c->gameObject());
  // One frame completes the destruction. The assertion after it makes sure the second visit starts
  // with no earlier controller alive.
  run->Step(1.0 / 60);
  ASSERT_FALSE(first);
  Visit();
  EXPECT_EQ(ServiceLocator::Global()->Get<DecorController>(), controller);
  // The new visit's controller hears the panel and drives the new scene's changers.
  OptionPanel::OnOptionSelected.Emit(1, 1);
  EXPECT_EQ(BackgroundSprite(), "bg1");
}

TEST_F(DecorWorld, CanAnyBuyOptionWantsAnAffordableLockedCoinOption) {
  Build(true);
  Visit();
  struct Case {
    int coins;
    int category;
    bool expected;
  };
  // The prices behind the cases are 300 for the one coin option of category 0 and 500 for that of
  // category 1; category 2 sells nothing. 299 and 499 fall one coin short, and 300 is just enough.
  // With 499 coins the day option at 200 would be affordable, so the false there shows that day
  // options do not count.
  for (Case c : {Case{1000, 0, true}, Case{299, 0, false}, Case{300, 0, true}, Case{1000, 1, true},
                 Case{499, 1, false}, Case{1000, 2, false}}) {
    user()->UpdateMoney(c.coins);
    EXPECT_EQ(controller->CanAnyBuyOption(c.category), c.expected)
        << c.coins << " coins, category " << c.category;
  }
  decor()->UnlockItem(0, 1);
  user()->UpdateMoney(1000);
  EXPECT_FALSE(controller->CanAnyBuyOption(0)) << "owned";
  // A video option never counts, however rich the player.
  EXPECT_TRUE(controller->CanAnyBuyOption(1));
  decor()->UnlockItem(1, 1);
  // With 1000 coins the day option at 200 and the video option priced 800 are both within reach,
  // yet neither makes the answer true.
  EXPECT_FALSE(controller->CanAnyBuyOption(1));
}

TEST_F(DecorWorld, PanelOpensOnTheFirstTabAndBadgesFollowTheBalance) {
  Build(true);
  Visit();
  DecorPanel* sheet = DecorPanel::Build(home);
  run->Step(1.0 / 60);
  sheet->OnInit();
  // OnInit keeps the position the sheet was built at as the shown one and then moves it 1000 units
  // down, fully transparent.
  const float shownY = sheet->_initialPosition.y;
  EXPECT_FLOAT_EQ(sheet->_hideYPosition, shownY - (800 + 200));
  EXPECT_FLOAT_EQ(sheet->_panel->anchoredPosition().y, sheet->_hideYPosition);
  EXPECT_EQ(sheet->_canvasGroup->alpha, 0);
  float shownFor = 0;
  sheet->OnShowPanel.Connect([&](float d) { shownFor = d; });

  sheet->OnShow();
  // The signal carries the length of the slide, so listeners can move along with it. The 0.4 s
  // stepped next is enough for 0.36 s to finish.
  EXPECT_FLOAT_EQ(shownFor, 0.36f);
  run->Step(0.4);
  EXPECT_FLOAT_EQ(sheet->_panel->anchoredPosition().y, shownY);
  CategoryPanel* tabs = sheet->categoryPanel();
  ASSERT_EQ(tabs->_categoryItems.size(), 3u);
  EXPECT_EQ(tabs->_selectedCategoryItem.get(), tabs->_categoryItems[0].get());
  OptionPanel* options = sheet->optionPanel();
  ASSERT_EQ(options->_optionItems.size(), 3u);
  EXPECT_EQ(options->_selectedOptionItem.get(), options->_optionItems[2].get());

  // Lists the three tab badges in order and then the sheet's own, which is lit here whenever one
  // of the tabs is.
  auto badges = [&] {
    std::vector<bool> out;
    for (auto& t : tabs->_categoryItems) out.push_back(t->_iconNoti->activeSelf());
    out.push_back(sheet->_iconNoti->activeSelf());
    return out;
  };
  EXPECT_EQ(badges(), (std::vector<bool>{true, true, false, true}));
  user()->UpdateMoney(299);
  // The balance was changed on the record itself, so the tabs are refreshed by hand. 299 is below
  // both 300 and 500, which clears every badge.
  tabs->Refresh();
  EXPECT_EQ(badges(), (std::vector<bool>{false, false, false, false})) << "too expensive";
  user()->UpdateMoney(1000);
  // Buying the character tab's only coin option clears its badge at once.
  options->_optionItems[1]->_btnBuy->onClick.Invoke();
  purchase->_purchaseButton->onClick.Invoke();
  // The purchase leaves 700 coins. The first tab has nothing left to buy, while the second still
  // offers its option at 500, so the sheet's badge stays on.
  EXPECT_EQ(badges(), (std::vector<bool>{false, true, false, true}));

  // The second tab rebuilds the strip for its category.
  tabs->_categoryItems[1]->_button->onClick.Invoke();
  EXPECT_EQ(options->_selectedCategoryIndex, 1);
  EXPECT_EQ(options->_selectedOptionItem.get(), options->_optionItems[0].get());

  sheet->_btnClose->onClick.Invoke();
  // Closing starts the slide and leaves the opacity alone; it drops to 0 only after the sheet has
  // reached its hidden position.
  EXPECT_EQ(sheet->_canvasGroup->alpha, 1) << "fades out when the slide ends";
  run->Step(0.4);
  EXPECT_FLOAT_EQ(sheet->_panel->anchoredPosition().y, sheet->_hideYPosition);
  EXPECT_EQ(sheet->_canvasGroup->alpha, 0);
}

TEST(DecorOutfit, NewSkinKeepsTheCurrentSkinFolder) {
  TempDir tmp{"outfit"};
  ScopedLogCapture log;
  DecorRun run(tmp.path, R"({"CategoryAssets":[{"Name":"CharacterChanger","OptionDatas":[{}]},
    {"Name":"OutfitChanger","OptionDatas":[{"SkinName":"red"}]}]})");
  SkeletonLibrary::Instance().LoadJson(
      "dresser", R"({"name":"dresser","skins":["girl/default","girl/red","plain","/red"]})",
      "test");
  auto* skeleton = GameObject::Create("Character")->AddComponent<SkeletonAnimation>();
  skeleton->skeletonDataName = "dresser";
  auto* outfit = skeleton->gameObject()->AddComponent<OutfitChanger>();
  outfit->_skeletonAnimation = skeleton;
  for (auto [from, to] : std::vector<std::pair<std::string, std::string>>{
           {"girl/default", "girl/red"}, {"plain", "/red"}}) {
    ASSERT_TRUE(skeleton->SetSkin(from));
    // The new name is the part of the current skin before the slash, then a slash and the option's
    // skin name: girl/default becomes girl/red. A current skin without a folder gives an empty
    // first part, hence /red in the skin list.
    outfit->ChangeItem(1, 0);
    EXPECT_EQ(skeleton->skinName(), to) << from;
  }
}

TEST(DecorFullWidth, WidensToTheViewButNeverNarrows) {
  TempDir tmp{"fullwidth"};
  ScopedLogCapture log;
  DecorRun run(tmp.path, R"({"CategoryAssets":[]})");
  run.engine.CreateGameObject("Camera")->AddComponent<Camera>();  // view 10.8 units wide
  struct Case {
    float spritePixels;
    float expectedScaleX;
  };
  // The view is 10.8 units wide. A sprite of 540 pixels gets scale 2, so 100 pixels make one unit;
  // 1080 pixels fit exactly, and 1200 would need 0.9 but stay at 1. Only the x scale may change.
  for (Case c : {Case{540, 2}, Case{1200, 1}, Case{1080, 1}}) {
    Sprite sprite;
    sprite.size = {c.spritePixels, 100};
    GameObject* go = run.engine.CreateGameObject("Backdrop");
    go->transform()->set_localScale({1, 3, 5});
    go->AddComponent<SpriteRenderer>()->set_sprite(&sprite);
    go->AddComponent<FullWidthSprite>();
    run.Step(1.0 / 60);
    EXPECT_NEAR(go->transform()->localScale().x, c.expectedScaleX, 1e-4) << c.spritePixels;
    EXPECT_EQ(go->transform()->localScale().y, 3);
    // The renderer was given a pointer to the local sprite, so the object is destroyed and a frame
    // stepped before the sprite leaves scope.
    GameObject::Destroy(go);
    run.Step(1.0 / 60);
  }
}

TEST(DecorPetName, IdsBeyondTheNamedPetsGiveTheLast) {
  // IDs 0 to 4 give themselves; an ID outside that range on either side, such as 7 or -1, gives 4.
  for (auto [id, name] : std::vector<std::pair<int, int>>{{0, 0}, {3, 3}, {4, 4}, {7, 4}, {-1, 4}})
    EXPECT_EQ(Decor::PetChanger::GetPetName(id), name) << id;
}

}  // namespace
