/*
 * Fills the option strip with one decor category's cells, lets the player equip owned options and
 * obtain the rest by video or coins, and runs the popup that confirms a coin purchase. Setup must
 * come first: it sets the category index and asset that the ownership checks, taps and Refresh
 * rely on. A tap on an owned cell selects it, while a tap on another goes to the buy path, which
 * ends in UnlockOptionItem after a video reward or a confirmed purchase. Both routes meet in
 * SelectedOptionItem, which saves the choice and announces it. Balance changes reach the cells
 * through Refresh.
 */
#include "game/home/decor/option_panel.h"

#include <string>

#include "engine/localization/localization.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/layout.h"
#include "game/ads/ads_manager.h"
#include "game/ads/mrec_collap/mrec_collap_manager.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration_manager.h"
#include "game/core/config/game_config.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/money/money_manager.h"
#include "game/core/service_locator.h"
#include "game/home/common/coin_popup.h"
#include "game/home/common/not_enough_money_popup.h"
#include "game/home/common/popup_look.h"
#include "game/home/mission/daily_mission_manager.h"
#include "uikit/ui_build.h"

using namespace eng;
using Games::Common::EUnlockType;
using Haptic = Framework::VibrationManager::EHapticType;
namespace ui = GameScenes::ui;

namespace {

// The mission id handed to the daily mission manager when the player equips or obtains an option.
constexpr int kDecorMission = 6;

void ClickFeedback() {
  Framework::AudioHelper::PlaySound(ESound::click);
  Framework::VibrationManager::Instance()->Haptic(Haptic::LightImpact);
}

// Restarts the punch from scale 1. The punch settles back to the scale it started from, so without
// the reset a quick second tap could leave the target slightly enlarged.
void PunchScale(Transform* t) {
  if (!t) return;
  t->set_localScale(Vector3{1, 1, 1});
  Tweens::Kill(t);
  DOPunchScale(t, Vector3{0.1f, 0.1f, 0.1f}, 0.2f, 10, 1);
}

// Called from the tap and unlock paths and not from SelectedOptionItem, so selecting a cell from
// code does not count towards the mission. A missing service is logged and the selection or unlock
// still stands.
void ProgressDecorMission() {
  DailyMission::DailyMissionManager* missions = nullptr;
  if (ServiceLocator::Global()->TryGet(missions))
    missions->ProgressMission(kDecorMission);
  else
    Log::Warning("Decor.OptionPanel: no mission service; decor mission not progressed");
}

// Reads the balance afresh on each call, so an affordability check made after a purchase sees the
// new amount.
int Coins() { return DataManager::Instance()->GetData<DataUser>()->GetMoney(); }

}  // namespace

