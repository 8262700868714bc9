/*
 * Drives the item strip and the buy popup as a player would and checks the results: lock badges,
 * payments, video rewards, paging, shuffling and hiding. ItemPanelTest builds a strip inside a
 * CookingRun, fills it through CreateItemUIList() and fires the cells' buttons; a press that
 * succeeds ends in the overrides of TestPanel, which note it. The profile level and the random
 * seed must be set before the fill that uses them, and the coins before the press. BuyPopupTest
 * puts a confirm popup beside such a strip, and the last test checks screen scaling on its own.
 */
#include <gtest/gtest.h>

#include <set>

#include "tests/game/cooking/cooking_run.h"

#include "engine/input/input.h"
#include "game/cooking/common/auto_responsive.h"
#include "game/cooking/common/item_strip_build.h"
#include "game/cooking/common/popup_buy_confirm.h"

using namespace eng;
using namespace BubbleTeaGame;
using Games::Common::BaseItemData;
using Games::Common::EUnlockType;

namespace {

// A game's strip as the games write one: the record is a set of ids, every pick is kept.
class TestPanel : public BaseItemPanel {
  ENG_COMPONENT(TestPanel, "Tests.TestPanel")
 public:
  std::set<int> record;
  // `picks` grows with every selection that goes through, free or paid; `recorded` grows only when
  // a lock was opened by paying or by watching a video.
  std::vector<int> picks, recorded;
  void SetupItemUI(const BaseItemData& item, ItemUI* cell) override {
    // The last argument says whether the player already owns the item, which turns a coin item
    // into a free one.
    SetupCell(item, cell, record.count(item.ID) > 0);
  }
  void SelectedItemUI(ItemUI* cell) override {
    BaseItemPanel::SelectedItemUI(cell);
    picks.push_back(cell->GetItemID());
  }
  // Notes the id without adding it to `record`, so a later fill shows the item locked again.
  void RecordUnlock(ItemUI* cell) override { recorded.push_back(cell->GetItemID()); }
};

// The order of the fields matters to the tables below: {Level, 0, 0, 5} asks for level 5, {Day, 0,
// 3} for three days. An empty {} is a free item.
struct Item {
  EUnlockType unlock = EUnlockType::Unlocked;
  int money = 0, days = 0, level = 0;
};

// The ids are 0, 10, 20 and so on in data order, so a test that mixes up an id and a position
// fails.
std::vector<std::shared_ptr<BaseItemData>> Catalogue(std::vector<Item> items) {
  std::vector<std::shared_ptr<BaseItemData>> out;
  for (size_t i = 0; i < items.size(); ++i) {
    auto d = std::make_shared<BaseItemData>();
    d->ID = static_cast<int>(i) * 10;  // ids differ from positions
    d->UnlockType = items[i].unlock;
    d->MoneyCost = items[i].money;
    d->DayCost = items[i].days;
    d->LevelCost = items[i].level;
    out.push_back(d);
  }
  return out;
}

std::vector<std::shared_ptr<BaseItemData>> FreeItems(int n) {
  return Catalogue(std::vector<Item>(static_cast<size_t>(n)));
}

struct ItemPanelTest : ::testing::Test {
  CookingRun run;
  // Declared here so that it already listens while SetUp() builds the strip, and catches
  // complaints about wiring.
  ScopedLogCapture log;
  TestPanel* panel = nullptr;

