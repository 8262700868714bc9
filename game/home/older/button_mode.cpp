/*
 * Handles a mode button's click according to its state, and its optional pulse. OnInit connects
 * the click, and HandleButtonClick later decides whether to run the given action, show an unlock
 * notice or do nothing.
 */
#include "game/home/older/button_mode.h"

#include <string>

#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration_manager.h"
#include "game/core/ui/ui_manager.h"
#include "game/home/hub/popup_unlock_at.h"
#include "uikit/wiring.h"

namespace Home {

ButtonMode* ButtonMode::OnInit(std::function<void()> onClick) {
  GameScenes::CheckWired(std::string(TypeName()) + " " + gameObject()->name(),
                         {{"_button", _button}});
  // Drops the earlier connection, so calling OnInit again replaces the action instead of running
  // both.
  clicked_.Disconnect();
  clicked_ = _button->onClick.AddListener(
      this, [this, onClick = std::move(onClick)] { HandleButtonClick(onClick); });
  return this;
}

ButtonMode* ButtonMode::SetButtonState(ButtonState state) {
  _state = state;
  if (_lockIcon) _lockIcon->SetActive(state == ButtonState::Locked);
  return this;
}

void ButtonMode::StartButtonAnim() {
  // Stopping first resets the scale to 1, so a restarted pulse does not begin from a half-grown
  // button.
  StopButtonAnim();
  eng::DOScale(transform(), kPulseScale, kPulseSeconds)
      .SetEase(eng::Ease::InOutSine)
      .SetLoops(-1, eng::LoopType::Yoyo);
}

void ButtonMode::StopButtonAnim() {
  eng::Tweens::Kill(transform());
  transform()->set_localScale({1, 1, 1});
}

void ButtonMode::HandleButtonClick(const std::function<void()>& onClick) {
  // Comes before the switch, so a refused press still gives feedback.
  Framework::AudioHelper::PlayClickWithHaptic();
  switch (_state) {
    case ButtonState::NotEnoughResources:
      return;
    case ButtonState::Locked: {
      // Without a UIManager, or if no notice comes back, a locked press ends quietly.
      auto* ui = UIManager::HasInstance() ? UIManager::Instance() : nullptr;
      if (auto* notice = ui ? ui->ShowPopup<PopupUnlockAt>() : nullptr) {
        notice->SetUnlockLevelText(_levelToUnlock);
        // The notice's own setter writes nothing; say which level opens the mode.
        notice->SetContent("Unlock at level " + std::to_string(_levelToUnlock));
      }
      return;
    }
    case ButtonState::Unlocked:
      if (onClick) onClick();
      return;
  }
}

}  // namespace Home
