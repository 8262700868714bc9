/*
 * Slides the item strip between its hidden and shown heights while fading it. Show and hide mirror
 * each other: each ends the slide under way, jumps to its own starting height and reports through
 * the callback.
 */
#include "game/making/jelly/item_panel.h"

#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/tween_ui.h"

namespace Jelly {

void ItemPanel::OnInit(ScreenBase* inGameScreen, const std::string& /*position*/) {
  _inGameScreen = inGameScreen;
}

void ItemPanel::OnShow(std::function<void()> onCompleted) {
  eng::RectTransform* rt = _itemPanelRect.get();
  if (!rt) return;
  eng::Tweens::Kill(rt);
  // The x is kept and only the height jumps, so a show during a half-done hide still runs the full
  // way from kHiddenY.
  rt->set_anchoredPosition({rt->anchoredPosition().x, kHiddenY});
  eng::DOAnchorPos(rt, {rt->anchoredPosition().x, kShownY}, kSlideDuration)
      .SetEase(eng::Ease::OutBack);
  eng::DOFade(_canvasGroup.get(), 1, kSlideDuration).OnComplete([onCompleted] {
    if (onCompleted) onCompleted();
  });
}

void ItemPanel::OnHide(std::function<void()> onCompleted) {
  eng::RectTransform* rt = _itemPanelRect.get();
  if (!rt) return;
  eng::Tweens::Kill(rt);
  rt->set_anchoredPosition({rt->anchoredPosition().x, kShownY});
  eng::DOAnchorPos(rt, {rt->anchoredPosition().x, kHiddenY}, kSlideDuration)
      .SetEase(eng::Ease::InBack);
  // The fade lasts as long as the slide, so its end also marks the strip's arrival at kHiddenY.
  eng::DOFade(_canvasGroup.get(), 0, kSlideDuration).OnComplete([onCompleted] {
    if (onCompleted) onCompleted();
  });
}

void ItemPanel::CreateItemUIList(
    const std::vector<std::shared_ptr<Games::Common::BaseItemData>>& /*list*/) {}

}  // namespace Jelly
