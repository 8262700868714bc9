#include "game/live/job/popup_completed.h"

#include <string>

#include "engine/tween/tween_shortcuts.h"
#include "game/core/config/game_config.h"
#include "game/core/loading/scene_loader.h"
#include "game/core/service_locator.h"
#include "game/core/services/ads_bridge.h"
#include "game/live/job/job_pay.h"
#include "game/live/job/job_widgets.h"
#include "uikit/ui_build.h"
#include "uikit/wiring.h"

namespace JobGame {

namespace ui = GameScenes::ui;

namespace {
void GoHome() {
  ServiceLocator::Global()->Get<SceneLoader>()->FadeIn(Games::GameConfig::HomeScene);
}
}  // namespace

PopupCompleted* PopupCompleted::Build(eng::Transform* parent) {
  eng::RectTransform* root = ui::ScreenRoot(
      parent, {.name = "PopupCompleted", .dim = eng::Color::white(), .dimSprite = "home/dim"});
  eng::RectTransform* panel = ui::Rect(
      root, {.name = "Panel", .pos = {0, 180}, .size = {860, 960}, .sprite = "home/popup_panel"});
  ui::Label(panel, {.name = "Title", .pos = {0, 370}, .size = {760, 120}},
            {.text = "Quiz completed!", .fontSize = 64, .bold = true});
  ui::Label(panel, {.name = "SalaryCaption", .pos = {0, 240}, .size = {760, 80}},
            {.text = "You earned", .fontSize = 44});
  ui::Rect(panel, {.name = "SalaryCoin",
                   .pos = {-150, 110},
                   .size = {110, 110},
                   .sprite = "money/coin",
                   .raycast = false});
  auto* p = root->gameObject()->AddComponent<PopupCompleted>();
  p->_panel = panel;
  p->_salaryText = ui::Label(
      panel, {.name = "SalaryText", .pos = {60, 110}, .size = {300, 120}},
      {.text = "0", .fontSize = 80, .bold = true, .alignment = eng::TextAnchor::MiddleLeft});
  p->_adButton = ui::Button(panel, {.name = "AdButton",
                                    .pos = {0, -90},
                                    .size = {560, 150},
                                    .sprite = "job/button_ad",
                                    .label = "Watch ad: +1,500",
                                    .fontSize = 46});
  p->_salaryButton = ui::Button(panel, {.name = "SalaryButton",
                                        .pos = {0, -280},
                                        .size = {420, 140},
                                        .sprite = "job/button_green",
                                        .label = "Home",
                                        .fontSize = 52});
  return p;
}

void PopupCompleted::OnInit(UIManager* manager) {
  PopupBase::OnInit(manager);
  GameScenes::CheckWired("JobGame.PopupCompleted", {{"_panel", _panel},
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
        ShowCoinFlight(kCoins, GoHome);
      },
      "");
}

}  // namespace JobGame
