#pragma once
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/core/ui/ui_manager.h"
#include "game/live/restaurant/conveyor.h"
#include "game/live/restaurant/dish.h"

namespace Restaurant {

// The ordering screen: three dishes picked off the belt onto the table ("n/3", "{0}$"), then Pay
// (a balance equal to the total pays; short of it, the not-enough-money popup), the fade, and the
// meal with those dishes. Pay takes one press.
class RestaurantHandler : public ScreenBase {
  ENG_COMPONENT(RestaurantHandler, "Restaurant.RestaurantHandler")
 public:
  static constexpr int kPlaces = 3;
  static constexpr float kPulseScale = 1.1f, kPulseSeconds = 0.36f;

  std::vector<eng::Ref<eng::RectTransform>> tableTransforms;
  std::vector<eng::Ref<DishOnConveyor>> dishesOnConveyor;  // per place: its dish, or empty
  std::vector<eng::Ref<Dish>> dishesOnTable;               // the meal's dishes, one per place
  eng::Ref<eng::Text> dishAmountText;
  eng::Ref<eng::Text> costText;
  eng::Ref<eng::Button> buttonPay;
  eng::Ref<eng::Button> _btnBack;
  const eng::Sprite* _buttonOff = nullptr;
  const eng::Sprite* _buttonOn = nullptr;
  int _price = 0;

  void OnInit(UIManager* manager) override;
  bool IsAllDishesEaten() const;
  int FilledPlaces() const;

  void OnDishOnConvenyorClick(bool isSelect, DishOnConveyor* dish);
  void SetDishAmountUI();
  void SetCostUI();
  void OnButtonPayClick();
  void PayFood();
  void OnBtnBackClicked();
  // Every dish of the meal shows whole again.
  void Refresh();

 private:
  void StartButtonPlayAnim();
  void StopButtonPlayAnim();
  bool _paid = false;
};

}  // namespace Restaurant
