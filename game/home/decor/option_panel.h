#pragma once
#include <functional>
#include <vector>

#include "engine/core/signal.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/core/decor/decor_data.h"
#include "game/core/ui/ui_manager.h"

namespace Decor {

// One cell of the option strip. Its owned/affordable state is derived by the panel, never stored.
class OptionItem : public eng::Component {
  ENG_COMPONENT(OptionItem, "Decor.OptionItem")
 public:
  using Callback = std::function<void(OptionItem*)>;

  int _id = 0;
  eng::Ref<eng::Image> _icon;
  eng::Ref<eng::Button> _btnSelected;
  eng::Ref<eng::Button> _btnBuy;
  eng::Ref<eng::GameObject> _optionByMoney;
  eng::Ref<eng::GameObject> _optionByAds;
  eng::Ref<eng::GameObject> _selected;
  eng::Ref<eng::GameObject> _iconNoti;
  eng::Ref<eng::RectTransform> _panel;
  eng::Ref<eng::Text> _txtPrice;
  eng::Ref<eng::Text> _txtStatus;

  static OptionItem* Build(eng::Transform* parent);

  OptionItem* OnInit(Callback onSelected, Callback onBuy);
  OptionItem* SetSelected(bool selected);
  OptionItem* SetPrice(int price);
  OptionItem* SetUnlockType(Games::Common::EUnlockType type);
  OptionItem* SetIcon(const eng::Sprite* icon);
  OptionItem* SetID(int id);
  int GetID() const { return _id; }
  OptionItem* SetActiveNotification(bool active);
  OptionItem* SetStatus(const std::string& status);
  OptionItem* SetColorStatus(eng::Color color);
  OptionItem* SetActiveStatus(bool active);
  OptionItem* SetActiveBuyButton(bool active);
  OptionItem* SetInteractableBtnSelected(bool interactable);
  OptionItem* SetInteractableBtnBuy(bool interactable);
  void StartClickEffect();
};

// The option strip of the shown category: selects owned options, obtains the others by video or
// coins. Every selection is saved and announced through OnOptionSelected.
class OptionPanel : public eng::Component {
  ENG_COMPONENT(OptionPanel, "Decor.OptionPanel")
 public:
  static inline eng::Signal<int, int> OnOptionSelected;  // (categoryIndex, optionID)

  eng::Ref<eng::Transform> _contentParent;
  eng::Ref<eng::ScrollRect> _scrollRect;
  std::vector<eng::Ref<OptionItem>> _optionItems;
  eng::Ref<OptionItem> _selectedOptionItem;
  CategoryAsset* _categoryAsset = nullptr;
  eng::Ref<DataDecor> _dataDecor;
  int _selectedCategoryIndex = 0;
  // Recomputes the tab badges after an option was obtained; set by the panel hosting the strip.
  std::function<void()> OnCategoriesChanged;

  static OptionPanel* Build(eng::Transform* parent);

  void OnInit();
  void OnEnable() override;
  void OnDisable() override;

  OptionPanel* Setup(int categoryIndex);
  void AdjustOptionItemSize();
  void SelectedOptionItemByIndex(int index);
  void SelectedOptionItem(OptionItem* item);
  void UnlockOptionItem(OptionItem* item);
  void Refresh();
  void OnOptionItemClicked(OptionItem* item);
  void HandleClickOptionItem(OptionItem* item);
  void OnOptionItemBuyClicked(OptionItem* item);
  void UpdateDefaultOption() {}

 private:
  bool IsOwned(const OptionItem* item) const;
  static bool IsAffordable(const OptionData& option);
  const OptionData* OptionOf(const OptionItem* item) const;
  OptionItem* CreateOptionItem();
  eng::Connection _moneyChanged;
};

}  // namespace Decor

namespace Home {

// Confirms a coin purchase. While open it holds the coin counter and a bottom medium rectangle
// in place of the collapsible one.
class PurchaseItemPopup : public PopupBase {
  ENG_COMPONENT(PurchaseItemPopup, "Home.PurchaseItemPopup")
 public:
  eng::Ref<eng::Button> _closeButton;
  eng::Ref<eng::Button> _purchaseButton;
  eng::Ref<eng::Text> _coinText;
  eng::Ref<eng::Image> _iconImage;
  eng::Ref<eng::RectTransform> _panel;
  int _value = 0;
  std::function<void()> _onBuyItemAction;
  eng::Ref<eng::Transform> _lastParent;

  static PurchaseItemPopup* Build(eng::Transform* parent);

  void Awake() override;
  void OnShow() override;
  void OnHide() override;

  PurchaseItemPopup* SetIcon(const eng::Sprite* icon);
  PurchaseItemPopup* SetCoinValue(int value);
  PurchaseItemPopup* BuyCallback(std::function<void()> callback);

 private:
  void ReturnCounter();
  void OnClose();
  void OnPurchase();
};

}  // namespace Home
