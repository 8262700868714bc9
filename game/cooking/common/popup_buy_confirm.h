#pragma once
#include "engine/core/signal.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "game/cooking/common/item_ui.h"
#include "game/core/ui/ui_manager.h"

namespace BubbleTeaGame {

// Confirms buying one cell's item for its price. Buy pays the price, advances the "buy with
// coins" daily mission and raises OnBuyItem, which the strips take as a pick. It takes one press:
// once Buy is pressed the popup forgets the cell, so a second press while it hides does nothing.
// No flow of the games opens it.
class PopupBuyConfirm : public PopupBase {
  ENG_COMPONENT(PopupBuyConfirm, "BubbleTeaGame.PopupBuyConfirm")
 public:
  static inline eng::Signal<ItemUI*> OnBuyItem;
  static constexpr int kBuyMissionId = 5;
  static constexpr float kPunch = 0.1f;
  static constexpr float kHiddenAngle = 10;

  // Scene data.
  eng::Ref<eng::Button> _btnClose;
  eng::Ref<eng::Button> _btnBuy;
  eng::Ref<eng::Image> _imgIcon;
  eng::Ref<eng::Text> _txtPrice;
  eng::Ref<eng::RectTransform> _panel;

  void Awake() override;
  void OnInit(UIManager* manager) override;
  void OnShow() override;
  void OnHide() override;

  void Setup(const eng::Sprite* icon, int price, ItemUI* item);
  ItemUI* CurrentItem() const { return _currentItem.get(); }
  int Price() const { return _price; }
  void OnBuyClicked();
  void OnCloseClicked();

 private:
  void Hide();
  eng::Ref<ItemUI> _currentItem;
  int _price = 0;
  bool _wired = false;
};

}  // namespace BubbleTeaGame