namespace Decor {

// ---- OptionItem ----

OptionItem* OptionItem::Build(Transform* parent) {
  RectTransform* rt =
      ui::Rect(parent, {.name = "OptionItem", .size = {196, 300}, .sprite = "decor/cell"});
  auto* item = rt->gameObject()->AddComponent<OptionItem>();
  item->_btnSelected = rt->gameObject()->AddComponent<Button>();
  // The visible parts sit on this child so that the click punch scales them alone; the root, which
  // the grid lays out and which carries the cell's button, keeps its size.
  item->_panel = ui::Full(rt, "Panel");
  Transform* body = item->_panel.get();
  item->_icon = ui::AddImage(ui::Rect(body, {.name = "Icon", .pos = {0, 50}, .size = {150, 150}}),
                             "", Color::white(), false);
  // The overlays take no raycasts, so a tap on them still reaches the cell's button.
  item->_selected = ui::Rect(body, {.name = "Selected",
                                    .size = {196, 300},
                                    .sprite = "decor/cell_selected",
                                    .raycast = false})
                        ->gameObject();
  item->_iconNoti = ui::Rect(body, {.name = "Noti",
                                    .pos = {4, 4},
                                    .size = {48, 48},
                                    .anchor = {1, 1},
                                    .sprite = "home/badge",
                                    .raycast = false})
                        ->gameObject();
  item->_txtStatus = ui::Label(body, {.name = "Status", .pos = {0, -92}, .size = {180, 60}},
                               {.fontSize = 32, .bold = true, .bestFit = true});
  // Shares its place with the status label. Setup shows one of the two: the label for an owned
  // option, this button for one still to be obtained.
  item->_btnBuy =
      ui::Button(body, {.name = "Buy", .pos = {0, -92}, .size = {176, 72}, .sprite = "decor/buy"});
  // The money and video faces cover the same area of the button; SetUnlockType keeps one active.
  item->_optionByMoney =
      ui::Rect(item->_btnBuy->transform(), {.name = "ByMoney", .size = {176, 72}})->gameObject();
  ui::Rect(item->_optionByMoney->transform(), {.name = "Coin",
                                               .pos = {-56, 0},
                                               .size = {44, 44},
                                               .sprite = "money/coin",
                                               .raycast = false});
  item->_txtPrice = ui::Label(
      item->_optionByMoney->transform(), {.name = "Price", .pos = {22, 0}, .size = {110, 60}},
      {.fontSize = 34, .color = Color::white(), .bold = true, .bestFit = true});
  item->_optionByAds =
      ui::Rect(item->_btnBuy->transform(), {.name = "ByAds", .size = {176, 72}})->gameObject();
  ui::Rect(item->_optionByAds->transform(), {.name = "Video",
                                             .pos = {-50, 0},
                                             .size = {52, 40},
                                             .sprite = "common/icon_video",
                                             .raycast = false});
  ui::Label(item->_optionByAds->transform(), {.name = "Free", .pos = {24, 0}, .size = {100, 60}},
            {.text = "Free", .fontSize = 32, .color = Color::white(), .bold = true});
  return item;
}

// Cells are reused when the category changes, so the old listeners are removed first; otherwise
// one tap would run the callbacks once for each Setup the cell has been through. Each callback
// receives this cell.
OptionItem* OptionItem::OnInit(Callback onSelected, Callback onBuy) {
  _btnSelected->onClick.RemoveAllListeners();
  _btnBuy->onClick.RemoveAllListeners();
  _btnSelected->onClick.AddListener(this, [this, f = std::move(onSelected)] { f(this); });
  _btnBuy->onClick.AddListener(this, [this, f = std::move(onBuy)] { f(this); });
  return SetSelected(false);
}

// Writes "Owned" for anything unselected, even an option the player does not have. Setup hides the
// label on such cells, so the text shows only once the option is owned.
OptionItem* OptionItem::SetSelected(bool selected) {
  if (_selected) _selected->SetActive(selected);
  SetStatus(KeyText::Localize(selected ? "Equipped" : "Owned"));
  return SetColorStatus(selected ? Color{0, 0, 1, 1} : Color{0, 0, 0, 1});
}

OptionItem* OptionItem::SetPrice(int price) {
  if (_txtPrice) _txtPrice->text = std::to_string(price);
  return this;
}

// Every type other than Ads gets the coin face with its price.
OptionItem* OptionItem::SetUnlockType(EUnlockType type) {
  if (_optionByAds) _optionByAds->SetActive(type == EUnlockType::Ads);
  if (_optionByMoney) _optionByMoney->SetActive(type != EUnlockType::Ads);
  return this;
}

OptionItem* OptionItem::SetIcon(const Sprite* icon) {
  if (_icon) _icon->set_sprite(icon);
  return this;
}

OptionItem* OptionItem::SetID(int id) {
  _id = id;
  return this;
}

OptionItem* OptionItem::SetActiveNotification(bool active) {
  if (_iconNoti) _iconNoti->SetActive(active);
  return this;
}

OptionItem* OptionItem::SetStatus(const std::string& status) {
  if (_txtStatus) _txtStatus->text = status;
  return this;
}

OptionItem* OptionItem::SetColorStatus(Color color) {
  if (_txtStatus) _txtStatus->color = color;
  return this;
}

OptionItem* OptionItem::SetActiveStatus(bool active) {
  if (_txtStatus) _txtStatus->gameObject()->SetActive(active);
  return this;
}

OptionItem* OptionItem::SetActiveBuyButton(bool active) {
  if (_btnBuy) _btnBuy->gameObject()->SetActive(active);
  return this;
}

OptionItem* OptionItem::SetInteractableBtnSelected(bool interactable) {
  if (_btnSelected) _btnSelected->interactable = interactable;
  return this;
}

OptionItem* OptionItem::SetInteractableBtnBuy(bool interactable) {
  if (_btnBuy) _btnBuy->interactable = interactable;
  return this;
}

void OptionItem::StartClickEffect() { PunchScale(_panel.get()); }

// ---- OptionPanel ----

OptionPanel* OptionPanel::Build(Transform* parent) {
  // The width fits one full row: five cells of 196 and four gaps of 12 make 1028 of the 1040.
  RectTransform* rt = ui::Rect(
      parent, {.name = "OptionPanel", .pos = {0, -190}, .size = {1040, 560}, .anchor = {0.5f, 1}});
  auto* panel = rt->gameObject()->AddComponent<OptionPanel>();
  panel->_scrollRect = rt->gameObject()->AddComponent<ScrollRect>();
  RectTransform* content = ui::Full(rt, "Content");
  // The cells of the shown category, five to a row.
  ui::Grid(content, {.cell = {196, 300},
                     .spacing = {12, 16},
                     .columns = 5,
                     .alignment = TextAnchor::UpperCenter});
  panel->_contentParent = content;
  panel->_scrollRect->content = content;
  return panel;
}

void OptionPanel::OnInit() { _dataDecor = DataManager::Instance()->GetData<DataDecor>(); }

// Listens for balance changes only while enabled. A change made while the panel is disabled is not
// applied here; the next Setup recomputes every cell.
void OptionPanel::OnEnable() {
  _moneyChanged = MoneyManager::OnMoneyChanged.Connect(this, [this] { Refresh(); });
}

void OptionPanel::OnDisable() { _moneyChanged.Disconnect(); }

// Looks the cell's ID up under the shown category, so both must be current before the call. Before
// the decor data is fetched, nothing counts as owned.
bool OptionPanel::IsOwned(const OptionItem* item) const {
  return _dataDecor && _dataDecor->HasUnlockedItem(_selectedCategoryIndex, item->GetID());
}

// The bound is inclusive: 500 coins are enough for a price of 500, and 499 are not.
bool OptionPanel::IsAffordable(const OptionData& option) { return Coins() >= option.Price; }

// Gives null when the category has no asset; callers check for it before using the option.
const OptionData* OptionPanel::OptionOf(const OptionItem* item) const {
  return _categoryAsset ? _categoryAsset->GetOptionDataByID(item->GetID()) : nullptr;
}

// Binds the strip to a category and leaves no cell selected; the caller selects one afterwards.
// With no asset for the index, the strip is emptied and the loop below does not run.
OptionPanel* OptionPanel::Setup(int categoryIndex) {
  if (!_dataDecor) OnInit();
  _selectedCategoryIndex = categoryIndex;
  DecorAsset* asset = DataManager::Instance()->GetAsset<DecorAsset>();
  _categoryAsset = asset ? asset->GetCategoryAssetByIndex(categoryIndex) : nullptr;
  _selectedOptionItem = nullptr;
  // Must precede the loop, which pairs cell i with option i and depends on equal counts.
  AdjustOptionItemSize();
  for (size_t i = 0; i < _optionItems.size(); ++i) {
    OptionItem* item = _optionItems[i].get();
    const OptionData& option = _categoryAsset->OptionDatas[i];
    item->OnInit([this](OptionItem* c) { OnOptionItemClicked(c); },
                 [this](OptionItem* c) { OnOptionItemBuyClicked(c); });
    item->SetIcon(option.Icon)->SetID(option.ID)->SetPrice(option.Price);
    item->SetUnlockType(option.UnlockType);
    // Needs the SetID above: a reused cell would otherwise be tested with the ID of its former
    // option.
    const bool owned = IsOwned(item);
    const bool affordable = IsAffordable(option);
    // With 300 coins and an unowned coin option at 500, the cell's own button is disabled but Buy
    // stays enabled, so pressing Buy can open the not-enough-money popup. At 500 coins both work
    // and the badge shows.
    item->SetInteractableBtnSelected(owned || affordable || option.UnlockType == EUnlockType::Ads);
    item->SetActiveStatus(owned)->SetActiveBuyButton(!owned)->SetInteractableBtnBuy(true);
    item->SetActiveNotification(!owned && affordable);
  }
  return this;
}

// The name takes the count before the cell is added, so the first is "OptionItem0".
OptionItem* OptionPanel::CreateOptionItem() {
  OptionItem* item = OptionItem::Build(_contentParent ? _contentParent.get() : transform());
  item->gameObject()->set_name("OptionItem" + std::to_string(_optionItems.size()));
  item->transform()->set_localScale(Vector3{1, 1, 1});
  _optionItems.emplace_back(item);
  return item;
}

// Builds or destroys cells at the end of the list and keeps the rest. Going from 8 cells to 5
// options destroys the last three; going on to 7 builds two.
void OptionPanel::AdjustOptionItemSize() {
  const size_t count = _categoryAsset ? _categoryAsset->OptionDatas.size() : 0;
  while (_optionItems.size() < count) CreateOptionItem();
  while (_optionItems.size() > count) {
    if (OptionItem* last = _optionItems.back().get()) GameObject::Destroy(last->gameObject());
    _optionItems.pop_back();
  }
  if (_scrollRect) _scrollRect->set_horizontalNormalizedPosition(0);
}

// An index outside the list is ignored, such as -1, or 5 with five cells. The comparison is made
// in int so that a negative index is not turned into a huge unsigned one.
void OptionPanel::SelectedOptionItemByIndex(int index) {
  if (index >= 0 && index < static_cast<int>(_optionItems.size()))
    SelectedOptionItem(_optionItems[static_cast<size_t>(index)].get());
}

// The old cell is cleared before the new one is marked, so selecting the same cell again still
// ends with it marked. The choice is saved before the signal, so listeners that read the decor
// data find it there.
void OptionPanel::SelectedOptionItem(OptionItem* item) {
  if (_selectedOptionItem) _selectedOptionItem->SetSelected(false);
  _selectedOptionItem = item;
  item->SetSelected(true);
  _dataDecor->SetSelectedItem(_selectedCategoryIndex, item->GetID());
  OnOptionSelected.Emit(_selectedCategoryIndex, item->GetID());
}

// Records ownership before selecting, and updates the tab badges last so that they are computed
// with the option already owned.
void OptionPanel::UnlockOptionItem(OptionItem* item) {
  _dataDecor->UnlockItem(_selectedCategoryIndex, item->GetID());
  item->SetInteractableBtnSelected(true)->SetActiveStatus(true);
  item->SetActiveBuyButton(false)->SetActiveNotification(false);
  SelectedOptionItem(item);
  ProgressDecorMission();
  if (OnCategoriesChanged) OnCategoriesChanged();
}

// Ownership does not depend on the balance, so owned cells are skipped and only the badge and the
// cell's button change. When the balance rises from 450 to 500, an option priced 500 gains its
// badge and becomes tappable.
void OptionPanel::Refresh() {
  for (const Ref<OptionItem>& ref : _optionItems) {
    OptionItem* item = ref.get();
    const OptionData* option = item ? OptionOf(item) : nullptr;
    if (!option || IsOwned(item)) continue;
    const bool affordable = IsAffordable(*option);
    // A video option is had for a video whatever its price, as Setup made it.
    item->SetActiveNotification(affordable)
        ->SetInteractableBtnSelected(affordable || option->UnlockType == EUnlockType::Ads);
  }
}

void OptionPanel::OnOptionItemClicked(OptionItem* item) {
  ClickFeedback();
  HandleClickOptionItem(item);
}

// An unowned cell acts as its own buy button; selection then waits until the option has been
// obtained.
void OptionPanel::HandleClickOptionItem(OptionItem* item) {
  item->StartClickEffect();
  if (!IsOwned(item)) {
    OnOptionItemBuyClicked(item);
    return;
  }
  SelectedOptionItem(item);
  ProgressDecorMission();
}

// Reached from the Buy button and from a tap on an unowned cell. Nothing is unlocked here
// directly: that waits for the video reward or for the popup's confirmation.
void OptionPanel::OnOptionItemBuyClicked(OptionItem* item) {
  ClickFeedback();
  const OptionData* option = OptionOf(item);
  if (!option) return;
  Ref<OptionItem> cell(item);
  Ref<OptionPanel> self(this);
  if (option->UnlockType == EUnlockType::Ads) {
    // The reward may arrive after the panel or cell is gone.
    if (AdsManager* ads = AdsManager::instance.get())
      ads->ShowRewardVideo(
          [self, cell] {
            if (self && cell) self->UnlockOptionItem(cell.get());
          },
          "");
    return;
  }
  // Checked before the popup opens, so the confirmation is offered only when the balance covers
  // the price.
  if (Coins() < option->Price) {
    item->StartClickEffect();
    UIManager::Instance()->ShowPopup<NotEnoughMoneyPopup>();
    return;
  }
  // Copied, together with the decor data reference, so that confirming saves and charges for the
  // option that was offered even if the cell or panel is gone by then. A price of 500 becomes
  // UpdateMoney(-500).
  const int price = option->Price;
  const int category = _selectedCategoryIndex;
  const int id = item->GetID();
  Ref<DataDecor> decor = _dataDecor;
  auto* popup = UIManager::Instance()->ShowPopup<Home::PurchaseItemPopup>();
  if (!popup) return;
  popup->SetIcon(option->Icon)
      ->SetCoinValue(price)
      ->BuyCallback([self, cell, decor, price, category, id] {
        Framework::AudioHelper::PlaySound(ESound::jelly_purchase_success);
        // The item is saved before the coins: a run cut off between the two writes leaves the item
        // owned and the coins unspent, never coins spent on nothing. Only a new item is paid for.
        if (decor && decor->UnlockItem(category, id)) MoneyManager::Instance()->UpdateMoney(-price);
        // Brings the strip up to date. UnlockOptionItem calls UnlockItem again but takes no coins,
        // so the payment hangs on the call above alone.
        if (self && cell) self->UnlockOptionItem(cell.get());
      });
}

}  // namespace Decor

