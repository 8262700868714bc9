/*
 * Runs the older home's bonus: a popup that pays coins once per showing, and the countdown that
 * starts with the payment. The receive button hides the popup, updates the bonus button, starts
 * the countdown on BonusController and collects the money. The controller lives outside the scenes
 * and reports the time left through its signals, so listeners in any scene can follow it. The
 * popup's animations share _panel as their tween target, which makes the order of Punch and the
 * rotations matter.
 */
#include "game/home/older/bonus.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration_manager.h"
#include "game/core/config/game_config.h"
#include "game/core/money/money_manager.h"
#include "game/core/service_locator.h"
#include "game/home/older/side_buttons.h"
#include "uikit/ui_build.h"
#include "uikit/wiring.h"

namespace Home {

namespace ui = GameScenes::ui;
using Games::GameConfig;

// ---- BonusController ----

BonusController* BonusController::Ensure() {
  // The search comes first so that an existing controller, with its running time, is reused
  // instead of a second one being made.
  if (BonusController* c = eng::Engine::Current().FindObjectOfType<BonusController>(true)) return c;
  eng::GameObject* go = eng::GameObject::Create("BonusController");
  eng::Engine::Current().DontDestroyOnLoad(go);
  return go->AddComponent<BonusController>();
}

void BonusController::Awake() { ServiceLocator::Global()->Register<BonusController>(this); }

void BonusController::OnEnable() {
  loaded_ = eng::Engine::Current().scenes().sceneLoaded.Connect(
      this, [this](eng::Scene*) { OnSceneLoaded(); });
}

// Pairs with OnEnable; without it, switching the component off and on would leave two handlers on
// sceneLoaded.
void BonusController::OnDisable() { loaded_.Disconnect(); }

// The controller outlives scenes, so its routine is still running after a load: it is started
// again only when it is not, never twice.
void BonusController::OnSceneLoaded() {
  if (_isCountingDown && !routine_.IsRunning()) routine_ = eng::StartRoutine(this, Countdown());
}

// Clears both fields, so no countdown counts as active after quitting.
void BonusController::OnApplicationQuit() {
  _totalTime = 0;
  _isCountingDown = false;
}

// Replaces whatever time was left instead of adding to it: 5 minutes sets 300 seconds.
void BonusController::StartCountdown(float minutes) {
  _isCountingDown = true;
  _totalTime = minutes * 60;
  // The old routine must stop first, or two would subtract from _totalTime and the clock would run
  // at double speed.
  routine_.Stop();
  routine_ = eng::StartRoutine(this, Countdown());
}

eng::Routine BonusController::Countdown() {
  while (true) {
    if (_totalTime <= 0) {
      // Cleared before the signal so that OnTimeUp listeners already see IsCountingDown() as
      // false.
      _isCountingDown = false;
      OnTimeUp.Emit();
      co_return;
    }
    _totalTime -= eng::Time::deltaTime();
    // The last step can overshoot below zero; the clamp makes listeners see 0:00 instead of a
    // negative time. With 125.5 seconds left they get 2 and 5. OnTimeUp follows on the next pass,
    // a frame after 0:00.
    const float left = std::max(_totalTime, 0.0f);
    OnTimeRemainingChanged.Emit(static_cast<int>(std::floor(left / 60)),
                                static_cast<int>(std::floor(std::fmod(left, 60.0f))));
    co_await eng::NextFrame();
  }
}

// ---- PopupBonus ----

PopupBonus* PopupBonus::Build(eng::Transform* parent) {
  // Leaves _buttonObject unset; the scene has to wire it before OnInit checks the references. The
  // amount label and the payment use the same constant, so they cannot drift apart.
  eng::RectTransform* root = ui::Full(parent, "PopupBonus");
  root->gameObject()->AddComponent<eng::CanvasGroup>();
  ui::AddImage(root, "home/dim");
  auto* p = root->gameObject()->AddComponent<PopupBonus>();
  eng::RectTransform* panel =
      ui::Rect(root, {.name = "Panel", .size = {860, 900}, .sprite = "home/popup_panel"});
  ui::Label(panel, {.name = "Title", .pos = {0, 340}, .size = {760, 120}},
            {.text = "Bonus", .fontSize = 64, .bold = true});
  ui::Rect(panel,
           {.name = "Coins", .pos = {0, 90}, .size = {260, 260}, .sprite = "money/coin_pile"});
  ui::Label(panel, {.name = "Amount", .pos = {0, -110}, .size = {600, 110}},
            {.text = std::to_string(GameConfig::BonusMoneyReward), .fontSize = 84, .bold = true});
  p->_receiveButton = ui::Button(panel, {.name = "ReceiveBonusButton",
                                         .pos = {0, -290},
                                         .size = {400, 140},
                                         .color = ui::kGreen,
                                         .label = "Receive",
                                         .fontSize = 52});
  p->_buttonClose = ui::Button(panel, {.name = "CloseBonusButton",
                                       .pos = {370, 390},
                                       .size = {110, 110},
                                       .sprite = "home/button_close",
                                       .label = "X",
                                       .fontSize = 48});
  p->_panel = panel;
  return p;
}

void PopupBonus::OnInit(UIManager* manager) {
  PopupBase::OnInit(manager);
  GameScenes::CheckWired(TypeName(), {{"_receiveButton", _receiveButton},
                                             {"_buttonClose", _buttonClose},
                                             {"_buttonObject", _buttonObject},
                                             {"_panel", _panel}});
  _receiveButton->onClick.AddListener(this, [this] { OnButtonReceiveClick(); });
  _buttonClose->onClick.AddListener(this, [this] { OnButtonCloseClicked(); });
  // Needs the wired buttons and panel, so it comes after the check; it also leaves the panel
  // tilted for the first OnShow to straighten.
  OnHide();
}

// Kills every tween on the panel, a running rotation included, so callers start their rotation
// after this call and not before.
void PopupBonus::Punch() {
  eng::Tweens::Kill(_panel.get());
  eng::DOPunchScale(_panel.get(), {0.1f, 0.1f, 0.1f}, GameConfig::DefaultDuration, 10, 1);
}

void PopupBonus::OnShow() {
  PopupBase::OnShow();
  _received = false;
  _receiveButton->interactable = true;
  Punch();
  // The tween may outlive the popup, so its callback checks a Ref instead of using this.
  eng::Ref<PopupBonus> self(this);
  // Straightens the 10 degree tilt left by OnHide. Only when that is done does the close button
  // work and the receive button start to pulse.
  eng::DOLocalRotate(_panel.get(), {0, 0, 0}, GameConfig::DefaultDuration)
      .SetEase(eng::Ease::OutBack)
      .OnComplete([self] {
        if (!self) return;
        self->_buttonClose->interactable = true;
        eng::DOScale(self->_receiveButton->transform(), kPulseScale, GameConfig::DefaultDuration)
            .SetEase(eng::Ease::InOutSine)
            .SetLoops(-1, eng::LoopType::Yoyo);
      });
}

void PopupBonus::OnHide() {
  _buttonClose->interactable = false;
  // The pulse loops without end, so it has to be killed here, and the scale reset because the kill
  // can catch it anywhere between 1 and kPulseScale.
  eng::Tweens::Kill(_receiveButton->transform());
  _receiveButton->transform()->set_localScale({1, 1, 1});
  Punch();
  eng::Ref<PopupBonus> self(this);
  eng::DOLocalRotate(_panel.get(), {0, 0, 10}, GameConfig::DefaultDuration)
      .SetEase(eng::Ease::InBack)
      .OnComplete([self] {
        // The qualified call runs the base version; a plain OnHide() would enter this override
        // again and start another exit.
        if (self) self->PopupBase::OnHide();
      });
}

void PopupBonus::OnButtonReceiveClick() {
  // One press: the popup stays on screen while it hides, and a second press must not pay again.
  if (_received) return;
  // Set before anything else happens and cleared only by OnShow, so each showing pays at most
  // once.
  _received = true;
  _receiveButton->interactable = false;
  Framework::AudioHelper::PlayClickWithHaptic();
  OnHide();
  _buttonObject->OnShow(false);
  BonusController::Ensure()->StartCountdown(GameConfig::BonusTime);
  MoneyManager::Instance()->CollectMoney(GameConfig::BonusMoneyReward, 10, nullptr);
}

void PopupBonus::OnButtonCloseClicked() {
  Framework::AudioHelper::PlaySound(ESound::click);
  OnHide();
}

}  // namespace Home
