#pragma once
#include <functional>
#include <memory>
#include <span>

#include "engine/core/signal.h"
#include "engine/ui/widgets.h"
#include "game/cooking/common/base_item_panel.h"
#include "game/core/pool/pool_manager.h"
#include "game/home/order/catalogue.h"

namespace Making {

// A making game's item strip: cells in catalogue order (no shuffle), lock states from the game's
// record at the running step's unlock index, where coin and video unlocks are recorded. It rises
// from below the screen, pages by 0.4 of the scroll range and raises OnSelectedItemPanel with the
// id of the item the player obtained and chose. Each game names its own subclass, which gives
// the record, the unlock index and the cells' own pool.
class ItemPanel : public BubbleTeaGame::BaseItemPanel {
 public:
  static constexpr float kShownY = 25;
  static constexpr float kHiddenY = -512;
  static constexpr float kPageDuration = 0.5f;
  static constexpr float kMinPageChange = 0.05f;
  static constexpr float kArrowLeftFrom = 0.01f, kArrowRightUntil = 0.99f;

  eng::Ref<eng::ScrollRect> _scrollRect;
  float _deltaPosition = 0.4f;
  eng::Signal<int> OnSelectedItemPanel;

  ItemPanel() = default;
  // A copy hears nobody.
  ItemPanel(const ItemPanel& o)
      : BubbleTeaGame::BaseItemPanel(o),
        _scrollRect(o._scrollRect),
        _deltaPosition(o._deltaPosition) {}

  void Awake() override;
  void Update() override { UpdateButtonState(); }

  void OnShow(std::function<void()> onCompleted = {}) override;
  void OnHide(std::function<void()> onCompleted = {}) override;
  void CreateItemUIList(std::span<const std::shared_ptr<BaseItemData>> dataList) override;
  void SetupItemUI(const BaseItemData& itemData, BubbleTeaGame::ItemUI* itemUI) override;
  void SelectedItemUI(BubbleTeaGame::ItemUI* itemUI) override;
  void UpdateButtonState() override;
  BubbleTeaGame::ItemUI* CreateItemUI() override;
  void NextItem() override;
  void PreviousItem() override;
  void RecordUnlock(BubbleTeaGame::ItemUI* itemUI) override;

  // The game's record (null when missing), the running step's unlock index and the cells' pool.
  virtual FoodUnlockData* Record() const = 0;
  virtual int UnlockIndex() const = 0;
  virtual PoolType CellPool() const = 0;

 private:
  void Page(float delta);
  void Slide(float fromY, float toY, float alpha, eng::Ease ease, std::function<void()> done);
};

}  // namespace Making
