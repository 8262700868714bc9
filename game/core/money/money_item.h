#pragma once
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace Home {

// Floating "+amount" text that rises a little and fades out.
class MoneyItem : public eng::Component {
  ENG_COMPONENT(MoneyItem, "Home.MoneyItem")
 public:
  // Anchored y where the text appears and where it has risen to when it has faded.
  static constexpr float kStartY = -70, kEndY = -50;

  eng::Ref<eng::CanvasGroup> _canvasGroup;
  eng::Ref<eng::Text> _text;
  eng::Ref<eng::RectTransform> _rectTransform;

  void Show(int value, float duration);
};

}  // namespace Home
