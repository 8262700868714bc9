/*
 * Runs a banner that offers coins for a rewarded video. OnInit leaves it scaled to zero and deaf
 * to taps, OnShow pops it in and starts the countdown, and both the countdown and a paid video end
 * in OnHide. The scale, the fade and the shine are separate tweens on separate targets, so each is
 * killed and restarted on its own.
 */
#include "game/live/livestream/donate_panel.h"

#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/tween_ui.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration.h"
#include "game/core/services/ads_bridge.h"
#include "game/framework/framework_utility.h"

namespace Livestream {

void DonatePanel::OnInit() {
  if (_avatar && !_avatarSprites.empty())
    _avatar->set_sprite(FrameWorkUtility::PickRandom(_avatarSprites));
  if (_claimButton) _claimButton->onClick.AddListener(this, [this] { OnClaimButtonClicked(); });
  eng::Tweens::Kill(transform());
  transform()->set_localScale({0, 0, 0});
  if (eng::CanvasGroup* group = _canvasGroup.get()) {
    group->alpha = 0;
    group->blocksRaycasts = false;
  }
}

void DonatePanel::Fade(bool shown) {
  eng::CanvasGroup* group = _canvasGroup.get();
  if (!group) return;
  eng::Tweens::Kill(group);
  // Taps are switched at the start of the fade, so a banner that is fading out can no longer be
  // pressed.
  group->blocksRaycasts = shown;
  eng::DOFade(group, shown ? 1.0f : 0.0f, kPopDuration);
}

void DonatePanel::OnShow() {
  Framework::AudioHelper::PlaySound(ESound::jelly_Message);
  Vibration::Vibrate(kVibrationMs);
  eng::Tweens::Kill(transform());
  eng::DOScale(transform(), 1.0f, kPopDuration);
  Fade(true);
  eng::Ref<DonatePanel> self = this;
  // Counts in unscaled time, so a paused game does not keep the banner up.
  _countdownTween = eng::Tweens::DelayedCall(
      kShowSeconds,
      [self] {
        if (DonatePanel* d = self.get()) d->OnHide();
      },
      true);
  StartShine();
}

void DonatePanel::OnHide() {
  _countdownTween.Kill();
  eng::Tweens::Kill(transform());
  eng::DOScale(transform(), 0.0f, kPopDuration);
  Fade(false);
  StopShine();
}

void DonatePanel::OnClaimButtonClicked() {
  Framework::AudioHelper::PlaySound(ESound::click);
  eng::Ref<DonatePanel> self = this;
  AdServices::Rewarded().ShowRewardVideo(
      [self] {
        // Starting the video does not stop the countdown, so the banner may be hidden by now; the
        // reward is still paid, since _claimed decides and not visibility.
        DonatePanel* d = self.get();
        // One press, one reward: a video reported twice, or a second press, pays nothing more.
        if (!d || d->_claimed) return;
        d->_claimed = true;
        if (d->_claimButton) d->_claimButton->interactable = false;
        d->_countdownTween.Kill();
        if (MoneyManager* money = d->_money.get()) money->CollectMoney(kReward, kCoins, nullptr);
        d->OnHide();
      },
      "");
}

// The shine runs on real time, looping, while the banner shows.
void DonatePanel::StartShine() {
  eng::Image* shine = _effect.get();
  if (!shine) return;
  eng::Tweens::Kill(shine);
  // Starts from 0 so that the pulse runs between clear and 0.8, one second each way.
  shine->color.a = 0;
  eng::DOFade(shine, 0.8f, kShineSeconds).SetLoops(-1, eng::LoopType::Yoyo).SetUpdate(true);
}

void DonatePanel::StopShine() {
  eng::Image* shine = _effect.get();
  if (!shine) return;
  eng::Tweens::Kill(shine);
  // The kill leaves the alpha wherever the pulse was, so it is cleared by hand.
  shine->color.a = 0;
}

}  // namespace Livestream
