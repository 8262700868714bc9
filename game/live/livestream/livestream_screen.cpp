/*
 * Runs the live show's overlay in timed stages. OnShow fills in the player's saved figures and
 * silences the music; StartShow, one second later, picks the track, sets the counter, comments and
 * emojis going and queues the donation banner. OnHide stops those running parts. An eat-fast press
 * goes out through a signal for others to act on, while an ads press goes straight to the scene's
 * controller.
 */
#include "game/live/livestream/livestream_screen.h"

#include "engine/tween/tween.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration_manager.h"
#include "game/core/service_locator.h"
#include "game/core/session/game_session.h"
#include "game/home/settings/popup_setting.h"
#include "game/live/livestream/livestream_game_manager.h"
#include "uikit/wiring.h"

namespace Livestream {

using Framework::AudioHelper;
using Framework::VibrationManager;

void LivestreamScreen::OnInit(UIManager* manager) {
  ScreenBase::OnInit(manager);
  // The methods below use these parts without null checks, so each one has to be wired before the
  // screen is shown.
  GameScenes::CheckWired(TypeName(), {{"_livestreamPanel", _livestreamPanel},
                                      {"_commentHandler", _commentHandler},
                                      {"_emojiFx", _emojiFx},
                                      {"_btnAds", _btnAds},
                                      {"_donatePanel", _donatePanel},
                                      {"_chatInput", _chatInput},
                                      {"_eatFastButton", _eatFastButton},
                                      {"_avatarUpdater", _avatarUpdater},
                                      {"_btnSettings", _btnSettings},
                                      {"_miniAvatar", _miniAvatar},
                                      {"_coinLine", _coinLine}});
  _donatePanel->OnInit();
  _chatInput->OnInit();
  _btnAds->onClick.AddListener(this, [this] { OnButtonAdsClicked(); });
  _btnSettings->onClick.AddListener(this, [this] { OnButtonSettingsClicked(); });
  _eatFastButton->OnInit();
  _eatFastButton->onClick.Connect(this, [this] { OnEatFastButtonClicked(); });
}

void LivestreamScreen::OnShow() {
  ScreenBase::OnShow();
  // The player's level and coins as the show starts; the coin line follows every change after.
  _miniAvatar->Refresh();
  _coinLine->Refresh();
  _avatarUpdater->OnShow();
  // Leaves a silent gap until StartShow, so the food's track does not start over whatever was
  // playing.
  if (Framework::AudioManager* audio = Framework::AudioManager::Instance()) audio->StopAllMusic();
  // The wait belongs to the show, not to the screen: it runs on even if the screen hides.
  eng::Ref<LivestreamScreen> self = this;
  eng::Tweens::DelayedCall(kMusicDelay, [self] {
    if (LivestreamScreen* s = self.get()) s->StartShow();
  });
}

void LivestreamScreen::StartShow() {
  // The fallback track, kept for None and for a food type the switch does not list.
  EMusic music = EMusic::BGM_noel;
  switch (ServiceLocator::Global()->Get<GameSession>()->FoodType) {
    case EFoodType::Jelly:
      music = EMusic::bgm_jelly;
      break;
    case EFoodType::Dalgona:
      music = EMusic::bgm_dalgona;
      break;
    case EFoodType::None:
      break;
  }
  if (Framework::AudioManager* audio = Framework::AudioManager::Instance())
    audio->PlayMusic(music, kMusicVolume);
  _livestreamPanel->OnShow();
  _commentHandler->WarmPool();
  _commentHandler->IsEnableToSpawnComment = true;
  _emojiFx->Play();
  // The banner comes 3 s after OnShow: 1 s of kMusicDelay, then 2 s here. The call holds the panel
  // itself, not the screen, and tests it again because the panel may be gone by then.
  eng::Ref<DonatePanel> donate = _donatePanel;
  eng::Tweens::DelayedCall(
      kDonateDelay,
      [donate] {
        if (DonatePanel* d = donate.get()) d->OnShow();
      },
      true);
}

void LivestreamScreen::OnHide() {
  ScreenBase::OnHide();
  _livestreamPanel->OnHide();
  _emojiFx->Stop();
  _emojiFx->Clear();
  _commentHandler->IsEnableToSpawnComment = false;
}

// The signal goes out before the button is disabled, so a listener that enables the button during
// the emit is overridden.
void LivestreamScreen::OnEatFastButtonClicked() {
  OnEatFastAction.Emit();
  _eatFastButton->SetEnable(false);
}

void LivestreamScreen::OnButtonSettingsClicked() {
  AudioHelper::PlaySound(ESound::click);
  VibrationManager::Instance()->Haptic(VibrationManager::EHapticType::LightImpact);
  if (UiManager) UiManager->ShowPopup<PopupSetting>();
}

void LivestreamScreen::OnButtonAdsClicked() {
  AudioHelper::PlaySound(ESound::click);
  SetActiveButtonAds(false);
  LivestreamGameManager* manager = nullptr;
  // The controller is looked up in this screen's own scene. If none is registered, the press still
  // clicks and removes the button.
  if (ServiceLocator::ForSceneOf(this)->TryGet(manager)) manager->SetHasItemAds(true);
}

void LivestreamScreen::SetActiveButtonAds(bool active) {
  eng::Button* ads = _btnAds.get();
  ads->interactable = active;
  ads->gameObject()->SetActive(active);
}

}  // namespace Livestream
