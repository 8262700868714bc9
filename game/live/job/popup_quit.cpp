/*
 * Asks whether to leave the job while the game stands still behind the popup. Showing it sets the
 * global time scale to 0, and both ways out, OnHide and the Quit button, set it back to 1.
 * Quitting also returns the coins the job has paid so far.
 */
#include "game/live/job/popup_quit.h"

#include "engine/tween/tween_shortcuts.h"
#include "game/core/config/game_config.h"
#include "game/core/loading/scene_loader.h"
#include "game/core/service_locator.h"
#include "game/live/job/job_game_config.h"
#include "game/live/job/job_game_controller.h"
#include "game/live/job/job_pay.h"
#include "game/live/job/job_widgets.h"
#include "uikit/ui_build.h"
#include "uikit/wiring.h"

namespace ui = GameScenes::ui;

PopupQuit* PopupQuit::Build(eng::Transform* parent) {
  eng::RectTransform* root = ui::ScreenRoot(
      parent, {.name = "PopupQuit", .dim = eng::Color::white(), .dimSprite = "home/dim"});
  eng::RectTransform* panel = ui::Rect(
      root, {.name = "Panel", .pos = {0, 200}, .size = {820, 640}, .sprite = "home/popup_panel"});
  ui::Label(panel, {.name = "Title", .pos = {0, 210}, .size = {720, 110}},
            {.text = "Quit the job?", .fontSize = 60, .bold = true});
  ui::Label(panel, {.name = "Message", .pos = {0, 40}, .size = {720, 170}},
            {.text = "The coins of this job will be taken back.", .fontSize = 42});
  // The references are filled in here because OnInit checks them and adds listeners to both
  // buttons.
  auto* p = root->gameObject()->AddComponent<PopupQuit>();
  p->_panel = panel;
  p->_btnQuit = ui::Button(panel, {.name = "QuitButton",
                                   .pos = {-190, -190},
                                   .size = {320, 130},
                                   .sprite = "home/button_grey",
                                   .label = "Quit",
                                   .fontSize = 48});
  p->_btnCancel = ui::Button(panel, {.name = "CancelButton",
                                     .pos = {190, -190},
                                     .size = {320, 130},
                                     .sprite = "job/button_green",
                                     .label = "Go on",
                                     .fontSize = 48});
  return p;
}

void PopupQuit::OnInit(UIManager* manager) {
  PopupBase::OnInit(manager);
  GameScenes::CheckWired(TypeName(),
                         {{"_panel", _panel}, {"_btnQuit", _btnQuit}, {"_btnCancel", _btnCancel}});
  // Gives the first pop-in its starting scale; OnHide restores it for later ones.
  _panel->set_localScale(eng::Vector3::zero());
  _btnQuit->onClick.AddListener(this, [this] { OnButtonQuitClicked(); });
  _btnCancel->onClick.AddListener(this, [this] { OnButtonCancelClicked(); });
}

// With the time scale at 0 an ordinary tween would stand still, so SetUpdate(true) makes the
// pop-in run on unscaled time.
void PopupQuit::OnShow() {
  PopupBase::OnShow();
  eng::Tweens::Kill(_panel.get());
  eng::Time::set_timeScale(0);
  eng::DOScale(_panel.get(), 1, JobGame::JobGameConfig::DefaultDuration)
      .SetEase(eng::Ease::OutBack)
      .SetUpdate(true);
}

// Closes at once, without an animation. A pop-in still running is killed before the scale is
// reset, or it would go on enlarging the panel.
void PopupQuit::OnHide() {
  eng::Time::set_timeScale(1);
  PopupBase::OnHide();
  eng::Tweens::Kill(_panel.get());
  _panel->set_localScale(eng::Vector3::zero());
}

// _quitting lets the income be taken back only once, however often the button is pressed. This
// path does not go through OnHide, so it restores the time scale itself; the scale is global and
// would otherwise stay 0 in the home scene. The income is read before the scene change begins,
// while the job's controller still exists. An income of 300 lowers the balance by 300.
void PopupQuit::OnButtonQuitClicked() {
  if (_quitting) return;
  _quitting = true;
  eng::Time::set_timeScale(1);
  JobGame::ClickFeedback();
  JobGame::TakeBack(JobGame::JobGameController::Instance()->GetTotalIncome());
  ServiceLocator::Global()->Get<SceneLoader>()->FadeIn(Games::GameConfig::HomeScene);
}

// Has no guard, as a repeated press only sets the same hidden state and time scale again.
void PopupQuit::OnButtonCancelClicked() {
  JobGame::ClickFeedback();
  OnHide();
}
