#include "game/cooking/bubbletea/shake_progress_bar.h"

#include "engine/tween/tween_ui.h"
#include "uikit/wiring.h"

namespace BubbleTeaGame {

void ShakeProgressBar::Awake() {
  GameScenes::CheckWired(TypeName(), {{"_progressValue", _progressValue}});
}

void ShakeProgressBar::SetActive(bool active) {
  if (active && _progressValue) {
    eng::Tweens::Kill(_progressValue.get());
    _progressValue->fillAmount = 0;
  }
  gameObject()->SetActive(active);
}

void ShakeProgressBar::SetProgressValue(float value) {
  if (_progressValue) eng::DOFillAmount(_progressValue.get(), value, kFillDuration);
}

float ShakeProgressBar::Value() const { return _progressValue ? _progressValue->fillAmount : 0; }

}  // namespace BubbleTeaGame