  void SetUp() override {
    run.Open([this](Transform* canvas) {
      // The strip takes its cells from this pool, so the pool is made ready before anything is
      // filled.
      EnsureCellPool(PoolType::BubbleTeaItemUI);
      panel = BuildItemStrip<TestPanel>(canvas);
    });
    panel->OnInit(nullptr, "test");
    panel->OnShow();
    // Long enough for the slide in to finish; tests start with a strip at rest.
    run.Step(0.6);
  }
  void Fill(const std::vector<std::shared_ptr<BaseItemData>>& items) {
    panel->CreateItemUIList(items);
    run.Step(1.0 / 60);
  }
  ItemUI* Cell(int i) { return panel->itemList.at(static_cast<size_t>(i)).get(); }
  // The way to find an item after a fill, since the shuffle may have moved it. An unknown id gives
  // -1, which at() then turns into an exception.
  ItemUI* CellWithId(int id) { return Cell(panel->GetItemIndexByID(id)); }
  // Fires the button's event directly, with no pointer input involved.
  void Press(ItemUI* cell) { cell->_button->onClick.Invoke(); }
  bool RightShown() { return panel->_arrowButtons->_btnRight->gameObject()->activeSelf(); }
  bool LeftShown() { return panel->_arrowButtons->_btnLeft->gameObject()->activeSelf(); }
  // A missing object counts as not shown. Only the object's own switch is read, not those of its
  // parents.
  static bool Shown(const Ref<GameObject>& go) { return go && go->activeSelf(); }
};

TEST_F(ItemPanelTest, BuiltStripIsWiredAndStartsAtItsHiddenPlace) {
  EXPECT_FALSE(log.Contains("not wired"));
  // SetUp() has already shown the strip, yet the hidden place is still remembered as its initial
  // position.
  EXPECT_FLOAT_EQ(panel->InitialPosition().x, Games::GameConfig::PanelHidePosX);
  EXPECT_FLOAT_EQ(panel->_itemPanelRect->anchoredPosition().x, 0);  // shown
  EXPECT_FLOAT_EQ(panel->_canvasGroup->alpha, 1);
}

// Each lock as a game's record and the player's progress resolve it: (kind, costs, level and days
// played) -> shown lock, badge and whether the cell takes presses.
TEST_F(ItemPanelTest, LockResolutionTable) {
  struct Case {
    const char* why;
    Item item;
    int profileLevel;
    bool inRecord;
    EUnlockType shown;
    bool pressable;
  };
  // The level limit is inclusive: an item for level 5 is locked at level 4 and free at level 5. A
  // day item is locked while days are missing, so one that asks for 0 days is free at once.
  const Case cases[] = {
      {"free", {}, 1, false, EUnlockType::Unlocked, true},
      {"coin item", {EUnlockType::Coin, 250}, 1, false, EUnlockType::Coin, true},
      {"ad item", {EUnlockType::Ads}, 1, false, EUnlockType::Ads, true},
      {"coin item already bought", {EUnlockType::Coin, 250}, 1, true, EUnlockType::Unlocked, true},
      {"level not reached", {EUnlockType::Level, 0, 0, 5}, 4, false, EUnlockType::Level, false},
      {"level reached", {EUnlockType::Level, 0, 0, 5}, 5, false, EUnlockType::Unlocked, true},
      {"days still missing", {EUnlockType::Day, 0, 3}, 1, false, EUnlockType::Day, false},
      {"no day missing", {EUnlockType::Day, 0, 0}, 1, false, EUnlockType::Unlocked, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Set before Fill(), because the lock is resolved while the cell is set up.
    run.profile->User.Level = c.profileLevel;
    panel->record.clear();
    // The only item of each case has id 0.
    if (c.inRecord) panel->record.insert(0);
    Fill(Catalogue({c.item}));
    ItemUI* cell = Cell(0);
    EXPECT_EQ(cell->UnlockType(), c.shown);
    EXPECT_EQ(Shown(cell->_unlockTypeParent), c.shown != EUnlockType::Unlocked);
    EXPECT_EQ(Shown(cell->_coinIcon), c.shown == EUnlockType::Coin);
    EXPECT_EQ(Shown(cell->_adsIcon), c.shown == EUnlockType::Ads);
    EXPECT_EQ(Shown(cell->_dayIcon), c.shown == EUnlockType::Day);
    EXPECT_EQ(Shown(cell->_levelIcon), c.shown == EUnlockType::Level);
    // Coin and ad cells must take presses, since the press is what opens them; level and day cells
    // wait for progress instead.
    EXPECT_EQ(cell->_button->interactable, c.pressable);
  }
}

TEST_F(ItemPanelTest, BadgesShowThePriceTheMissingDaysAndTheLevel) {
  Fill(Catalogue(
      {{EUnlockType::Coin, 1250}, {EUnlockType::Day, 0, 4}, {EUnlockType::Level, 0, 0, 7}}));
  EXPECT_EQ(CellWithId(0)->_txtCoinCost->text, "1250");
  // A fresh player has played 0 days: all 4 are missing.
  EXPECT_EQ(CellWithId(10)->_txtDayCost->text, "Day 4");
  EXPECT_EQ(CellWithId(20)->_txtLevelCost->text, "Lv. 7");
}

// Pressing each kind of cell, with the coins the player has and whether a video is ready.
TEST_F(ItemPanelTest, UnlockTable) {
  struct Case {
    const char* why;
    Item item;
    int coins;
    bool videoReady;
    bool picked;
    bool recorded;
    int coinsAfter;
    bool notEnoughShown;
  };
  // The price may use up the last coin: 300 of 300 leaves 0 and picks, while 299 picks nothing and
  // brings up the popup. A missing video changes neither coins nor record.
  const Case cases[] = {
      {"free item", {}, 100, true, true, false, 100, false},
      {"coin item, enough", {EUnlockType::Coin, 300}, 500, true, true, true, 200, false},
      {"coin item, exactly enough", {EUnlockType::Coin, 300}, 300, true, true, true, 0, false},
      {"coin item, short", {EUnlockType::Coin, 300}, 299, true, false, false, 299, true},
      {"ad item, video watched", {EUnlockType::Ads}, 50, true, true, true, 50, false},
      {"ad item, no video", {EUnlockType::Ads}, 50, false, false, false, 50, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Closes the popup that the case before may have left open, or the check below would see the
    // old one.
    run.ui->HidePopup<NotEnoughMoneyPopup>();
    // The coins are held by the user record and by the counter's _money; both are set so that they
    // agree before the press.
    run.user()->UpdateMoney(c.coins);
    run.money->_money = c.coins;
    // When false, the request is counted but dropped, so Grant() has nothing to run.
    run.rewarded.ready = c.videoReady;
    panel->picks.clear();
    panel->recorded.clear();
    Fill(Catalogue({c.item}));
    Press(Cell(0));
    // Finishes the video of an ad item. For the other kinds nothing is pending and the call does
    // nothing.
    run.rewarded.Grant();
    EXPECT_EQ(panel->picks.size(), c.picked ? 1u : 0u);
    EXPECT_EQ(panel->recorded.size(), c.recorded ? 1u : 0u);
    EXPECT_EQ(run.user()->GetMoney(), c.coinsAfter);
    EXPECT_EQ(CookingRun::IsOpen(run.notEnough), c.notEnoughShown);
    // The press marks the cell even when the purchase fails.
    EXPECT_TRUE(Shown(Cell(0)->_selected));
    if (c.picked) {
      // The cell itself turns free after the purchase, without a new fill.
      EXPECT_EQ(Cell(0)->UnlockType(), EUnlockType::Unlocked);
    }
  }
}

TEST_F(ItemPanelTest, ABoughtCellIsFreeOnItsSecondPress) {
  run.user()->UpdateMoney(1000);
  run.money->_money = 1000;
  Fill(Catalogue({{EUnlockType::Coin, 300}}));
  Press(Cell(0));
  Press(Cell(0));
  // Two picks but one payment: 1000 - 300 = 700.
  EXPECT_EQ(run.user()->GetMoney(), 700);
  EXPECT_EQ(panel->picks.size(), 2u);
}

// The price is the number the strip was filled with, whatever its label shows.
TEST_F(ItemPanelTest, PriceIsKeptAsANumberNotReadBackFromTheLabel) {
  run.user()->UpdateMoney(5000);
  run.money->_money = 5000;
  Fill(Catalogue({{EUnlockType::Coin, 1500}}));
  // A text that no longer reads as a plain number; the payment must still be 1500, leaving 3500 of
  // 5000.
  Cell(0)->_txtCoinCost->text = "1,500 coins";
  EXPECT_EQ(Cell(0)->GetMoneyCost(), 1500);
  Press(Cell(0));
  EXPECT_EQ(run.user()->GetMoney(), 3500);
}

TEST_F(ItemPanelTest, PagingMovesByWholePagesUpToTheLastFullOne) {
  struct Case {
    int cells;
    int afterRight;
  };
  // Four cells make a page and the last start is the cell count minus 4. With 8 cells a step right
  // lands on 4, with 6 it stops at 2, and with 11 it lands on 4 with more cells still to come.
  for (const Case& c : {Case{8, 4}, Case{6, 2}, Case{11, 4}}) {
    SCOPED_TRACE(c.cells);
    Fill(FreeItems(c.cells));
    EXPECT_FALSE(LeftShown());
    EXPECT_TRUE(RightShown());
    panel->_arrowButtons->_btnRight->onClick.Invoke();
    // Blocked during the move, so that a second press cannot start another one.
    EXPECT_FALSE(panel->_arrowButtons->_btnRight->interactable);  // until the page has moved
    run.Step(2);
    EXPECT_EQ(panel->_scrollTarget->TargetIndex(), c.afterRight);
    // The content moves left, hence the minus: one unit for each cell passed, but no further than
    // the content's width beyond the view, so the strip never shows empty space at its right end.
    EXPECT_FLOAT_EQ(panel->_contentParent->anchoredPosition().x,
                    -std::min(panel->_scrollTarget->unit * static_cast<float>(c.afterRight),
                              panel->_contentParent->rect().width -
                                  panel->_scrollTarget->scrollRect->viewRect()->rect().width));
    EXPECT_TRUE(LeftShown());
    // Hidden at the last start: 4 < 8 - 4 and 2 < 6 - 4 are false, while 4 < 11 - 4 is true.
    EXPECT_EQ(RightShown(), c.afterRight < c.cells - 4);
    EXPECT_TRUE(panel->_arrowButtons->_btnLeft->interactable);
    panel->_arrowButtons->_btnLeft->onClick.Invoke();
    run.Step(2);
    EXPECT_EQ(panel->_scrollTarget->TargetIndex(), 0);
    EXPECT_FLOAT_EQ(panel->_contentParent->anchoredPosition().x, 0);
  }
}

TEST_F(ItemPanelTest, AStripOfOnePageShowsNoArrowsAndRefillingScrollsBack) {
  Fill(FreeItems(9));
  panel->NextItem();
  run.Step(2);
  ASSERT_EQ(panel->_scrollTarget->TargetIndex(), 4);
  // Four cells need no arrows, so a strip left scrolled here could not be scrolled back by the
  // player; the fill has to do it.
  Fill(FreeItems(4));
  EXPECT_EQ(panel->_scrollTarget->TargetIndex(), 0);
  EXPECT_FLOAT_EQ(panel->_contentParent->anchoredPosition().x, 0);
  EXPECT_FALSE(LeftShown());
  EXPECT_FALSE(RightShown());
}

TEST_F(ItemPanelTest, APageRequestWhileAPageMovesIsIgnored) {
  Fill(FreeItems(12));
  panel->NextItem();
  panel->NextItem();
  run.Step(3);
  // Twelve cells leave room for a second page at 8, so stopping at 4 shows that the second request
  // was dropped and not queued.
  EXPECT_EQ(panel->_scrollTarget->TargetIndex(), 4);
}

TEST_F(ItemPanelTest, RefillingReusesCellsAndReturnsTheSurplusToThePool) {
  Fill(FreeItems(6));
  std::set<ItemUI*> first;
  for (auto& c : panel->itemList) first.insert(c.get());
  Fill(FreeItems(3));
  ASSERT_EQ(panel->itemList.size(), 3u);
  // The pointers are compared, so new cells made in place of the old ones would fail.
  for (auto& c : panel->itemList) EXPECT_TRUE(first.count(c.get()));
  // Six cells were taken and three are still in use, which leaves three idle.
  EXPECT_EQ(
      InstancePool::Instance().CountIdle(PoolManager::Instance()
                                             ->poolAsset.GetPoolElement(PoolType::BubbleTeaItemUI)
                                             ->gameObject()),
      3);
  Fill(FreeItems(6));
  EXPECT_EQ(panel->itemList.size(), 6u);
  // Names follow the position in the strip, even when the cells come back from the pool.
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(Cell(i)->gameObject()->name(), "ItemCell" + std::to_string(i));
}

// The shuffle: with two or more free items a random free one comes first (and the strip order is
// the on-screen order); with fewer, the data order stays.
TEST_F(ItemPanelTest, ShuffleRule) {
  const auto C = EUnlockType::Coin, A = EUnlockType::Ads;
  std::set<int> firsts;
  // The free items have the ids 10, 30 and 50. The seeds are fixed, so the forty results are the
  // same on each run.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    eng::Random::SetSeed(seed);
    Fill(Catalogue({{C}, {}, {A}, {}, {C}, {}}));
    EXPECT_EQ(Cell(0)->UnlockType(), EUnlockType::Unlocked) << seed;
    firsts.insert(panel->GetFirstItemID());
    // The order in itemList and the order of the children must agree, or paging would count other
    // cells than the player sees.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Cell(i)->transform()->GetSiblingIndex(), i);
  }
  EXPECT_EQ(firsts, (std::set<int>{10, 30, 50}));  // every free item comes first sometimes

  for (uint64_t seed = 1; seed <= 10; ++seed) {
    eng::Random::SetSeed(seed);
    // The single free item stays third, behind two locked ones; it is not moved to the front.
    Fill(Catalogue({{C}, {A}, {}, {C}}));  // one free item: data order
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Cell(i)->GetItemID(), i * 10);
  }
  // The same seed gives the same strip.
  eng::Random::SetSeed(3);
  // The seed is set right before each of the two fills, because a fill draws random numbers and
  // moves the sequence on.
  Fill(FreeItems(7));
  std::vector<int> once;
  for (auto& c : panel->itemList) once.push_back(c->GetItemID());
  eng::Random::SetSeed(3);
  Fill(FreeItems(7));
  for (size_t i = 0; i < once.size(); ++i)
    EXPECT_EQ(Cell(static_cast<int>(i))->GetItemID(), once[i]);
}

// One press: once the strip hides (the step ended), a press or a late video reward picks nothing.
TEST_F(ItemPanelTest, NoPickAfterTheStripStartsHiding) {
  Fill(Catalogue({{}, {EUnlockType::Ads}}));
  ItemUI* ad = CellWithId(10);
  // The reward is now pending and is granted only after the strip began to hide.
  Press(ad);  // the video is showing
  panel->OnHide();
  Press(CellWithId(0));
  // The reward arrives late and is lost: even after the strip shows again, picks holds only the
  // new press.
  run.rewarded.Grant();
  EXPECT_TRUE(panel->picks.empty());
  // Lets the strip finish hiding before it is shown again.
  run.Step(0.6);
  panel->OnShow();
  Press(CellWithId(0));
  EXPECT_EQ(panel->picks, (std::vector<int>{0}));
}

TEST_F(ItemPanelTest, ShowingWhileHidingStartsAgainFromTheHiddenPlace) {
  panel->OnHide();
  // Stops partway through the slide out, so that OnShow() has to take over from a running move.
  run.Step(0.25);
  float midway = panel->_itemPanelRect->anchoredPosition().x;
  EXPECT_LT(midway, 0);
  bool shown = false;
  panel->OnShow([&] { shown = true; });
  // The strip jumps to its starting place at once, before any frame has run, instead of turning
  // round where it was.
  EXPECT_FLOAT_EQ(panel->_itemPanelRect->anchoredPosition().x, Games::GameConfig::PanelHidePosX);
  run.Step(0.6);
  EXPECT_TRUE(shown);
  EXPECT_FLOAT_EQ(panel->_itemPanelRect->anchoredPosition().x, 0);
  bool hidden = false;
  panel->OnHide([&] { hidden = true; });
  run.Step(0.6);
  EXPECT_TRUE(hidden);
  // It leaves on the opposite side: in from PanelHidePosX to 0, out from 0 to -PanelHidePosX.
  EXPECT_FLOAT_EQ(panel->_itemPanelRect->anchoredPosition().x, -Games::GameConfig::PanelHidePosX);
  EXPECT_FLOAT_EQ(panel->_canvasGroup->alpha, 0);
}

TEST_F(ItemPanelTest, SelectionMarksFollowTheItemId) {
  Fill(FreeItems(5));
  // The argument is an id; 30 is the fourth item of the data but may stand anywhere after the
  // shuffle.
  panel->SetSelectedItemUI(30);
  for (auto& c : panel->itemList) EXPECT_EQ(Shown(c->_selected), c->GetItemID() == 30);
  panel->UnselectAllItems();
  for (auto& c : panel->itemList) EXPECT_FALSE(Shown(c->_selected));
  EXPECT_EQ(panel->GetItemIndexByID(99), -1);
  panel->SetInteractableItemUI(false);
  for (auto& c : panel->itemList) EXPECT_FALSE(c->_button->interactable);
  // Refreshing sets the buttons by each cell's own lock again, and free cells take presses.
  panel->RefreshItemUI();
  for (auto& c : panel->itemList) EXPECT_TRUE(c->_button->interactable);
}

TEST_F(ItemPanelTest, CoinChangesReapplyInteractabilityButNotDayLocks) {
  Fill(Catalogue({{EUnlockType::Day, 0, 2}, {}}));
  // Asks for all cells to take presses; after this and the coin change the day-locked cell must
  // still refuse them.
  panel->SetInteractableItemUI(true);
  run.money->UpdateMoney(10);
  EXPECT_FALSE(CellWithId(0)->_button->interactable);
  EXPECT_EQ(CellWithId(0)->UnlockType(), EUnlockType::Day);
  EXPECT_TRUE(CellWithId(10)->_button->interactable);
}

// The strip is filled but never shown here, and a purchase through the popup still has to reach
// its cell.
struct BuyPopupTest : ::testing::Test {
  CookingRun run;
  PopupBuyConfirm* popup = nullptr;
  TestPanel* panel = nullptr;
  void SetUp() override {
    run.Open([this](Transform* canvas) {
      EnsureCellPool(PoolType::BubbleTeaItemUI);
      panel = BuildItemStrip<TestPanel>(canvas);
      RectTransform* root = UI::CreateElement("PopupBuyConfirm", canvas);
      // Kept inactive while the components and fields are put in place, so the popup wakes only
      // once its buttons, icon and price are set.
      root->gameObject()->SetActive(false);
      root->gameObject()->AddComponent<CanvasGroup>();
      popup = root->gameObject()->AddComponent<PopupBuyConfirm>();
      auto button = [&](const char* name) {
        RectTransform* b = UI::CreateElement(name, root);
        b->gameObject()->AddComponent<Image>();
        return b->gameObject()->AddComponent<Button>();
      };
      popup->_btnClose = button("Close");
      popup->_btnBuy = button("Buy");
      popup->_imgIcon = UI::CreateElement("Icon", root)->gameObject()->AddComponent<Image>();
      popup->_txtPrice = UI::CreateElement("Price", root)->gameObject()->AddComponent<Text>();
      popup->_panel = root;
      root->gameObject()->SetActive(true);
      // ShowPopup() looks among the manager's popups, so this one has to be registered.
      run.ui->_arrPopups.emplace_back(popup);
    });
    panel->OnInit(nullptr, "test");
    panel->CreateItemUIList(Catalogue({{EUnlockType::Coin, 400}}));
    run.user()->UpdateMoney(1000);
    run.money->_money = 1000;
  }
};

TEST_F(BuyPopupTest, BuyPaysOnceAndPicksTheCellOnce) {
  ItemUI* cell = panel->itemList[0].get();
  // Hands over price and cell before the popup is shown; the null is the icon.
  popup->Setup(nullptr, cell->GetMoneyCost(), cell);
  run.ui->ShowPopup<PopupBuyConfirm>();
  EXPECT_EQ(popup->_txtPrice->text, "400");
  popup->_btnBuy->onClick.Invoke();
  // The popup is still on its way out and its button can fire, but the second press must not pay
  // again: 1000 - 400 = 600.
  popup->_btnBuy->onClick.Invoke();  // while it hides
  run.Step(0.5);
  EXPECT_EQ(run.user()->GetMoney(), 600);
  EXPECT_EQ(panel->picks, (std::vector<int>{0}));
  EXPECT_EQ(run.missions->User.GetProgressOfMission(PopupBuyConfirm::kBuyMissionId), 1);
  EXPECT_FALSE(CookingRun::IsOpen(popup));
}

TEST_F(BuyPopupTest, BuyWithoutACellDoesNothing) {
  // Setup() was not called, so the popup has no cell to buy.
  popup->_btnBuy->onClick.Invoke();
  EXPECT_EQ(run.user()->GetMoney(), 1000);
  EXPECT_TRUE(panel->picks.empty());
}

TEST(AutoResponsiveTest, ScalesDownOnScreensTallerThanSixteenByNine) {
  Engine engine;
  struct Case {
    float w, h, scale;
  };
  // 1080 x 1920 is exactly 16:9 and keeps scale 1. At 2340 high the scale is 1920 / 2340 = 0.8205.
  // The shorter 1620 stays at 1 and is not enlarged.
  for (Case c : {Case{1080, 1920, 1}, Case{1080, 2340, 0.8205f}, Case{1080, 1620, 1}}) {
    SCOPED_TRACE(c.h);
    // The screen size is in place before the object wakes, since the scale is worked out then.
    Input::Get().screenWidth = c.w;
    Input::Get().screenHeight = c.h;
    GameObject* go = GameObject::Create("Root");
    // Inactive until the listener is attached; otherwise the event could be raised with nobody
    // listening and `raised` would stay 0.
    go->SetActive(false);
    int raised = 0;
    auto* r = go->AddComponent<AutoResponsive>();
    r->OnSetupResponsive.AddListener([&] { ++raised; });
    go->SetActive(true);
    EXPECT_NEAR(go->transform()->localScale().x, c.scale, 1e-3);
    EXPECT_NEAR(go->transform()->localScale().y, c.scale, 1e-3);
    EXPECT_EQ(raised, 1);
  }
}

}  // namespace
