/*
 * Fills in the popup at the end of the meal and builds the one shown when the coins fall short.
 * PopupCompleted puts the character and the dishes back to their resting look and counts its
 * numbers up from zero. PopupEnoughMoney is made in code by Build, gets its listeners in OnInit
 * and then waits hidden until it is shown. Its Live and Job buttons share one flag, so a single
 * press decides which scene is loaded.
 */
#include "game/live/restaurant/restaurant_popups.h"

#include "engine/platform/culture.h"
#include "engine/platform/random.h"
#include "engine/tween/tween.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration_manager.h"
#include "game/core/config/game_config.h"
#include "game/core/loading/scene_loader.h"
#include "game/core/service_locator.h"
#include "game/live/restaurant/restaurant_handler.h"
#include "uikit/ui_build.h"
#include "uikit/wiring.h"

namespace Restaurant {

namespace {
// Counts `text` from 0 to `to` over `seconds`, to its end whatever else happens.
void CountUp(eng::Text* text, int to, float seconds) {
  // The tween may outlast the label, so the setter looks it up through the reference and skips the
  // write once it is gone.
  eng::Ref<eng::Text> ref = text;
  // The start value is fixed at 0, whatever the label shows now.
  eng::Tweens::To([] { return 0; },
                  [ref](int v) {
                    if (eng::Text* t = ref.get()) t->text = eng::Culture::FormatN0(v);
                  },
                  to, seconds)
      .SetTarget(text);
}
}  // namespace

void PopupCompleted::OnShow() {
  CompletedPopup::OnShow();
  if (_popupHeader) _popupHeader->SetActiveProfile(true);
  RestaurantManager::Instance()->SetCharacterIdle();
  RestaurantHandler* handler = nullptr;
  // Eating has changed the dishes' pictures, so the handler, if the scene has one, draws them
  // whole again.
  if (ServiceLocator::ForSceneOf(this)->TryGet(handler)) handler->Refresh();
}

void PopupCompleted::ShowLiveCount() {
  // Both counters come from this one draw, so hearts and comments keep the same proportion from
  // show to show. The casts drop the fraction: a share of 0.5 of 101 viewers would give 50.
  const int n =
      eng::Random::Shared().Range(Games::GameConfig::MinViewers, Games::GameConfig::MaxViewers);
  CountUp(_heartCountText.get(), static_cast<int>(kHeartShare * n), kCountSeconds);
  CountUp(_commentCountText.get(), static_cast<int>(kCommentShare * n), kCountSeconds);
}

}  // namespace Restaurant

namespace {
namespace ui = GameScenes::ui;
void Load(const char* path) { ServiceLocator::Global()->Get<SceneLoader>()->FadeIn(path); }
}  // namespace

PopupEnoughMoney* PopupEnoughMoney::Build(eng::Transform* parent) {
  eng::RectTransform* root = ui::Full(parent, "PopupEnoughMoney");
  root->gameObject()->AddComponent<eng::CanvasGroup>();
  ui::AddImage(root, "home/dim");
  auto* p = root->gameObject()->AddComponent<PopupEnoughMoney>();
  // Designated initializers must follow the order in which the struct declares its fields; those
  // left out keep their defaults.
  eng::RectTransform* panel =
      ui::Rect(root, {.name = "Panel", .size = {880, 900}, .sprite = "home/popup_panel"});
  ui::Label(panel, {.name = "Title", .pos = {0, 350}, .size = {780, 110}},
            {.text = "Not enough coins", .fontSize = 60, .bold = true});
  ui::Label(panel, {.name = "Message", .pos = {0, 200}, .size = {760, 140}},
            {.text = "Stream or work a shift to earn more, or pick cheaper dishes.",
             .fontSize = 38,
             .bestFit = true});
  // The two scene buttons are 340 wide and sit 400 apart, which leaves a gap of 60 and keeps the
  // pair, 740 in all, within the panel's 880.
  p->_btnLive = ui::Button(panel, {.name = "EnoughMoneyLiveButton",
                                   .pos = {-200, -20},
                                   .size = {340, 140},
                                   .sprite = "home/button_mode_live",
                                   .label = "Live",
                                   .fontSize = 52});
  p->_btnJob = ui::Button(panel, {.name = "EnoughMoneyJobButton",
                                  .pos = {200, -20},
                                  .size = {340, 140},
                                  .sprite = "home/button_mode_job",
                                  .label = "Job",
                                  .fontSize = 52});
  p->_btnClose = ui::Button(panel, {.name = "EnoughMoneyCloseButton",
                                    .pos = {0, -250},
                                    .size = {340, 130},
                                    .sprite = "home/button_grey",
                                    .label = "Close"});
  p->_panel = panel;
  // The buttons do nothing yet: their listeners are added in OnInit, which reads the fields filled
  // here.
  return p;
}

void PopupEnoughMoney::OnInit(UIManager* manager) {
  PopupBase::OnInit(manager);
  // Checked before the buttons are used below, so a missing one is reported by its field name.
  GameScenes::CheckWired(
      TypeName(),
      {{"_panel", _panel}, {"_btnClose", _btnClose}, {"_btnLive", _btnLive}, {"_btnJob", _btnJob}});
  _btnClose->onClick.AddListener(this, [this] { OnBtnCloseClicked(); });
  _btnLive->onClick.AddListener(this, [this] { OnBtnLiveClicked(); });
  _btnJob->onClick.AddListener(this, [this] { OnBtnJobClicked(); });
  // Starts out hidden; the handler shows it when the balance is below the total.
  OnHide();
}

void PopupEnoughMoney::OnBtnCloseClicked() {
  Framework::AudioHelper::PlaySound(ESound::click);
  // Just hides the popup. Nothing has been paid, so the order on the table stands and can still be
  // changed.
  OnHide();
}

// One press leaves: a second would ask the loader again while the first load runs.
void PopupEnoughMoney::OnBtnLiveClicked() {
  if (_leaving) return;
  // Shared with the Job button: after Live is pressed, Job is ignored too. Nothing here clears it,
  // as the popup is expected to go with its scene.
  _leaving = true;
  Framework::AudioHelper::PlayClickWithHaptic();
  Load(Games::GameConfig::HomeScene);
}

void PopupEnoughMoney::OnBtnJobClicked() {
  // The same guard from the other side, so the scene chosen first is the one loaded.
  if (_leaving) return;
  _leaving = true;
  Framework::AudioHelper::PlayClickWithHaptic();
  Load(Games::GameConfig::JobGameScene);
}
