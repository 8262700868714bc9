/*
 * Pays out a finished job and then leads home. Both buttons end in Collect, which marks the reward
 * as taken, disables the buttons and credits the coins, and the coin flight that follows is given
 * GoHome as its callback.
 */
#include "game/live/job/completed_job_popup.h"

#include <string>

#include "engine/tween/tween_shortcuts.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/config/game_config.h"
#include "game/core/loading/scene_loader.h"
#include "game/core/service_locator.h"
#include "game/core/services/ads_bridge.h"
#include "game/live/job/job_pay.h"
#include "game/live/job/job_widgets.h"
#include "uikit/wiring.h"

namespace JobGame {

namespace {
void GoHome() {
  ServiceLocator::Global()->Get<SceneLoader>()->FadeIn(Games::GameConfig::HomeScene);
}
}  // namespace

CompletedJobPopup* CompletedJobPopup::Build(eng::Transform* parent) {
  const EndPopupParts parts = BuildEndPopup(parent, {.name = "CompletedJobPopup",
                                                     .title = "Job completed!",
                                                     .caption = "Your salary",
                                                     .adLabel = "Watch ad: 1,500",
                                                     .plainLabel = "Claim"});
  auto* p = parts.root->gameObject()->AddComponent<CompletedJobPopup>();
  p->Wire(parts);
  return p;
}

CompletedJobPopup* CompletedJobPopup::SetSalary(int value) {
  ShowSalary(value);
  return this;
}

void CompletedJobPopup::OnShow() {
  // Rearmed on each show, so the same popup can pay again the next time.
  _isCollected = false;
  PopupBase::OnShow();
  Framework::AudioHelper::PlaySound(ESound::complete);
  PopIn();
}

void CompletedJobPopup::Collect(int coins) {
  _isCollected = true;
  DisableButtons();
  Credit(coins);
}

void CompletedJobPopup::OnSalaryClicked() {
  if (_isCollected) return;
  Collect(_salary);
  Framework::AudioHelper::PlaySound(ESound::click);
  // The salary is already credited here, so the pay does not depend on the ad. It is copied into
  // the callback, which therefore does not need the popup.
  AdServices::Gate().ShowAdUnit([salary = _salary] { ShowCoinFlight(salary, kCoins, GoHome); },
                                kSalaryPlacement);
}

void CompletedJobPopup::OnAdClicked() {
  if (_isCollected) return;
  Framework::AudioHelper::PlaySound(ESound::click);
  // The popup may be gone when the reward arrives, so the callback tests this reference. It also
  // tests the flag again, since the salary may have been claimed in the meantime.
  eng::Ref<CompletedJobPopup> self = this;
  AdServices::Rewarded().ShowRewardVideo(
      [self] {
        if (!self || self->_isCollected) return;
        self->Collect(kAdReward);
        ShowCoinFlight(kAdReward, kCoins, GoHome);
      },
      "");
}

}  // namespace JobGame
