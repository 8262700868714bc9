/*
 * Shows progress by tweening an image's fill: SetActive(true) empties it and SetProgressValue
 * animates it to a new value.
 */
#include "game/cooking/bubbletea/shake_progress_bar.h"

#include "engine/tween/tween_ui.h"
#include "uikit/wiring.h"

namespace BubbleTeaGame {

void ShakeProgressBar::Awake() {
  GameScenes::CheckWired(TypeName(), {{"_progressValue", _progressValue}});
}

void ShakeProgressBar::SetActive(bool active) {
  if (active) {
    // A fill tween still running would overwrite the zero.
    eng::Tweens::Kill(_progressValue.get());
    _progressValue->fillAmount = 0;
  }
  gameObject()->SetActive(active);
}

void ShakeProgressBar::SetProgressValue(float value) {
  eng::DOFillAmount(_progressValue.get(), value, kFillDuration);
}

// Reads the fill as drawn, which trails the last value set until its tween ends.
float ShakeProgressBar::Value() const { return _progressValue->fillAmount; }

}  // namespace BubbleTeaGame
