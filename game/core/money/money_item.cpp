/*
 * Restarts one floating amount per call: text, position and alpha are reset, then both tweens run
 * for the same duration.
 */
#include "game/core/money/money_item.h"

#include <string>

#include "engine/tween/tween_ui.h"

namespace Home {

void MoneyItem::Show(int value, float duration) {
  if (_text) _text->text = std::to_string(value);
  eng::Vector2 pos = _rectTransform ? _rectTransform->anchoredPosition() : eng::Vector2{};
  if (_rectTransform) _rectTransform->set_anchoredPosition({pos.x, kStartY});
  // An earlier call's tweens must stop here, or they would keep moving and fading the restarted
  // text.
  eng::Tweens::Kill(this);
  eng::Tweens::Kill(_rectTransform.get());
  eng::Tweens::Kill(_canvasGroup.get());
  if (_canvasGroup) _canvasGroup->alpha = 1;
  eng::DOAnchorPos(_rectTransform.get(), {pos.x, kEndY}, duration);
  eng::DOFade(_canvasGroup.get(), 0, duration);
}

}  // namespace Home
