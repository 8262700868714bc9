#pragma once
#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

// A cell of the multiplier row: the factor it offers on the base reward.
class MultipleReward : public eng::Component {
  ENG_COMPONENT(MultipleReward, "MultipleReward")

 public:
  int MultipleTime = 1;
  bool IsPassive() const override { return true; }
};

// The arrow sweeping back and forth over the multiplier cells; the cell nearest to it is current
// (drawn taller) and is reported on each change.
class RewardMover : public eng::Component {
  ENG_COMPONENT(RewardMover, "RewardMover")

 public:
  static constexpr float kStartX = -355;
  static constexpr float kEndX = 355;
  static constexpr float kCurrentScaleY = 1.2f;

  float _duration = 1.5f;
  eng::Ref<eng::RectTransform> _arrow;
  std::vector<eng::Ref<eng::Transform>> _items;
  eng::Ref<eng::Transform> _currentItem;
  std::function<void(eng::Transform*)> OnItemChange;

  void StartMoveArrow();
  // The arrow stays put; the current cell is the chosen one.
  void StopMoveArrow();

  // Nearest cell in world space; the earlier one on a tie.
  eng::Transform* GetMinDistanceItem() const;
  static void ScaleUp(eng::Transform* item);
  static void ScaleDown(eng::Transform* item);

 private:
  void OnArrowMoved();
};