// ---- PurchaseItemPopup ----

namespace Home {

namespace {
void DrawLook(Home::PurchaseItemPopup* p) {
  Home::PopupLook::CoinPopup(p, p->_panel.get(), p->_closeButton.get(), p->_purchaseButton.get(),
                             {.title = "Buy this item?",
                              .message = "",
                              .actionLabel = "Buy",
                              .closeName = "PurchaseCloseButton",
                              .actionName = "PurchaseBuyButton"});
  {
    // The paths must match the object names given in Build; renaming a child there means changing
    // its row here.
    const ui::StyleRow rows[] = {{"Panel/Icon", {.pos = {0, 110}, .size = {240, 240}}},
                                 {"Panel/Coin",
                                  {.pos = {30, -90}, .size = {300, 90}},
                                  ui::TextStyle{.fontSize = 60, .bold = true}}};
    ui::StyleLook(p->transform(), rows);
  }
  ui::Rect(p->_panel.get(), {.name = "CoinIcon",
                             .pos = {-110, -90},
                             .size = {80, 80},
                             .sprite = "money/coin",
                             .raycast = false});
}
}  // namespace

PurchaseItemPopup* PurchaseItemPopup::Build(Transform* parent) {
  GameObject* go = ui::Rect(parent, {.name = "PurchaseItemPopup"})->gameObject();
  go->AddComponent<eng::CanvasGroup>();
  GameObject* panel = ui::Rect(go->transform(), {.name = "Panel"})->gameObject();
  // Held inactive so the popup wakes with its widgets set, as from scene data.
  const bool wasActive = go->activeSelf();
  go->SetActive(false);
  auto* popup = go->AddComponent<PurchaseItemPopup>();
  popup->_panel = panel->GetComponent<RectTransform>();
  popup->_closeButton = ui::PlainButton(panel->transform(), "CloseButton");
  popup->_purchaseButton = ui::PlainButton(panel->transform(), "PurchaseButton");
  popup->_coinText =
      ui::Rect(panel->transform(), {.name = "Coin"})->gameObject()->AddComponent<Text>();
  popup->_iconImage =
      ui::Rect(panel->transform(), {.name = "Icon"})->gameObject()->AddComponent<Image>();
  // The buttons have to be assigned before this point, because Awake attaches listeners only to
  // those it finds.
  go->SetActive(wasActive);
  DrawLook(popup);
  return popup;
}

void PurchaseItemPopup::Awake() {
  if (_closeButton) _closeButton->onClick.AddListener(this, [this] { OnClose(); });
  if (_purchaseButton) _purchaseButton->onClick.AddListener(this, [this] { OnPurchase(); });
}

// Hands over _lastParent, which ReturnCounter later uses to send the coin counter back.
void PurchaseItemPopup::OnShow() {
  PopupBase::OnShow();
  Home::OpenCoinPopup(_panel.get(), transform(), _lastParent);
}

// Dropping the callback keeps a later showing from running an earlier purchase and releases what
// it captured. The counter is returned here too, for hides that do not come from the popup's own
// buttons; after those, this is the second return.
void PurchaseItemPopup::OnHide() {
  PopupBase::OnHide();
  _onBuyItemAction = nullptr;
  ReturnCounter();
  MRECCollapManager::Instance()->ShowCollap();
}

PurchaseItemPopup* PurchaseItemPopup::SetIcon(const Sprite* icon) {
  if (_iconImage) _iconImage->set_sprite(icon);
  return this;
}

// Sets the amount displayed; the amount charged is the one captured by the buy callback.
PurchaseItemPopup* PurchaseItemPopup::SetCoinValue(int value) {
  _value = value;
  if (_coinText) _coinText->text = std::to_string(value);
  return this;
}

// Replaces any earlier callback. It must be set again for each showing, since OnHide clears it.
PurchaseItemPopup* PurchaseItemPopup::BuyCallback(std::function<void()> callback) {
  _onBuyItemAction = std::move(callback);
  return this;
}

// Back onto the screen that held the counter; never before a first show.
void PurchaseItemPopup::ReturnCounter() { Home::ReturnCoinCounter(_lastParent); }

// Without a UI manager, OnHide is called directly so that the callback is still dropped and the
// collapsible ad comes back.
void PurchaseItemPopup::OnClose() {
  ReturnCounter();
  Framework::AudioHelper::PlaySound(ESound::click);
  if (UiManager)
    UiManager->HidePopup<PurchaseItemPopup>();
  else
    OnHide();
}

// The counter goes back first, so it has already left the popup when the callback spends the
// coins; the popup hides last.
void PurchaseItemPopup::OnPurchase() {
  ReturnCounter();
  Framework::AudioHelper::PlaySound(ESound::click);
  // The hide drops the callback: run a copy.
  if (auto action = _onBuyItemAction) Guarded("PurchaseItemPopup.BuyCallback", action);
  if (UiManager)
    UiManager->HidePopup<PurchaseItemPopup>();
  else
    OnHide();
}

}  // namespace Home
