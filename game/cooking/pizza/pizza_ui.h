#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/signal.h"
#include "engine/render/particles.h"
#include "engine/ui/widgets.h"
#include "game/cooking/common/scroll_rect_to_target_horizontal.h"
#include "game/cooking/pizza/pizza_assets.h"
#include "game/core/ui/ui_manager.h"
#include "game/home/order/button_mission.h"

namespace Pizza {

using ItemHandler = std::function<void(EItemType, int)>;

// One cell of the pizza strip (not pooled): icon, selection mark and the ad, coin and day badges.
class ItemContent : public eng::Component {
  ENG_COMPONENT(ItemContent, "Pizza.ItemContent")
 public:
  using EUnlockType = Games::Common::EUnlockType;
  // Scene data (the cell template).
  eng::Ref<eng::Image> _iconImage;
  eng::Ref<eng::GameObject> _selected;
  eng::Ref<eng::GameObject> _adGo, _coinGo, _dayGo;
  eng::Ref<eng::Text> _coinText, _dayText;
  eng::Ref<eng::Button> _selectedButton;

  void Initialized(ItemHandler onClickedHandler);
  ItemContent* Unlocked();
  ItemContent* LockedByAd();
  ItemContent* LockedByCoin(int coin);
  ItemContent* LockedByDay(int day);
  ItemContent* SetItemType(EItemType type);
  ItemContent* SetItem(const eng::Sprite* icon);
  ItemContent* SetId(int id);
  ItemContent* SetStatus(EUnlockType status);
  ItemContent* SetSelected(bool selected);
  void StartClickEffect();
  void OnClicked();

  EItemType ItemType() const { return _itemType; }
  int Id() const { return _id; }
  int Price() const { return _price; }
  EUnlockType Status() const { return _status; }

 private:
  void Badges(bool ad, bool coin, bool day);
  EItemType _itemType = EItemType::Sauce;
  EUnlockType _status = EUnlockType::Unlocked;
  int _id = 0;
  int _price = 0;
  int _day = 0;
  ItemHandler _handler;
};

// The pizza's in-game screen: the tutorial label, the sliding item strip with its paging arrows,
// Next, and the order and settings buttons, which open their popups over the game.
class ScreenInGame : public ScreenBase {
  ENG_COMPONENT(ScreenInGame, "Pizza.ScreenInGame")
 public:
  // Scene data.
  eng::Ref<eng::GameObject> _title;  // "Make your pizza"; the completion banner takes its place
  eng::Ref<eng::GameObject> _tutorialText;
  eng::Ref<eng::RectTransform> _panel;
  eng::Ref<eng::RectTransform> _container;
  eng::Ref<eng::GameObject> _cellTemplate;
  eng::Ref<BubbleTeaGame::ScrollRectToTargetHorizontal> _scroll;
  eng::Ref<eng::Button> _nextButton, _leftButton, _rightButton;
  eng::Ref<ButtonMission> _btnMission;
  eng::Ref<eng::Button> _btnSettings;

  eng::Signal<> OnNextButtonClicked;

  void Awake() override;
  void OnInit(UIManager* manager) override;
  void GenItem(EItemType itemType,
               const std::vector<std::shared_ptr<Games::Common::BaseItemData>>& contents,
               std::function<void(int)> onSelectedItem);
  void SetActivePanel(bool isActive, float duration);
  void SetSelectedItemUI(int itemID);
  void SetActiveNextButton(bool isActive);
  void SetButtonAnimLoop(bool isActive);
  ScreenInGame* SetActiveTextTutorial(bool isActive);
  void SetActiveTitle(bool isActive);
  ItemContent* GetItemContent(int id) const;
  void UpdateButtonState();
  void OnItemClickedHandler(EItemType itemType, int id);
  void OnButtonMissionClicked();
  void OnButtonSettingsClicked();
  const std::vector<eng::Ref<ItemContent>>& Cells() const { return _itemContents; }

 private:
  std::vector<eng::Ref<ItemContent>> _itemContents;
  std::function<void(int)> _onSelectedItemTrigger;
};

// Confirms a coin purchase; Buy takes one press.
class PopupBuyConfirm : public PopupBase {
  ENG_COMPONENT(PopupBuyConfirm, "Pizza.PopupBuyConfirm")
 public:
  static inline eng::Signal<ItemContent*> OnBuyItem;
  eng::Ref<eng::Button> _btnClose, _btnBuy;
  eng::Ref<eng::Image> _imgIcon;
  eng::Ref<eng::Text> _txtPrice;
  eng::Ref<eng::RectTransform> _panel;

  void Awake() override;
  void OnInit(UIManager* manager) override;
  void OnShow() override;
  void OnHide() override;
  void Setup(const eng::Sprite* icon, int price, ItemContent* item, ItemHandler onClickedHandler);
  void BuyItem();
  void OnButtonCloseClicked();
  void OnButtonBuyClicked();

 private:
  eng::Ref<ItemContent> _currentItem;
  ItemHandler _onClickedHandler;
};

// The finished pizza, a glow, confetti and the start-live button (after 3 s); one press loads
// the live show.
class PopupPizzaCompleted : public PopupBase {
  ENG_COMPONENT(PopupPizzaCompleted, "PopupPizzaCompleted")
 public:
  eng::Ref<eng::RectTransform> _completeImage, _glowEffect;
  eng::Ref<eng::Button> _startLiveButton;
  eng::Ref<eng::ParticleSystem> _confetti;

  void Awake() override;
  void OnInit(UIManager* manager) override;
  void OnShow() override;
  void OnHide() override;
  void ShowCompleteImage();
  void StartGlowEffect();
  void StopGlowEffect();
  void StartLive();
  void OnButtonStartLiveClicked();

 private:
  bool _started = false;
};

}  // namespace Pizza
