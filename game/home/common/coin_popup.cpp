/*
 * Lends the shared coin counter to a popup and hands it back to its earlier parent. The money and
 * collapse managers must exist when a popup opens, while the ads manager may be absent.
 */
#include "game/home/common/coin_popup.h"

#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/ads/ads_manager.h"
#include "game/ads/mrec_collap/mrec_collap_manager.h"
#include "game/core/config/game_config.h"
#include "game/core/money/money_manager.h"

namespace Home {

void OpenCoinPopup(eng::RectTransform* panel, eng::Transform* popup,
                   eng::Ref<eng::Transform>& lastParent) {
  if (panel) {
    // A tween left from an earlier opening would otherwise compete with the new one over the
    // scale.
    eng::Tweens::Kill(panel);
    panel->set_localScale(eng::Vector3{0, 0, 0});
    eng::DOScale(panel, 1.0f, Games::GameConfig::DefaultDuration).SetEase(eng::Ease::OutBack);
  }
  MoneyManager* money = MoneyManager::Instance();
  // Read before the counter is given its new parent, or the way back would be lost.
  lastParent = money->transform()->parent();
  money->SetCurrentParent(popup);
  MRECCollapManager::Instance()->HideAndStopCollap();
  if (AdsManager* ads = AdsManager::instance.get()) ads->ShowMRECsBottom();
}

void ReturnCoinCounter(const eng::Ref<eng::Transform>& lastParent) {
  if (lastParent) MoneyManager::Instance()->SetCurrentParent(lastParent.get());
}

}  // namespace Home
