/*
 * Fills, slides and pages a horizontal strip of item cells. CreateItemUIList fits the number of
 * cells to the data and sets up each one with its lock state from the game's record. A chosen cell
 * goes through SelectedItemUI, which emits its id to the listeners. Showing and hiding share
 * Slide, and the two paging directions share Page with opposite signs.
 */
#include "game/making/frame/item_panel.h"

#include <algorithm>

#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/tween_ui.h"
#include "game/core/data/data_manager.h"
#include "uikit/wiring.h"

namespace Making {

void ItemPanel::Awake() {
  BaseItemPanel::Awake();
  GameScenes::CheckWired(TypeName(), {{"_scrollRect", _scrollRect}});
}

void ItemPanel::Slide(float fromY, float toY, float alpha, eng::Ease ease,
                      std::function<void()> done) {
  eng::RectTransform* rt = _itemPanelRect.get();
  if (!rt) {
    // With no rect there is nothing to move, but the callback still runs, so a caller waiting for
    // the slide can go on.
    if (done) done();
    return;
  }
  // Earlier tweens are stopped before the start position is written, or they could go on moving
  // the same rect. The slide starts at fromY wherever the panel was.
  eng::Tweens::Kill(rt);
  _moveSequence.Kill();
  rt->set_anchoredPosition({rt->anchoredPosition().x, fromY});
  _moveSequence =
      eng::Tweens::Sequence()
          .Append(
              eng::DOAnchorPos(rt, {rt->anchoredPosition().x, toY}, kSlideDuration).SetEase(ease))
          .Join(eng::DOFade(_canvasGroup.get(), alpha, kSlideDuration))
          .AppendCallback([done = std::move(done)] {
            if (done) done();
          })
          .SetTarget(this);
}

void ItemPanel::OnShow(std::function<void()> onCompleted) {
  _hiding = false;
  _canvasGroup->blocksRaycasts = true;
  Slide(kHiddenY, kShownY, 1, eng::Ease::OutBack, std::move(onCompleted));
}

void ItemPanel::OnHide(std::function<void()> onCompleted) {
  _hiding = true;
  // Raycasts are blocked before the slide begins, so cells cannot be tapped on the way out.
  _canvasGroup->blocksRaycasts = false;
  Slide(kShownY, kHiddenY, 0, eng::Ease::InBack, std::move(onCompleted));
}

void ItemPanel::CreateItemUIList(std::span<const std::shared_ptr<BaseItemData>> dataList) {
  // Dead cells go first, or they would count towards the size. With five items and three cells,
  // one of them dead, two remain and three are created.
  std::erase_if(itemList, [](const eng::Ref<BubbleTeaGame::ItemUI>& c) { return !c; });
  while (itemList.size() < dataList.size())
    if (!CreateItemUI()) break;
  // Surplus cells leave from the back, which keeps the remaining indices matched to the data.
  // After this loop itemList is never longer than dataList, so dataList[i] below is in range.
  while (itemList.size() > dataList.size()) {
    if (BubbleTeaGame::ItemUI* last = itemList.back().get()) last->DespawnSelf();
    itemList.pop_back();
  }
  for (size_t i = 0; i < itemList.size(); ++i)
    if (dataList[i]) SetupItemUI(*dataList[i], itemList[i].get());
  RefreshItemUI();
  LayOutCells();
  _scrollRect->set_horizontalNormalizedPosition(0);
  _arrowButtons->SetInteractableButtons(true);
}

void ItemPanel::SetupItemUI(const BaseItemData& itemData, BubbleTeaGame::ItemUI* itemUI) {
  BaseItemPanel::SetupItemUI(itemData, itemUI);
  FoodUnlockData* record = Record();
  // A missing record counts as locked.
  SetupCell(itemData, itemUI, record && record->HasUnlockedItem(UnlockIndex(), itemData.ID));
}

void ItemPanel::SelectedItemUI(BubbleTeaGame::ItemUI* itemUI) {
  BaseItemPanel::SelectedItemUI(itemUI);
  if (!itemUI) return;
  itemUI->PlayAnimation();
  OnSelectedItemPanel.Emit(itemUI->GetItemID());
}

void ItemPanel::RecordUnlock(BubbleTeaGame::ItemUI* itemUI) {
  if (FoodUnlockData* record = Record(); record && itemUI)
    record->UnlockItem(UnlockIndex(), itemUI->GetItemID());
}

void ItemPanel::UpdateButtonState() {
  BubbleTeaGame::ArrowButtons* arrows = _arrowButtons.get();
  eng::ScrollRect* scroll = _scrollRect.get();
  if (!arrows || !scroll) return;
  float at = scroll->horizontalNormalizedPosition();
  arrows->SetActiveButtonLeft(at > kArrowLeftFrom);
  arrows->SetActiveButtonRight(at < kArrowRightUntil);
}

BubbleTeaGame::ItemUI* ItemPanel::CreateItemUI() { return SpawnCell(CellPool()); }

void ItemPanel::NextItem() { Page(_deltaPosition); }
void ItemPanel::PreviousItem() { Page(-_deltaPosition); }

void ItemPanel::Page(float delta) {
  eng::ScrollRect* scroll = _scrollRect.get();
  float at = scroll->horizontalNormalizedPosition();
  float target = std::clamp(at + delta, 0.0f, 1.0f);
  // Pages of 0.4 go from 0 to 0.4, 0.8 and then 1, since 1.2 is clamped. One more press gives a
  // change of 0 and returns before the mask goes up, as no tween would run to take it down.
  if (std::abs(target - at) <= kMinPageChange) return;
  SetActiveMask(true);
  eng::Tweens::Kill(scroll);
  eng::Ref<ItemPanel> self = this;
  eng::Tweens::To([scroll] { return scroll->horizontalNormalizedPosition(); },
                  [scroll](float v) { scroll->set_horizontalNormalizedPosition(v); }, target,
                  kPageDuration)
      .SetTarget(scroll)
      .OnComplete([self] {
        ItemPanel* p = self.get();
        if (!p) return;
        if (p->_arrowButtons) p->_arrowButtons->SetInteractableButtons(true);
        p->SetActiveMask(false);
      });
}

}  // namespace Making
