#pragma once
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace Jelly {

enum class Status { Off = 0, On = 1, Progress = 2 };

// One progress dot of the in-game screen.
class ProgressItem : public eng::Component {
  ENG_COMPONENT(ProgressItem, "Jelly.ProgressItem")
 public:
  const eng::Sprite* _onSprite = nullptr;
  const eng::Sprite* _onProgressSprite = nullptr;
  const eng::Sprite* _offSprite = nullptr;
  eng::Ref<eng::Image> _image;
  Status _currentStatus = Status::Off;

  bool IsPassive() const override { return true; }
  void OnInit() { ChangeStatus(Status::Off); }
  void ChangeStatus(Status status);
};

// The dots, one per step in step order.
class ProgressStep : public eng::Component {
  ENG_COMPONENT(ProgressStep, "Jelly.ProgressStep")
 public:
  std::vector<eng::Ref<ProgressItem>> _items;

  bool IsPassive() const override { return true; }
  void OnInit();
  // An index outside the dots is ignored.
  void ActiveStep(int index, Status status);
};

// The fill bar of the gesture steps.
class ProgressBar : public eng::Component {
  ENG_COMPONENT(ProgressBar, "Jelly.ProgressBar")
 public:
  static constexpr float kFillDuration = 0.3f;
  eng::Ref<eng::Image> _progressValue;

  bool IsPassive() const override { return true; }
  void OnInit() { SetActive(false); }
  // Shown with an empty fill, or hidden.
  void SetActive(bool active);
  // Tweens the fill to `value` over 0.3 s.
  void SetProgressValue(float value);
};

}  // namespace Jelly
