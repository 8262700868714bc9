/*
 * Runs the buy dialog from opening animation to payment. Setup supplies the icon, price and cell,
 * and has to be repeated for each purchase because Buy clears the cell. OnShow and OnHide animate
 * the same panel, each first ending the other's tweens. A purchase pays before it raises
 * OnBuyItem, a static signal shared by all instances.
 */
#include "game/cooking/common/popup_buy_confirm.h"

#include "engine/tween/tween_shortcuts.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration_manager.h"
#include "game/core/config/game_config.h"
#include "game/core/money/money_manager.h"
#include "game/core/service_locator.h"
#include "game/home/mission/daily_mission_manager.h"
#include "uikit/wiring.h"

namespace BubbleTeaGame {

using Games::GameConfig;

void PopupBuyConfirm::Awake() {
  GameScenes::CheckWired(TypeName(), {{"_btnClose", _btnClose},
                                      {"_btnBuy", _btnBuy},
                                      {"_imgIcon", _imgIcon},
                                      {"_txtPrice", _txtPrice},
                                      {"_panel", _panel}});
}

void PopupBuyConfirm::OnInit(UIManager* manager) {
  PopupBase::OnInit(manager);
  // Guards against a repeated OnInit, which would add the listeners twice and run each click
  // handler twice.
  if (!_wired) {
    _wired = true;
    _btnClose->onClick.AddListener(this, [this] { OnCloseClicked(); });
    _btnBuy->onClick.AddListener(this, [this] { OnBuyClicked(); });
  }
  // The base version is called directly to hide at once, without the closing animation.
  PopupBase::OnHide();
}

void PopupBuyConfirm::OnShow() {
  PopupBase::OnShow();
  eng::RectTransform* panel = _panel.get();
  eng::Tweens::Kill(panel);
  panel->set_localScale(eng::Vector3::one());
  eng::DOPunchScale(panel, {kPunch, kPunch, kPunch}, GameConfig::DefaultDuration, 10, 1);
  // Turns the panel back from the hidden angle of 10 degrees to 0.
  eng::DOLocalRotate(panel, {}, GameConfig::DefaultDuration)
      .SetEase(eng::Ease::OutBack)
      .OnComplete([self = eng::Ref<PopupBuyConfirm>(this)] {
        // OnHide disabled the close button; it returns only when the turn is finished. The
        // reference is checked because the popup may be gone by then.
        if (self && self->_btnClose) self->_btnClose->interactable = true;
      });
}

void PopupBuyConfirm::OnHide() {
  _btnClose->interactable = false;
  eng::RectTransform* panel = _panel.get();
  eng::Tweens::Kill(panel);
  panel->set_localScale(eng::Vector3::one());
  eng::DOPunchScale(panel, {kPunch, kPunch, kPunch}, GameConfig::DefaultDuration, 10, 1);
  eng::DOLocalRotate(panel, {0, 0, kHiddenAngle}, GameConfig::DefaultDuration)
      .SetEase(eng::Ease::InBack)
      .OnComplete([self = eng::Ref<PopupBuyConfirm>(this)] {
        // The base hide waits for the animation's end, otherwise the panel would vanish before it
        // could be seen turning.
        if (self) self->PopupBase::OnHide();
      });
}

void PopupBuyConfirm::Setup(const eng::Sprite* icon, int price, ItemUI* item) {
  _imgIcon->set_sprite(icon);
  _txtPrice->text = std::to_string(price);
  _price = price;
  _currentItem = item;
}

void PopupBuyConfirm::OnCloseClicked() {
  Framework::AudioHelper::PlaySound(ESound::click);
  Hide();
}

void PopupBuyConfirm::OnBuyClicked() {
  ItemUI* item = _currentItem.get();
  // No cell means nothing is paid: Setup got null, the cell was destroyed, or Buy was already
  // pressed.
  if (!item) return;
  _currentItem = nullptr;  // one press: a second one while hiding finds no cell
  Framework::AudioHelper::PlaySound(ESound::click);
  Framework::VibrationManager::Instance()->Haptic(
      Framework::VibrationManager::EHapticType::MediumImpact);
  Hide();
  DailyMission::DailyMissionManager* missions = nullptr;
  // The mission service is optional; the purchase goes on without it.
  if (ServiceLocator::Global()->TryGet(missions) && missions)
    missions->ProgressMission(kBuyMissionId);
  // Paid before the signal, so listeners already see the reduced balance.
  MoneyManager::Instance()->UpdateMoney(-_price);
  OnBuyItem.Emit(item);
}

void PopupBuyConfirm::Hide() {
  // Without a manager the popup plays its own closing animation.
  if (UiManager)
    UiManager->HidePopup<PopupBuyConfirm>();
  else
    OnHide();
}

}  // namespace BubbleTeaGame
