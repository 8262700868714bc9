/*
 * Builds and animates the widgets of the job scenes, and holds the scene start and click feedback
 * they share. The countdown bar and the intro popup kill the tween still running on their target
 * before a show or hide, because an old completion callback could otherwise undo the new state.
 * Tween callbacks created here hold an eng::Ref and test it, since the object may be gone when
 * they run. Popups are built and wired first; OnInit then checks the wiring and adds the button
 * listeners.
 */
#include "game/live/job/job_widgets.h"
#include <string>

#include <fmt/format.h>

#include "engine/input/input.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/tween_ui.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration_manager.h"
#include "game/core/money/money_manager.h"
#include "game/core/service_locator.h"
#include "game/core/session/game_session.h"
#include "game/home/common/tutorial_controller.h"
#include "game/live/job/job_game_config.h"
#include "game/live/job/job_random.h"
#include "uikit/ui_build.h"
#include "uikit/wiring.h"

namespace JobGame {

namespace ui = GameScenes::ui;

void ClickFeedback() {
  Framework::AudioHelper::PlaySound(ESound::click);
  Framework::VibrationManager::Instance()->Haptic(
      Framework::VibrationManager::EHapticType::LightImpact);
}

// Builds the tree only; the caller adds its own popup component to parts.root and passes the parts
// to EndPopupBase::Wire. The amount reads 0 until ShowSalary replaces it. Taking pos as an offset
// between centres, the plain button's lower edge lies at 180 - 280 - 70 = -170 from the middle of
// the root, so lowering the panel lowers both buttons by the same amount.
EndPopupParts BuildEndPopup(eng::Transform* parent, const EndPopupLook& look) {
  EndPopupParts parts;
  parts.root = ui::ScreenRoot(
      parent, {.name = look.name, .dim = eng::Color::white(), .dimSprite = "home/dim"});
  parts.panel = ui::Rect(
      parts.root,
      {.name = "Panel", .pos = {0, 180}, .size = {860, 960}, .sprite = "home/popup_panel"});
  ui::Label(parts.panel, {.name = "Title", .pos = {0, 370}, .size = {760, 120}},
            {.text = look.title, .fontSize = 64, .bold = true});
  ui::Label(parts.panel, {.name = "SalaryCaption", .pos = {0, 240}, .size = {760, 80}},
            {.text = look.caption, .fontSize = 44});
  ui::Rect(parts.panel, {.name = "SalaryCoin",
                         .pos = {-150, 110},
                         .size = {110, 110},
                         .sprite = "money/coin",
                         .raycast = false});
  parts.salaryText = ui::Label(
      parts.panel, {.name = "SalaryText", .pos = {60, 110}, .size = {300, 120}},
      {.text = "0", .fontSize = 80, .bold = true, .alignment = eng::TextAnchor::MiddleLeft});
  parts.adButton = ui::Button(parts.panel, {.name = "AdButton",
                                            .pos = {0, -90},
                                            .size = {560, 150},
                                            .sprite = "job/button_ad",
                                            .label = look.adLabel,
                                            .fontSize = 46});
  parts.plainButton = ui::Button(parts.panel, {.name = "SalaryButton",
                                               .pos = {0, -280},
                                               .size = {420, 140},
                                               .sprite = "job/button_green",
                                               .label = look.plainLabel,
                                               .fontSize = 52});
  return parts;
}

// Seeding comes first, so whatever the job deals afterwards starts from the seeded state. The
// session comes from the global locator, but the returned manager is looked up for the
// controller's own scene, so the controller must already belong to the scene that registered it.
IUIManager* BeginJobScene(eng::Component* controller) {
  SeedJobRandom();
  eng::Input::Get().multiTouchEnabled = false;
  GameSession* session = ServiceLocator::Global()->Get<GameSession>();
  session->SetActiveCharacter(false);
  session->SetActiveBackground(false);
  MoneyManager::Instance()->RefreshMoney();
  return ServiceLocator::ForSceneOf(controller)->Get<IUIManager>();
}

// ---- TimeProgressBar ----

void TimeProgressBar::Awake() {
  GameScenes::CheckWired(TypeName(), {{"_progressValue", _progressValue}});
}

// Starts hidden through the normal shrink, so the bar's object goes inactive only when the 0.36 s
// tween ends.
void TimeProgressBar::OnInit() { OnHide(); }

eng::Tween TimeProgressBar::OnShow() {
  gameObject()->SetActive(true);
  _progressValue->fillAmount = 1;
  // Drops a hide still in progress; its callback would otherwise deactivate the bar just shown.
  // The growth then starts from whatever scale the hide had reached.
  eng::Tweens::Kill(transform());
  return eng::DOScale(transform(), 1, kShowSeconds);
}

eng::Tween TimeProgressBar::OnHide() {
  eng::Tweens::Kill(transform());
  eng::Ref<eng::GameObject> go = gameObject();
  // Deactivation waits for the shrink to finish. The callback holds the game object rather than
  // the bar, as that is all it needs.
  return eng::DOScale(transform(), 0, kShowSeconds).OnComplete([go] {
    if (go) go->SetActive(false);
  });
}

// The previous countdown is killed first, so two tweens never drive the fill together and an old
// onComplete cannot end the new round.
void TimeProgressBar::StartTimeCountDown(float duration, std::function<void()> onComplete) {
  _countdown.Kill();
  _progressValue->fillAmount = 1;
  _countdown =
      eng::DOFillAmount(_progressValue.get(), 0, duration).OnComplete(std::move(onComplete));
}

// Leaves the fill where it stood, so the time that was left stays visible. Returning the bar
// allows chaining with SetProgressValue.
TimeProgressBar* TimeProgressBar::StopTimeCountDown() {
  _countdown.Kill();
  return this;
}

// Writes the fill directly, from 0 to 1. A running countdown would overwrite it on its next step,
// so stop that first.
TimeProgressBar* TimeProgressBar::SetProgressValue(float value) {
  _progressValue->fillAmount = value;
  return this;
}

// ---- TextStart ----

void TextStart::Awake() { GameScenes::CheckWired(TypeName(), {{"_ready", _ready}, {"_go", _go}}); }

void TextStart::OnDestroy() {
  // The scene may destroy the texts first as it unloads.
  if (_ready) eng::Tweens::Kill(_ready.get());
  if (_go) eng::Tweens::Kill(_go.get());
}

void TextStart::OnInit() { SetDefault(); }

// Puts both words back to the state before the first showing: scale zero and inactive. It runs
// before the intro and again as the last step of StartText's sequence, and needs both words alive.
void TextStart::SetDefault() {
  for (eng::RectTransform* word : {_ready.get(), _go.get()}) {
    word->set_localScale(eng::Vector3::zero());
    word->gameObject()->SetActive(false);
  }
}

// Ready grows from 0 to 0.8 s and is switched off, Go grows from 0.8 to 1.6 s, and the tail holds
// it until 1.8 s. Both objects are active from the start, but Go has scale zero and so stays
// unseen until its turn. The caller may add its own OnComplete to the returned sequence.
eng::Sequence TextStart::StartText() {
  for (eng::RectTransform* word : {_ready.get(), _go.get()}) {
    word->gameObject()->SetActive(true);
    word->set_localScale(eng::Vector3::zero());
  }
  eng::Ref<TextStart> self = this;
  eng::Ref<eng::RectTransform> ready = _ready;
  return eng::Tweens::Sequence()
      .Append(eng::DOScale(_ready.get(), 1, kWordSeconds).SetEase(eng::Ease::OutBack))
      .AppendCallback([ready] {
        if (ready) ready->gameObject()->SetActive(false);
      })
      .Append(eng::DOScale(_go.get(), 1, kWordSeconds).SetEase(eng::Ease::OutBack))
      .AppendInterval(kTailSeconds)
      .AppendCallback([self] {
        if (self) self->SetDefault();
      })
      .SetTarget(this);
}

// ---- RoundText ----

void RoundText::Awake() { GameScenes::CheckWired(TypeName(), {{"_txtRound", _txtRound}}); }

void RoundText::OnInit() { OnHide(); }

// Takes the number as shown, counted from 1: a caller with a zero-based index passes index + 1, so
// index 0 reads "1/7". The value is not clamped.
RoundText* RoundText::SetRoundText(int round) {
  _txtRound->text = fmt::format("{0}/{1}", round, JobGameConfig::MaxRound);
  return this;
}

RoundText* RoundText::OnShow() {
  gameObject()->SetActive(true);
  return this;
}

RoundText* RoundText::OnHide() {
  gameObject()->SetActive(false);
  return this;
}

// ---- PopupIntroduce ----

PopupIntroduce* PopupIntroduce::Build(eng::Transform* parent, const std::string& description) {
  eng::RectTransform* root = ui::ScreenRoot(
      parent, {.name = "PopupIntroduce", .dim = eng::Color::white(), .dimSprite = "home/dim"});
  eng::RectTransform* panel = ui::Rect(
      root, {.name = "Panel", .pos = {0, 160}, .size = {860, 820}, .sprite = "home/popup_panel"});
  ui::Label(panel, {.name = "Title", .pos = {0, 310}, .size = {760, 120}},
            {.text = "Part-time job", .fontSize = 64, .bold = true});
  ui::Rect(panel, {.name = "Picture",
                   .pos = {0, 120},
                   .size = {260, 220},
                   .sprite = "job/intro",
                   .raycast = false});
  ui::Label(panel, {.name = "Description", .pos = {0, -90}, .size = {760, 170}},
            {.text = description, .fontSize = 40});
  // The component is added by hand, so its references are filled in here, before OnInit checks
  // them.
  auto* p = root->gameObject()->AddComponent<PopupIntroduce>();
  p->_panel = panel;
  p->_btnStart = ui::Button(panel, {.name = "StartButton",
                                    .pos = {0, -290},
                                    .size = {380, 140},
                                    .sprite = "job/button_green",
                                    .label = "Start",
                                    .fontSize = 52});
  return p;
}

void PopupIntroduce::OnInit(UIManager* manager) {
  PopupBase::OnInit(manager);
  GameScenes::CheckWired(TypeName(), {{"_panel", _panel}, {"_btnStart", _btnStart}});
  // Must be read before OnHide below, which moves the panel relative to it. Reading it later would
  // store a position already on its way off screen, and each show would return there.
  _initialPanelPosition = _panel->anchoredPosition();
  _btnStart->onClick.AddListener(this, [this] { OnButtonStartClicked(); });
  OnHide();
}

// Allows a new press, then slides the panel to its stored place. The button becomes pressable and
// starts pulsing only when the slide is over. Killing the panel's tween also drops a pending hide,
// whose callback would close the popup again.
void PopupIntroduce::OnShow() {
  PopupBase::OnShow();
  _started = false;
  eng::Tweens::Kill(_panel.get());
  eng::Ref<PopupIntroduce> self = this;
  eng::DOAnchorPos(_panel.get(), _initialPanelPosition, JobGameConfig::DefaultDuration)
      .SetEase(eng::Ease::OutBack)
      .OnComplete([self] {
        if (!self) return;
        self->_btnStart->interactable = true;
        self->StartButtonAnim();
      });
}

// The button is locked at once, but the base hide waits until the panel has slid out, so the popup
// stays open during the slide. A panel laid out at y 160 travels to 160 + 1500 = 1660. Killing a
// show still in progress drops the callback that would enable the button again.
void PopupIntroduce::OnHide() {
  _btnStart->interactable = false;
  eng::Tweens::Kill(_panel.get());
  eng::Ref<PopupIntroduce> self = this;
  eng::DOAnchorPos(_panel.get(), _initialPanelPosition + eng::Vector2{0, kHiddenOffsetY},
                   JobGameConfig::DefaultDuration)
      .SetEase(eng::Ease::InBack)
      .OnComplete([self] {
        if (self) self->PopupBase::OnHide();
      });
}

void PopupIntroduce::StartButtonAnim() {
  // Clears an earlier pulse and restores scale 1, so pulses do not pile up and the endless yoyo
  // swings between 1 and 1.1.
  StopButtonAnim();
  eng::DOScale(_btnStart->transform(), kPulseScale, JobGameConfig::DefaultDuration)
      .SetEase(eng::Ease::InOutSine)
      .SetLoops(-1, eng::LoopType::Yoyo);
}

// A killed tween leaves the scale where it was, for example at 1.06, so it is set back to 1
// explicitly.
void PopupIntroduce::StopButtonAnim() {
  eng::Tweens::Kill(_btnStart->transform());
  _btnStart->transform()->set_localScale(eng::Vector3::one());
}

void PopupIntroduce::OnButtonStartClicked() {
  // Tested before the feedback as well as in StartGame, so a second press makes no click;
  // StartGame keeps its own test because it can be called directly.
  if (_started) return;
  ClickFeedback();
  StartGame();
}

// _started is set before anything else, so a repeated call, even from a listener of the signal,
// returns at once. The signal goes out last, when the pulse is stopped, the slide-out has begun
// and the hand hint is hidden. Listeners run while the panel is still leaving.
void PopupIntroduce::StartGame() {
  if (_started) return;
  _started = true;
  StopButtonAnim();
  OnHide();
  ServiceLocator::ForSceneOf(this)->Get<TutorialController>()->HideHandTutorial();
  OnStartGameAction.Emit();
}

// Wire must have run before this, as the listeners are added to the buttons it stored. They call
// the virtual handlers, so each derived popup supplies its own payment.
void EndPopupBase::OnInit(UIManager* manager) {
  PopupBase::OnInit(manager);
  GameScenes::CheckWired(TypeName(), {{"_panel", _panel},
                                      {"_adButton", _adButton},
                                      {"_salaryButton", _salaryButton},
                                      {"_salaryText", _salaryText}});
  _adButton->onClick.AddListener(this, [this] { OnAdClicked(); });
  _salaryButton->onClick.AddListener(this, [this] { OnSalaryClicked(); });
}

void EndPopupBase::Wire(const EndPopupParts& parts) {
  _panel = parts.panel;
  _salaryText = parts.salaryText;
  _adButton = parts.adButton;
  _salaryButton = parts.plainButton;
}

// Keeps the number beside its text, so a derived popup can use _salary without parsing the label.
void EndPopupBase::ShowSalary(int value) {
  _salary = value;
  _salaryText->text = std::to_string(value);
}

// Restarts from scale zero on each call; the kill keeps an unfinished pop-in from competing for
// the same scale.
void EndPopupBase::PopIn() {
  eng::Tweens::Kill(_panel.get());
  _panel->set_localScale(eng::Vector3::zero());
  eng::DOScale(_panel.get(), 1, kPopSeconds).SetEase(eng::Ease::OutBack);
}

// Locks both buttons together, since taking either one ends the choice.
void EndPopupBase::DisableButtons() {
  _adButton->interactable = false;
  _salaryButton->interactable = false;
}

}  // namespace JobGame
