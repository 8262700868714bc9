#pragma once
#include "engine/ui/graphic.h"

namespace BubbleTeaGame {

// How far the shake has come: a filled image, 0..1.
class ShakeProgressBar : public eng::Component {
  ENG_COMPONENT(ShakeProgressBar, "BubbleTeaGame.ShakeProgressBar")
 public:
  static constexpr float kFillDuration = 0.3f;
  eng::Ref<eng::Image> _progressValue;  // scene data

  void Awake() override;
  // Showing starts it empty.
  void SetActive(bool active);
  void SetProgressValue(float value);
  float Value() const;
};

}  // namespace BubbleTeaGame
