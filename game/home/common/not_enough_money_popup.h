#pragma once
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/core/ui/ui_manager.h"

// Shown when coins are short: a rewarded video pays 1000 coins through the coin flight. While
// open it holds the coin counter and a bottom medium rectangle in place of the collapsible one.
class NotEnoughMoneyPopup : public PopupBase {
  ENG_COMPONENT(NotEnoughMoneyPopup, "NotEnoughMoneyPopup")

 public:
  static constexpr int kRewardCoins = 1000;
  static constexpr int kFlightCoins = 10;

  eng::Ref<eng::RectTransform> _panel;
  eng::Ref<eng::Button> _closeButton;
  eng::Ref<eng::Button> _purchaseButton;
  eng::Ref<eng::Transform> _lastParent;

  // The popup object (canvas group, panel, close and video buttons) under `parent`.
  static NotEnoughMoneyPopup* Build(eng::Transform* parent);

  void Awake() override;
  void OnShow() override;
  void OnHide() override;
  void OnCoinCompleted();

 private:
  void OnClose();
  void OnPurchase();
  void Hide();
};
