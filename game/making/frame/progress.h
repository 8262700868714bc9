#pragma once
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "game/making/frame/making_game.h"

namespace Making {

// One progress dot of the in-game screen. Each game names its own subclass.
class ProgressItem : public eng::Component {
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
 public:
  std::vector<eng::Ref<ProgressItem>> _items;

  bool IsPassive() const override { return true; }
  void OnInit();
  // An index outside the dots is ignored.
  void ActiveStep(int index, Status status);
};

// The fill bar of the gesture steps.
class ProgressBar : public eng::Component {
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

}  // namespace Making
