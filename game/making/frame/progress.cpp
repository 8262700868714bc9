/*
 * Shows step progress as dots and gesture progress as a fill bar. ProgressStep passes a status to
 * one dot by index, and the dot turns it into a sprite; the bar works apart from them on its own
 * image.
 */
#include "game/making/frame/progress.h"

#include "engine/tween/tween.h"
#include "engine/tween/tween_ui.h"

namespace Making {

void ProgressItem::ChangeStatus(Status status) {
  // The status is kept even when there is no image to draw it.
  _currentStatus = status;
  eng::Image* image = _image.get();
  if (!image) return;
  switch (status) {
    case Status::Off:
      image->set_sprite(_offSprite);
      break;
    case Status::On:
      image->set_sprite(_onSprite);
      break;
    case Status::Progress:
      image->set_sprite(_onProgressSprite);
      break;
  }
}

void ProgressStep::OnInit() {
  for (auto& item : _items)
    if (item) item->OnInit();
}

void ProgressStep::ActiveStep(int index, Status status) {
  if (index < 0 || index >= static_cast<int>(_items.size())) return;
  if (ProgressItem* item = _items[static_cast<size_t>(index)].get()) item->ChangeStatus(status);
}

void ProgressBar::SetActive(bool active) {
  gameObject()->SetActive(active);
  if (!active) return;
  if (eng::Image* fill = _progressValue.get()) {
    // A fill tween still running would overwrite the zero.
    eng::Tweens::Kill(fill);
    fill->fillAmount = 0;
  }
}

void ProgressBar::SetProgressValue(float value) {
  eng::Image* fill = _progressValue.get();
  if (!fill) return;
  // Quick successive calls would otherwise leave several tweens writing the same fill.
  eng::Tweens::Kill(fill);
  eng::DOFillAmount(fill, value, kFillDuration);
}

}  // namespace Making
