/*
 * Sets up the in-game screen and turns its button presses into signals, popups and tweens. OnInit
 * has to come first, since it binds the clicks and prepares the child widgets. A Next press
 * travels through the ad gate to OnNextButtonClicked and so to the running step, while the steps
 * call back into the screen to show Next or to fade the flash image.
 */
#include "game/making/frame/screen_in_game.h"

#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/tween_ui.h"
#include "game/ads/mrec_collap/mrec_collap_manager.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration_manager.h"
#include "game/core/services/ads_bridge.h"
#include "uikit/wiring.h"

namespace Making {

using Framework::AudioHelper;
using Framework::VibrationManager;

void ScreenInGame::OnInit(UIManager* manager) {
  ScreenBase::OnInit(manager);
  GameScenes::CheckWired(TypeName(), {{"_bar", _bar},
                                      {"_step", _step},
                                      {"_itemPanel", _itemPanel},
                                      {"_nextButton", _nextButton},
                                      {"_missionButton", _missionButton},
                                      {"_flashImage", _flashImage},
                                      {"_missionPopup", _missionPopup}});
  _bar->OnInit();
  _step->OnInit();
  _missionPopup->OnInit();
  _itemPanel->OnInit(this, "");
  _nextButton->onClick.AddListener(this, [this] { OnNextClicked(); });
  _missionButton->onClick.AddListener(this, [this] { OnMissionClicked(); });
}

void ScreenInGame::OnShow() {
  ScreenBase::OnShow();
  if (Framework::AudioManager* audio = Framework::AudioManager::Instance()) {
    // The earlier music stops first, so two tracks do not play over each other.
    audio->StopAllMusic();
    audio->PlayMusic(Music(), MusicVolume());
  }
}

void ScreenInGame::OnNextClicked() {
  AudioHelper::PlaySound(ESound::click);
  VibrationManager::Instance()->Haptic(VibrationManager::EHapticType::LightImpact);
  // The callback tests this Ref when it runs, so a screen destroyed before the gate answers emits
  // nothing.
  eng::Ref<ScreenInGame> self = this;
  AdServices::Gate().ShowAdUnit(
      [self] {
        if (ScreenInGame* s = self.get()) s->OnNextButtonClicked.Emit();
      },
      kNextPlacement);
}

void ScreenInGame::OnMissionClicked() {
  AudioHelper::PlaySound(ESound::click);
  MRECCollapManager::Instance()->ShowCollap();
  VibrationManager::Instance()->Haptic(VibrationManager::EHapticType::LightImpact);
  _missionPopup->OnShow();
}

void ScreenInGame::SetActiveButtonNextStep(bool active) {
  eng::Button* next = _nextButton.get();
  eng::GameObject* go = next->gameObject();
  if (!active) {
    go->SetActive(false);
    return;
  }
  if (go->activeSelf()) return;
  eng::Transform* t = next->transform();
  // Hiding does not stop a pop under way, so a tween left from the last showing is ended before a
  // new one scales the same transform.
  eng::Tweens::Kill(t);
  go->SetActive(true);
  t->set_localScale({0, 0, 0});
  eng::DOScale(t, 1.0f, kNextPopDuration).SetEase(eng::Ease::OutBack);
}

// The fade starts from the image's current alpha: a FlashOut that cuts into a FlashIn at 0.6 runs
// from 0.6 to 0. The old fade is killed first, or both would write the alpha.
void ScreenInGame::Flash(float alpha, float duration, std::function<void()> callback) {
  eng::Image* flash = _flashImage.get();
  eng::Tweens::Kill(flash);
  eng::DOFade(flash, alpha, duration).OnComplete([callback] {
    if (callback) callback();
  });
}

void ScreenInGame::FlashIn(float duration, std::function<void()> callback) {
  Flash(1, duration, std::move(callback));
}

void ScreenInGame::FlashOut(float duration, std::function<void()> callback) {
  Flash(0, duration, std::move(callback));
}

}  // namespace Making
