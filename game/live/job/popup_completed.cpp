/*
 * Shows the quiz's earnings and leaves for the home scene by one of two ways: at once, or after a
 * rewarded video and its coin flight. _done is shared by both ways, so whichever finishes first
 * shuts out the other.
 */
#include "game/live/job/popup_completed.h"

#include <string>

#include "engine/tween/tween_shortcuts.h"
#include "game/core/config/game_config.h"
#include "game/core/loading/scene_loader.h"
#include "game/core/service_locator.h"
#include "game/core/services/ads_bridge.h"
#include "game/live/job/job_pay.h"
#include "game/live/job/job_widgets.h"
#include "uikit/wiring.h"

namespace JobGame {

namespace {
// Uses nothing of the popup, so it can also serve as the coin flight's callback after the popup is
// gone.
void GoHome() {
  ServiceLocator::Global()->Get<SceneLoader>()->FadeIn(Games::GameConfig::HomeScene);
}
}  // namespace

// The amount in the ad label is plain text, so it must be changed together with kAdReward.
PopupCompleted* PopupCompleted::Build(eng::Transform* parent) {
  const EndPopupParts parts = BuildEndPopup(parent, {.name = "PopupCompleted",
                                                     .title = "Quiz completed!",
                                                     .caption = "You earned",
                                                     .adLabel = "Watch ad: +1,500",
                                                     .plainLabel = "Home"});
  auto* p = parts.root->gameObject()->AddComponent<PopupCompleted>();
  p->Wire(parts);
  return p;
}

PopupCompleted* PopupCompleted::SetSalary(int value) {
  ShowSalary(value);
  return this;
}

void PopupCompleted::OnShow() {
  eng::Log::Error("OnShow 1");
  PopupBase::OnShow();
  PopIn();
  eng::Log::Error("OnShow 2");
}

void PopupCompleted::OnSalaryClicked() {
  if (_done) return;
  _done = true;
  ClickFeedback();
  DisableButtons();
  GoHome();  // the rounds paid already
}

void PopupCompleted::OnAdClicked() {
  if (_done) return;
  ClickFeedback();
  eng::Ref<PopupCompleted> self = this;
  // _done is not set when the video starts, so without a reward both buttons remain usable.
  AdServices::Rewarded().ShowRewardVideo(
      [self] {
        // Tested again because time has passed: a second reward, or one arriving after Home was
        // pressed, pays nothing.
        if (!self || self->_done) return;
        self->_done = true;
        self->DisableButtons();
        Credit(kAdReward);
        ShowCoinFlight(kAdReward, kCoins, GoHome);
      },
      "");
}

}  // namespace JobGame
