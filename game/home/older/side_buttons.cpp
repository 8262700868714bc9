/*
 * Slides the side buttons in and out and keeps their badges and locks current. BaseButton stores
 * its resting place in OnInit and measures both slides from it, so OnInit must come before the
 * first slide. BonusButton follows the bonus controller's signals, and its countdown flag
 * overrules the slide's wish to enable the button. DailyButton has no signal to follow and asks
 * the missions popup on every update.
 */
#include "game/home/older/side_buttons.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/tween/tween_ui.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration_manager.h"
#include "game/core/service_locator.h"
#include "game/core/ui/ui_manager.h"
#include "game/home/hub/icon_anim.h"
#include "game/home/mission/popup_daily_missions.h"
#include "game/home/older/bonus.h"
#include "uikit/wiring.h"

namespace Home {

BaseButton* BaseButton::OnInit() {
  GameScenes::CheckWired(std::string(TypeName()) + " " + gameObject()->name(),
                         {{"Rect", Rect}, {"Btn", Btn}});
  const eng::Vector2 at = Rect->anchoredPosition();
  // Slides aim from this stored point and not from the current one, so an interrupted slide can't
  // make the button drift.
  InitialPosition = {at.x, at.y, 0};
  return this;
}

void BaseButton::AddListener(std::function<void()> onClicked) {
  clicked_.Disconnect();
  clicked_ = Btn->onClick.AddListener(this, [onClicked = std::move(onClicked)] {
    Framework::AudioHelper::PlayClickWithHaptic();
    if (onClicked) onClicked();
  });
}

void BaseButton::OnShow() {
  eng::Tweens::Kill(Rect.get());
  // The slide may end after the button is gone, so the callback tests this reference before using
  // it.
  eng::Ref<BaseButton> self(this);
  MoveButton({InitialPosition.x, InitialPosition.y}, kShowSeconds, eng::Ease::OutBack)
      .OnComplete([self] {
        if (self) self->SetInteractable(true);
      });
}

void BaseButton::OnHide(float duration) {
  // The running slide is stopped first, so an unfinished show can't enable the button again after
  // the next line disables it.
  eng::Tweens::Kill(Rect.get());
  SetInteractable(false);
  // A left button resting at x 40 goes to -260, a right one at -40 goes to 260.
  const float dx = direction == Direction::Right ? kHideOffset : -kHideOffset;
  MoveButton({InitialPosition.x + dx, InitialPosition.y}, duration, eng::Ease::InBack);
}

eng::Tween BaseButton::MoveButton(eng::Vector2 position, float duration, eng::Ease ease) {
  return eng::DOAnchorPos(Rect.get(), position, duration).SetEase(ease);
}

void BaseButton::SetInteractable(bool interactable) { Btn->interactable = interactable; }

// ---- BonusButton ----

void BonusButton::Start() {
  _bonusController = BonusController::Ensure();
  timeUp_ = _bonusController->OnTimeUp.Connect(this, [this] { OnTimeUpCallback(); });
  remaining_ = _bonusController->OnTimeRemainingChanged.Connect(
      this, [this](int m, int s) { OnTimeRemainingChangedCallback(m, s); });
  // The signals report later changes only, so a countdown already running has to be read here.
  OnShow(!_bonusController->IsCountingDown());
}

void BonusButton::OnDestroy() {
  timeUp_.Disconnect();
  remaining_.Disconnect();
}

BonusButton* BonusButton::OnShow(bool isActive) {
  // The flag is set before SetInteractable below, which reads it.
  _isCountingDown = !isActive;
  if (_locked) _locked->SetActive(!isActive);
  SetNotiIcon(isActive);
  if (IconAnim* anim = _iconAnim.get()) anim->SetCanPlay(isActive);
  SetInteractable(isActive);
  return this;
}

void BonusButton::SetInteractable(bool interactable) {
  // The end of the base class's show slide asks for true; during a countdown the answer stays
  // false.
  Btn->interactable = interactable && !_isCountingDown;
}

BonusButton* BonusButton::SetNotiIcon(bool active) {
  if (_notiIcon) _notiIcon->SetActive(active);
  return this;
}

BonusButton* BonusButton::SetTextCountdown(const std::string& text) {
  if (_txtCountdown) _txtCountdown->text = text;
  return this;
}

void BonusButton::OnTimeUpCallback() { OnShow(true); }

void BonusButton::OnTimeRemainingChangedCallback(int minutesLeft, int secondsLeft) {
  SetTextCountdown(FormatCountdown(minutesLeft, secondsLeft));
}

std::string BonusButton::FormatCountdown(int minutes, int seconds) {
  // 4 and 7 give "04:07"; -1 and 5 give "00:05".
  return fmt::format("{:02}:{:02}", std::max(minutes, 0), std::max(seconds, 0));
}

// ---- DailyButton ----

void DailyButton::Update() {
  auto* ui = UIManager::HasInstance() ? UIManager::Instance() : nullptr;
  auto* missions = ui ? ui->GetPopup<DailyMission::PopupDailyMissions>() : nullptr;
  // A missing manager or popup turns the badge off.
  SetNotiIcon(missions && missions->AnyMissionCanReceiveReward());
}

void DailyButton::SetNotiIcon(bool active) {
  // This runs on every update, so the object is touched only when its state differs.
  if (_notiIcon && _notiIcon->activeSelf() != active) _notiIcon->SetActive(active);
}

}  // namespace Home
