#include "game/live/job/completed_job_popup.h"

#include <string>

#include "engine/tween/tween_shortcuts.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/config/game_config.h"
#include "game/core/loading/scene_loader.h"
#include "game/core/service_locator.h"
#include "game/core/services/ads_bridge.h"
#include "game/live/job/job_pay.h"
#include "uikit/ui_build.h"
#include "uikit/wiring.h"

namespace JobGame {

namespace ui = GameScenes::ui;

namespace {
void GoHome() {
  ServiceLocator::Global()->Get<SceneLoader>()->FadeIn(Games::GameConfig::HomeScene);
}
}  // namespace

CompletedJobPopup* CompletedJobPopup::Build(eng::Transform* parent) {
  eng::RectTransform* root = ui::Full(parent, "CompletedJobPopup");
  root->gameObject()->AddComponent<eng::CanvasGroup>();
  ui::AddImage(root, "home/dim");
  eng::RectTransform* panel = ui::Rect(
      root, {.name = "Panel", .pos = {0, 180}, .size = {860, 960}, .sprite = "home/popup_panel"});
  ui::Label(panel, {.name = "Title", .pos = {0, 370}, .size = {760, 120}},
            {.text = "Job completed!", .fontSize = 64, .bold = true});
  ui::Label(panel, {.name = "SalaryCaption", .pos = {0, 240}, .size = {760, 80}},
            {.text = "Your salary", .fontSize = 44});
  ui::Rect(panel, {.name = "SalaryCoin",
                   .pos = {-150, 110},
                   .size = {110, 110},
                   .sprite = "money/coin",
                   .raycast = false});
  auto* p = root->gameObject()->AddComponent<CompletedJobPopup>();
  p->_panel = panel;
  p->_salaryText = ui::Label(
      panel, {.name = "SalaryText", .pos = {60, 110}, .size = {300, 120}},
      {.text = "0", .fontSize = 80, .bold = true, .alignment = eng::TextAnchor::MiddleLeft});
  p->_adButton = ui::Button(panel, {.name = "AdButton",
                                    .pos = {0, -90},
                                    .size = {560, 150},
                                    .sprite = "job/button_ad",
                                    .label = "Watch ad: 1,500",
                                    .fontSize = 46});
  p->_salaryButton = ui::Button(panel, {.name = "SalaryButton",
                                        .pos = {0, -280},
                                        .size = {420, 140},
                                        .sprite = "job/button_green",
                                        .label = "Claim",
                                        .fontSize = 52});
  return p;
}

void CompletedJobPopup::OnInit(UIManager* manager) {
  PopupBase::OnInit(manager);
  GameScenes::CheckWired("JobGame.CompletedJobPopup", {{"_panel", _panel},
                                                       {"_adButton", _adButton},
                                                       {"_salaryButton", _salaryButton},
                                                       {"_salaryText", _salaryText}});
  _adButton->onClick.AddListener(this, [this] { OnAdClicked(); });
  _salaryButton->onClick.AddListener(this, [this] { OnSalaryClicked(); });
}

CompletedJobPopup* CompletedJobPopup::SetSalary(int value) {
  _salary = value;
  _salaryText->text = std::to_string(value);
  return this;
}

void CompletedJobPopup::OnShow() {
  _isCollected = false;
  PopupBase::OnShow();
  Framework::AudioHelper::PlaySound(ESound::complete);
  eng::Tweens::Kill(_panel.get());
  _panel->set_localScale(eng::Vector3::zero());
  eng::DOScale(_panel.get(), 1, kPopSeconds).SetEase(eng::Ease::OutBack);
}

void CompletedJobPopup::Collect(int coins) {
  _isCollected = true;
  _adButton->interactable = false;
  _salaryButton->interactable = false;
  Credit(coins);
}

void CompletedJobPopup::OnSalaryClicked() {
  if (_isCollected) return;
  Collect(_salary);
  Framework::AudioHelper::PlaySound(ESound::click);
  AdServices::Gate().ShowAdUnit([] { ShowCoinFlight(kCoins, GoHome); }, kSalaryPlacement);
}

void CompletedJobPopup::OnAdClicked() {
  if (_isCollected) return;
  Framework::AudioHelper::PlaySound(ESound::click);
  eng::Ref<CompletedJobPopup> self = this;
  AdServices::Rewarded().ShowRewardVideo(
      [self] {
        if (!self || self->_isCollected) return;
        self->Collect(kAdReward);
        ShowCoinFlight(kCoins, GoHome);
      },
      "");
}

}  // namespace JobGame
