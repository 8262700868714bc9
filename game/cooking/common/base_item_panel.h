#pragma once
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/cooking/common/arrow_buttons.h"
#include "game/cooking/common/item_ui.h"
#include "game/cooking/common/scroll_rect_to_target_horizontal.h"
#include "game/core/pool/pool_manager.h"
#include "game/core/ui/ui_manager.h"
#include "game/home/order/catalogue.h"

namespace BubbleTeaGame {

// The item strip of the step games: pooled cells filled from one step's catalogue, with lock
// badges, paging by whole pages, a selection mark, and unlocking of ad and coin items when
// pressed. Each game subclasses it once: SetupItemUI configures a cell (SetupCell does what every
// game does), SelectedItemUI applies a chosen item, and RecordUnlock writes a coin or ad unlock
// to the record of the game the strip serves (nothing here). The strip slides in from where the
// scene placed it (_initialPosition, off screen) to x 0 and out to the opposite side.
//
// While shown or showing it takes presses on its cells; from OnHide until the next OnShow a press
// is ignored, so nothing is picked after the step has ended.
class BaseItemPanel : public eng::Component {
 public:
  static constexpr std::string_view kTypeName = "BubbleTeaGame.BaseItemPanel";
  std::string_view TypeName() const override { return kTypeName; }

  using BaseItemData = Games::Common::BaseItemData;
  using EUnlockType = Games::Common::EUnlockType;

  static constexpr float kSlideDuration = 0.5f;

  // Scene data.
  eng::Ref<eng::RectTransform> _itemPanelRect;
  eng::Ref<eng::CanvasGroup> _canvasGroup;
  eng::Ref<eng::RectTransform> _contentParent;
  eng::Ref<ArrowButtons> _arrowButtons;
  eng::Ref<ScrollRectToTargetHorizontal> _scrollTarget;
  eng::Ref<eng::GameObject> _mask;
  std::vector<eng::Ref<ItemUI>> itemList;  // on-screen order once filled

  BaseItemPanel() = default;
  BaseItemPanel(const BaseItemPanel& o);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Keeps the screen, remembers the panel's placement and initialises the arrows. `position`
  // names the caller (unused).
  virtual void OnInit(ScreenBase* inGameScreen, std::string_view position);
  virtual void OnShow(std::function<void()> onCompleted = {});
  virtual void OnHide(std::function<void()> onCompleted = {});
  // Fills the strip with one cell per item, in data order, then shuffles (a random free item
  // first), refreshes, scrolls back to the start and updates the arrows.
  virtual void CreateItemUIList(std::span<const std::shared_ptr<BaseItemData>> dataList);
  virtual void SetupItemUI(const BaseItemData& itemData, ItemUI* itemUI);
  // The player obtained and chose this item; the base unlocks the cell.
  virtual void SelectedItemUI(ItemUI* itemUI);
  // Moves a random free cell to the front, twice (so the first cell is free); needs two free cells.
  virtual void ShuffleItemUI();
  virtual void UpdateButtonState();
  // A cell from this strip's pool, appended to itemList.
  virtual ItemUI* CreateItemUI();
  virtual void NextItem();
  virtual void PreviousItem();
  // The handler every cell calls when pressed.
  virtual void OnItemClicked(ItemUI* itemUI);
  // A coin or ad unlock of this cell, to record in the game's own record before the item is
  // selected. Games that record every choice in SelectedItemUI leave it empty.
  virtual void RecordUnlock(ItemUI* /*itemUI*/) {}

  int GetFirstItemID() const;  // -1 for an empty strip
  void SetSelectedItemUI(int itemID);
  void UnselectAllItems();
  void SetActiveMask(bool active);
  int GetItemID(const ItemUI* itemUI) const { return itemUI ? itemUI->GetItemID() : -1; }
  int GetItemIndexByID(int itemID) const;
  void SetInteractableItemUI(bool interactable);
  void RefreshItemUI();
  void HandleClickItem(ItemUI* itemUI);
  void HandleUnlockItem(ItemUI* itemUI);

  bool AcceptsPicks() const { return !_hiding; }
  eng::Vector2 InitialPosition() const { return _initialPosition; }
  ScreenBase* InGameScreen() const { return _inGameScreen.get(); }

 protected:
  // What every game's SetupItemUI does: icon and click handler, id, costs (the days still missing
  // from the player's days played), then the lock: Unlocked when the game's record holds the item.
  void SetupCell(const BaseItemData& itemData, ItemUI* itemUI, bool unlockedInRecord);
  // A cell of that pool under the content, at scale 1, appended to itemList.
  ItemUI* SpawnCell(PoolType type);
  // Names the cells by position ("ItemCell0", ...) and sizes the content to hold them.
  void LayOutCells();

  eng::Vector2 _initialPosition;
  eng::Sequence _moveSequence;
  eng::Ref<ScreenBase> _inGameScreen;
  bool _hiding = false;

 private:
  void Subscribe();
  void Unsubscribe();
  std::vector<eng::Connection> _connections;
};

}  // namespace BubbleTeaGame
