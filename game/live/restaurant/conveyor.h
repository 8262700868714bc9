#pragma once
#include <vector>

#include "engine/core/signal.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/live/restaurant/dish_menu.h"

class DishOnConveyor;

namespace Restaurant {

// The endless belt: two rows of copies of the menu slide by one row's width and start over.
class Conveyor : public eng::Component {
  ENG_COMPONENT(Conveyor, "Restaurant.Conveyor")
 public:
  static constexpr float kHeight = 334;

  float speed = 1;    // seconds per dish of one pass
  bool flip = false;  // leftwards instead of rightwards
  eng::Ref<DishOnConveyor> dishTemplate;
  const DishOnConveyorSO* data = nullptr;
  eng::Ref<eng::RectTransform> CovenyorRect;
  eng::Ref<eng::RectTransform> loopCovenyorRect;  // the first child: the second row of copies
  eng::Ref<eng::HorizontalLayoutGroup> gridLayoutGroup;
  int itemCount = 0;
  std::vector<eng::Ref<DishOnConveyor>> dishes;  // every copy, both rows

  // Makes the two rows of copies of `data`; the builder calls it once the fields are set.
  void Create();
  void Start() override;
  float Step() const;  // one dish's width on the belt
};

}  // namespace Restaurant

// One dish on the belt, with the other copy of its menu entry.
class DishOnConveyor : public eng::Component {
  ENG_COMPONENT(DishOnConveyor, "DishOnConveyor")
 public:
  static constexpr float kMoveSeconds = 0.65f;
  static constexpr float kPopSeconds = 0.5f;

  eng::Ref<eng::Button> button;
  eng::Ref<eng::Image> displayImage;
  eng::Ref<eng::RectTransform> displayRect;
  eng::Ref<eng::Text> priceText;
  DishOnConveyorData dish;
  eng::Ref<DishOnConveyor> dishClone;
  eng::Tween moveTween;
  bool isMovedToTable = false;

  void Init(const DishOnConveyorData& data, DishOnConveyor* clone);
  const DishData& GetData() const { return dish.DataSO->Data; }
  int GetCost() const { return dish.Cost; }
  // Shows or hides the picture; a hidden copy takes no taps, so one entry is placed once.
  void SetDisplay(bool display);
  // To `tableRect` from the belt, or back to the belt from the table.
  void MoveToTable(eng::RectTransform* tableRect);
  void OnClicked();
};
