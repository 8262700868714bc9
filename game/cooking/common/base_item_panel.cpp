/*
 * Fills, slides and pages a strip of pooled cells and turns a press into a chosen item. A press
 * goes through OnItemClicked and HandleClickItem, then either straight to SelectedItemUI or by way
 * of HandleUnlockItem. Arrow clicks start a scroll, and its end callback updates the arrows. The
 * signals are connected only while the panel is enabled, and _hiding shuts out presses once a hide
 * begins. OnInit must run before the first show, because both slides are measured from the
 * position it stores.
 */
#include "game/cooking/common/base_item_panel.h"

#include <algorithm>

#include "engine/tween/tween_ui.h"
#include "engine/ui/layout.h"
#include "game/cooking/common/popup_buy_confirm.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration_manager.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/money/money_manager.h"
#include "game/core/services/ads_bridge.h"
#include "game/framework/framework_utility.h"
#include "game/home/common/not_enough_money_popup.h"
#include "uikit/wiring.h"

namespace BubbleTeaGame {

using Games::Common::EUnlockType;

namespace {

void ClickFeedback() {
  Framework::AudioHelper::PlaySound(ESound::click);
  Framework::VibrationManager::Instance()->Haptic(
      Framework::VibrationManager::EHapticType::LightImpact);
}

DataUser* User() { return DataManager::Instance()->GetData<DataUser>(); }

}  // namespace

// Copies the scene references and the cell list only. Connections, the running slide, the stored
// position and the screen start empty, so a copy needs its own OnInit.
BaseItemPanel::BaseItemPanel(const BaseItemPanel& o)
    : eng::Component(o),
      _itemPanelRect(o._itemPanelRect),
      _canvasGroup(o._canvasGroup),
      _contentParent(o._contentParent),
      _arrowButtons(o._arrowButtons),
      _scrollTarget(o._scrollTarget),
      _mask(o._mask),
      itemList(o.itemList) {}

void BaseItemPanel::Awake() {
  GameScenes::CheckWired(TypeName(), {{"_itemPanelRect", _itemPanelRect},
                                      {"_canvasGroup", _canvasGroup},
                                      {"_contentParent", _contentParent},
                                      {"_arrowButtons", _arrowButtons},
                                      {"_scrollTarget", _scrollTarget},
                                      {"_mask", _mask}});
}

void BaseItemPanel::OnEnable() { Subscribe(); }
void BaseItemPanel::OnDisable() { Unsubscribe(); }
// A slide still running must not go on moving a panel that is being destroyed.
void BaseItemPanel::OnDestroy() { _moveSequence.Kill(); }

void BaseItemPanel::Subscribe() {
  // Clearing first keeps one connection per signal when this runs twice; a doubled one would page
  // twice for one click.
  Unsubscribe();
  ArrowButtons* arrows = _arrowButtons.get();
  _connections.push_back(arrows->OnLeftClicked.Connect(this, [this] { PreviousItem(); }));
  _connections.push_back(arrows->OnRightClicked.Connect(this, [this] { NextItem(); }));
  // This signal and the money one belong to their classes, not to this panel, so they must be
  // dropped when the panel is disabled.
  _connections.push_back(
      PopupBuyConfirm::OnBuyItem.Connect(this, [this](ItemUI* cell) { SelectedItemUI(cell); }));
  _connections.push_back(MoneyManager::OnMoneyChanged.Connect(this, [this] { RefreshItemUI(); }));
}

void BaseItemPanel::Unsubscribe() {
  for (eng::Connection& c : _connections) c.Disconnect();
  _connections.clear();
}

// ---- showing ----

void BaseItemPanel::OnInit(ScreenBase* inGameScreen, std::string_view /*position*/) {
  _inGameScreen = inGameScreen;
  // Read while the panel still stands where the scene put it. Called after a slide in, this would
  // store x 0, and the panel would no longer leave the screen.
  _initialPosition = _itemPanelRect->anchoredPosition();
  _arrowButtons->OnInit();
}

void BaseItemPanel::OnShow(std::function<void()> onCompleted) {
  _hiding = false;
  eng::RectTransform* rt = _itemPanelRect.get();
  // Each show starts again from the stored position, even if a hide was under way. With a stored x
  // of -800 the panel slides from -800 to 0, and OnHide later takes it on to 800. Alpha is not
  // reset, so the fade starts from its present value.
  rt->set_anchoredPosition(_initialPosition);
  _moveSequence.Kill();
  _canvasGroup->blocksRaycasts = true;
  _moveSequence = eng::Tweens::Sequence()
                      .Append(eng::DOAnchorPos(rt, {0, _initialPosition.y}, kSlideDuration))
                      .Join(eng::DOFade(_canvasGroup.get(), 1, kSlideDuration))
                      .AppendCallback([onCompleted = std::move(onCompleted)] {
                        if (onCompleted) onCompleted();
                      })
                      .SetTarget(this);
}

void BaseItemPanel::OnHide(std::function<void()> onCompleted) {
  // Set before the slide begins, so presses are refused during the slide out as well.
  _hiding = true;
  eng::RectTransform* rt = _itemPanelRect.get();
  _moveSequence.Kill();
  // If the panel's rect is gone there is nothing to slide, but the callback still runs, so a
  // caller waiting for the hide can go on.
  if (!rt) {
    if (onCompleted) onCompleted();
    return;
  }
  _moveSequence =
      eng::Tweens::Sequence()
          .Append(eng::DOAnchorPos(rt, {-_initialPosition.x, _initialPosition.y}, kSlideDuration))
          .Join(eng::DOFade(_canvasGroup.get(), 0, kSlideDuration))
          .AppendCallback([onCompleted = std::move(onCompleted)] {
            if (onCompleted) onCompleted();
          })
          .SetTarget(this);
}

// ---- filling ----

ItemUI* BaseItemPanel::SpawnCell(PoolType type) {
  eng::Transform* t = PoolManager::Instance()->SpawnObject(type, eng::Vector3{}, eng::Vector3{},
                                                           _contentParent.get());
  ItemUI* cell = t ? t->GetComponent<ItemUI>() : nullptr;
  if (!cell) {
    eng::Log::Error("{}: the cell pool gave no ItemUI", TypeName());
    return nullptr;
  }
  // A reused cell may still carry a scale from its earlier use.
  t->set_localScale(eng::Vector3::one());
  itemList.emplace_back(cell);
  return cell;
}

ItemUI* BaseItemPanel::CreateItemUI() { return SpawnCell(PoolType::BubbleTeaItemUI); }

void BaseItemPanel::CreateItemUIList(std::span<const std::shared_ptr<BaseItemData>> dataList) {
  // Dead references go first, so the sizes compared below count live cells only. Existing cells
  // are then reused: with 5 cells and 3 items the last two return to the pool, with 3 cells and 6
  // items three are spawned.
  std::erase_if(itemList, [](const eng::Ref<ItemUI>& c) { return !c; });
  // A failed spawn ends the loop, which would otherwise never reach the wanted size.
  while (itemList.size() < dataList.size())
    if (!CreateItemUI()) break;
  while (itemList.size() > dataList.size()) {
    if (ItemUI* last = itemList.back().get()) last->DespawnSelf();
    itemList.pop_back();
  }
  // The list is now no longer than the data, so the index fits both; after a failed spawn the last
  // items simply get no cell.
  for (size_t i = 0; i < itemList.size(); ++i)
    if (dataList[i]) SetupItemUI(*dataList[i], itemList[i].get());
  // The order matters: shuffling reads the unlock types just set, the names and width follow the
  // shuffled list, and the arrows read the scroll position after its reset.
  ShuffleItemUI();
  RefreshItemUI();
  LayOutCells();
  _scrollTarget->ResetScroll();
  UpdateButtonState();
}

void BaseItemPanel::SetupItemUI(const BaseItemData& /*itemData*/, ItemUI* /*itemUI*/) {}

void BaseItemPanel::SetupCell(const BaseItemData& itemData, ItemUI* itemUI, bool unlockedInRecord) {
  if (!itemUI) return;
  DataUser* user = User();
  // An item costing 5 days shows 3 after 2 days played. Without user data no days count as played,
  // so the full cost is shown.
  int daysPlayed = user ? user->GetTimePlayed() : 0;
  itemUI
      ->Setup(itemData.Icon,
              [self = eng::Ref<BaseItemPanel>(this)](ItemUI* cell) {
                // The cell holds a Ref to the panel, not a bare pointer, so a press after the
                // panel is gone does nothing.
                if (self) self->OnItemClicked(cell);
              })
      ->SetID(itemData.ID)
      ->SetCoinCost(itemData.MoneyCost)
      ->SetDayCost(itemData.DayCost - daysPlayed)
      ->SetLevelCost(itemData.LevelCost)
      ->SetUnlockType(unlockedInRecord ? EUnlockType::Unlocked : itemData.UnlockType);
}

void BaseItemPanel::ShuffleItemUI() {
  std::vector<ItemUI*> free;
  for (auto& c : itemList)
    if (c && c->UnlockType() == EUnlockType::Unlocked) free.push_back(c.get());
  // With fewer than two free cells the data order stays.
  if (free.size() < 2) return;
  for (int pick = 0; pick < 2; ++pick)
    FrameWorkUtility::PickRandom(free)->transform()->SetAsFirstSibling();
  // Moving siblings changes only the hierarchy, so the list is sorted to match it. For cells A B C
  // D, picking C and then D gives D C A B in both. The comparison dereferences every cell, so dead
  // references must be gone before this runs.
  std::stable_sort(itemList.begin(), itemList.end(),
                   [](const eng::Ref<ItemUI>& a, const eng::Ref<ItemUI>& b) {
                     return a->transform()->GetSiblingIndex() < b->transform()->GetSiblingIndex();
                   });
}

void BaseItemPanel::LayOutCells() {
  for (size_t i = 0; i < itemList.size(); ++i)
    if (ItemUI* c = itemList[i].get()) c->gameObject()->set_name("ItemCell" + std::to_string(i));
  eng::RectTransform* content = _contentParent.get();
  eng::Vector2 size = content->sizeDelta();
  // Width is one scroll unit per cell: a unit of 200 and 7 cells give 1400. The height is kept.
  size.x = _scrollTarget->unit * static_cast<float>(itemList.size());
  content->set_sizeDelta(size);
  if (auto* layout = content->GetComponent<eng::LayoutGroup>()) layout->ApplyLayout();
}

// Runs after each fill and again whenever the money changes, so the cells can follow the player's
// balance.
void BaseItemPanel::RefreshItemUI() {
  for (auto& c : itemList)
    if (c) c->Refresh();
}

// ---- paging ----

void BaseItemPanel::UpdateButtonState() {
  ArrowButtons* arrows = _arrowButtons.get();
  int index = _scrollTarget->TargetIndex();
  int perPage = _scrollTarget->ItemsPerViewport();
  // With 10 cells and 4 per page, left shows from index 1 and right up to index 5; at 6 the last
  // page is in view. A strip that fits one page shows neither arrow.
  arrows->SetActiveButtonLeft(index > 0);
  arrows->SetActiveButtonRight(index < static_cast<int>(itemList.size()) - perPage);
  // Undoes the lock that the arrow click set.
  arrows->SetInteractableButtons(true);
}

void BaseItemPanel::NextItem() {
  // The cell count goes along because the scroller is not given the list. The callback ends the
  // arrows' lock, and its Ref covers a panel destroyed during the scroll.
  _scrollTarget->MoveRight(static_cast<int>(itemList.size()),
                           [self = eng::Ref<BaseItemPanel>(this)] {
                             if (self) self->UpdateButtonState();
                           });
}

void BaseItemPanel::PreviousItem() {
  _scrollTarget->MoveLeft([self = eng::Ref<BaseItemPanel>(this)] {
    if (self) self->UpdateButtonState();
  });
}

// ---- choosing ----

void BaseItemPanel::OnItemClicked(ItemUI* itemUI) {
  if (!itemUI || !AcceptsPicks()) return;
  // The mark moves to the pressed cell before its lock is looked at, so a locked cell is marked
  // too.
  UnselectAllItems();
  itemUI->SetSelected(true);
  ClickFeedback();
  HandleClickItem(itemUI);
}

void BaseItemPanel::HandleClickItem(ItemUI* itemUI) {
  itemUI->StartClickEffect();
  if (itemUI->UnlockType() == EUnlockType::Unlocked) {
    SelectedItemUI(itemUI);
    return;
  }
  HandleUnlockItem(itemUI);
}

void BaseItemPanel::HandleUnlockItem(ItemUI* itemUI) {
  switch (itemUI->UnlockType()) {
    case EUnlockType::Coin: {
      int price = itemUI->GetMoneyCost();
      DataUser* user = User();
      // Having exactly the price is enough: at a price of 50, 50 coins buy and 49 open the popup.
      // That path leaves the lock and the money untouched.
      if (!user || user->GetMoney() < price) {
        UIManager::Instance()->ShowPopup<NotEnoughMoneyPopup>();
        return;
      }
      // Recorded while the cell still has its coin lock, since SelectedItemUI overwrites the
      // unlock type.
      RecordUnlock(itemUI);
      SelectedItemUI(itemUI);
      MoneyManager::Instance()->UpdateMoney(-price);
      Framework::AudioHelper::PlaySound(ESound::jelly_purchase_success);
      return;
    }
    case EUnlockType::Ads:
      // The reward arrives later, when the panel or the cell may be gone, so both are held as Refs
      // and tested before use.
      AdServices::Rewarded().ShowRewardVideo(
          [self = eng::Ref<BaseItemPanel>(this), cell = eng::Ref<ItemUI>(itemUI)] {
            // A reward that lands after the step ended picks nothing for the next step.
            if (!self || !cell || !self->AcceptsPicks()) return;
            self->RecordUnlock(cell.get());
            self->SelectedItemUI(cell.get());
          },
          "");
      return;
    case EUnlockType::Day:
      SelectedItemUI(itemUI);
      return;
    case EUnlockType::Level:
    // HandleClickItem deals with free cells itself and does not send them here; the case completes
    // the switch.
    case EUnlockType::Unlocked:
      return;
  }
}

void BaseItemPanel::SelectedItemUI(ItemUI* itemUI) {
  // Null is accepted and ignored. Presses, unlocks and the purchase popup all end here, so an
  // override must suit each of them.
  if (itemUI) itemUI->SetUnlockType(EUnlockType::Unlocked);
}

// ---- queries ----

int BaseItemPanel::GetFirstItemID() const {
  // This is the first cell on screen after shuffling, not the first in the data. A dead first cell
  // gives -1, as an empty strip does.
  return itemList.empty() || !itemList[0] ? -1 : itemList[0]->GetItemID();
}

void BaseItemPanel::SetSelectedItemUI(int itemID) {
  // The other cells lose their mark in the same pass, and an id that no cell has clears them all.
  for (auto& c : itemList)
    if (c) c->SetSelected(c->GetItemID() == itemID);
}

void BaseItemPanel::UnselectAllItems() {
  for (auto& c : itemList)
    if (c) c->SetSelected(false);
}

void BaseItemPanel::SetActiveMask(bool active) { _mask->SetActive(active); }

int BaseItemPanel::GetItemIndexByID(int itemID) const {
  // The result is the place on screen, which shuffling can make different from the item's place in
  // the catalogue; do not use it as a catalogue index.
  for (size_t i = 0; i < itemList.size(); ++i)
    if (itemList[i] && itemList[i]->GetItemID() == itemID) return static_cast<int>(i);
  return -1;
}

void BaseItemPanel::SetInteractableItemUI(bool interactable) {
  // Affects only the cells present now; cells spawned by a later fill are not covered.
  for (auto& c : itemList)
    if (c) c->SetInteractable(interactable);
}

}  // namespace BubbleTeaGame
