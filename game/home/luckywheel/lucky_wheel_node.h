#pragma once
#include <functional>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/home/luckywheel/lucky_wheel_config.h"

// One slice of the wheel.
class LuckyWheelNode : public eng::Component {
  ENG_COMPONENT(LuckyWheelNode, "LuckyWheelNode")
 public:
  std::string _id;
  float _rotationValue = 0;  // wheel angle (degrees) that puts this slice under the pointer
  eng::Ref<eng::RectTransform> _rectTransform;
  eng::Ref<eng::Image> _pieceImage;
  eng::Color _targetColor{1, 0.85f, 0.3f, 1};

  const std::string& Id() const { return _id; }
  eng::RectTransform* RectTransform() const { return _rectTransform.get(); }
  float RotationValue() const { return _rotationValue; }

  void LoadConfig(const LuckyWheelRewardConfig& config) { _id = config.RewardId; }
  // Blinks the slice to the target colour 12 times within `duration`, then runs onCompleted.
  void PlayAnimationReward(float duration, std::function<void()> onCompleted);
};
