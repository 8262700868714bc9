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
void GoHome() {
  ServiceLocator::Global()->Get<SceneLoader>()->FadeIn(Games::GameConfig::HomeScene);
}
}  // namespace

PopupCompleted* PopupCompleted::Build(eng::Transform* parent) {
  const EndPopupParts parts = BuildEndPopup(parent, {.name = "PopupCompleted",
                                                     .title = "Quiz completed!",
                                                     .caption = "You earned",
                                                     .adLabel = "Watch ad: +1,500",
                                                     .plainLabel = "Home"});
  auto* p = parts.root->gameObject()->AddComponent<PopupCompleted>();
  p->_panel = parts.panel;
  p->_salaryText = parts.salaryText;
  p->_adButton = parts.adButton;
  p->_salaryButton = parts.plainButton;
  return p;
}

void PopupCompleted::OnInit(UIManager* manager) {
  PopupBase::OnInit(manager);
  GameScenes::CheckWired(TypeName(), {{"_panel", _panel},
                                                    {"_adButton", _adButton},
                                                    {"_salaryButton", _salaryButton},
                                                    {"_salaryText", _salaryText}});
  _adButton->onClick.AddListener(this, [this] { OnAdClicked(); });
  _salaryButton->onClick.AddListener(this, [this] { OnSalaryClicked(); });
}

PopupCompleted* PopupCompleted::SetSalary(int value) {
  _salary = value;
  _salaryText->text = std::to_string(value);
  return this;
}

void PopupCompleted::OnShow() {
  eng::Log::Error("OnShow 1");
  PopupBase::OnShow();
  eng::Tweens::Kill(_panel.get());
  _panel->set_localScale(eng::Vector3::zero());
  eng::DOScale(_panel.get(), 1, kPopSeconds).SetEase(eng::Ease::OutBack);
  eng::Log::Error("OnShow 2");
}

void PopupCompleted::OnSalaryClicked() {
  if (_done) return;
  _done = true;
  ClickFeedback();
  _adButton->interactable = false;
  _salaryButton->interactable = false;
  GoHome();  // the rounds paid already
}

void PopupCompleted::OnAdClicked() {
  if (_done) return;
  ClickFeedback();
  eng::Ref<PopupCompleted> self = this;
  AdServices::Rewarded().ShowRewardVideo(
      [self] {
        if (!self || self->_done) return;
        self->_done = true;
        self->_adButton->interactable = false;
        self->_salaryButton->interactable = false;
        Credit(kAdReward);
        ShowCoinFlight(kAdReward, kCoins, GoHome);
      },
      "");
}

}  // namespace JobGame
