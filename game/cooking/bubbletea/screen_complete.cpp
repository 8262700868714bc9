/*
 * Runs the end screen from reveal to hand-off. OnShow pops the picture in, starts confetti and
 * glow, picks the onward button from the tutorial state and profile level, and starts
 * ShowButtonNext for one of the two buttons. A click passes through OnBtnNextClicked to NextGame,
 * which stops the routine and the glow before raising OnButtonNextTrigger. _pressed is cleared on
 * each show, while _wired stays set.
 */
#include "game/cooking/bubbletea/screen_complete.h"

#include "engine/tween/tween_shortcuts.h"
#include "game/ads/mrec_collap/mrec_collap_manager.h"
#include "game/cooking/bubbletea/bubble_tea_game_config.h"
#include "game/cooking/common/item_ui.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration_manager.h"
#include "game/core/config/game_config.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/service_locator.h"
#include "game/core/ui/completion_glow.h"
#include "game/home/common/tutorial_controller.h"
#include "sdk/sdks.h"
#include "uikit/wiring.h"

namespace BubbleTeaGame {

using Games::GameConfig;

namespace {

// The saved tutorial flag, as the scene's tutorial hand reads it.
bool TutorialDone(const eng::Component* from) {
  // The scene's tutorial controller answers first; the saved user data is asked only when the
  // scene has none, and missing user data counts as not completed.
  TutorialController* tutorial = nullptr;
  if (ServiceLocator::ForSceneOf(from)->TryGet(tutorial) && tutorial)
    return tutorial->CompletedTutorial();
  DataUser* user = DataManager::Instance()->GetData<DataUser>();
  return user && user->HasCompletedTutorial();
}

void Show(eng::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

// Copies the scene references only. _wired has to start false in the copy, or its OnInit would
// skip adding the button listeners.
ScreenComplete::ScreenComplete(const ScreenComplete& o)
    : ScreenBase(o),
      _background(o._background),
      _completeImage(o._completeImage),
      _glowEffect(o._glowEffect),
      _btnNext(o._btnNext),
      _btnStartLive(o._btnStartLive),
      _confetti(o._confetti) {}

void ScreenComplete::Awake() {
  GameScenes::CheckWired(TypeName(), {{"_background", _background},
                                      {"_completeImage", _completeImage},
                                      {"_glowEffect", _glowEffect},
                                      {"_btnNext", _btnNext},
                                      {"_btnStartLive", _btnStartLive},
                                      {"_confetti", _confetti}});
}

void ScreenComplete::OnInit(UIManager* manager) {
  ScreenBase::OnInit(manager);
  // A repeated OnInit must not add the listeners again, or one click would call the handler twice.
  if (!_wired) {
    _wired = true;
    for (eng::Button* b : {_btnNext.get(), _btnStartLive.get()})
      if (b) b->onClick.AddListener(this, [this] { OnBtnNextClicked(); });
  }
  Show(_confetti->gameObject(), false);
  // Puts the screen in its resting state: backdrop off, picture at scale 0, glow stopped.
  OnHide();
}

void ScreenComplete::OnShow() {
  ScreenBase::OnShow();
  _pressed = false;
  ShowCompleteImage();
  Show(_confetti->gameObject(), true);
  const bool tutorialDone = TutorialDone(this);
  const int level = CurrentProfileLevel();
  Show(_btnStartLive->gameObject(), !tutorialDone);
  Show(_btnNext->gameObject(), tutorialDone);
  Show(_background.get(), true);
  _confetti->Play();
  StartGlowEffect();
  // Tutorial done: Next is delayed. Not done at level 1: Start Live is delayed. Not done at level
  // 2: Start Live is active from the start and Next, switched off above, joins it after the wait.
  eng::Button* delayed = tutorialDone || level >= 2 ? _btnNext.get() : _btnStartLive.get();
  if (delayed) eng::StartRoutine(this, ShowButtonNext(delayed->transform()));
  if (!tutorialDone)
    sdk::Sdks::attribution().SendEvent("af_tutorial_completion", {{"af_success", "true"}});
  Framework::AudioHelper::PlaySound(ESound::complete);
}

void ScreenComplete::OnHide() {
  ScreenBase::OnHide();
  Show(_background.get(), false);
  eng::RectTransform* image = _completeImage.get();
  // A pop still running would scale the picture up again after it is set to zero.
  eng::Tweens::Kill(image);
  image->set_localScale(eng::Vector3::zero());
  StopGlowEffect();
}

void ScreenComplete::ShowCompleteImage() {
  eng::RectTransform* image = _completeImage.get();
  eng::Tweens::Kill(image);
  image->set_localScale(eng::Vector3::zero());
  eng::DOScale(image, 1, GameConfig::DefaultDuration).SetEase(eng::Ease::OutBack);
}

void ScreenComplete::StartGlowEffect() {
  eng::Transform* glow = _glowEffect.get();
  Games::CompletionGlow::Start(glow, GameConfig::DefaultDuration);
}

void ScreenComplete::StopGlowEffect() {
  eng::Transform* glow = _glowEffect.get();
  Games::CompletionGlow::Stop(glow);
}

eng::Routine ScreenComplete::ShowButtonNext(eng::Transform* button) {
  // The button may be destroyed during the wait or the pop, so it is held by a Ref and tested
  // after each.
  eng::Ref<eng::Transform> b(button);
  button->set_localScale(eng::Vector3::zero());
  co_await eng::WaitForSeconds(BubbleTeaGameConfig::DurationToNextGame);
  if (!b) co_return;
  // Needed when OnShow left Next inactive; for a button that is already active it changes nothing.
  b->gameObject()->SetActive(true);
  // The pulse starts from the pop's completion, so it swings between full size and kButtonPulse
  // and the two tweens never overlap.
  eng::DOScale(b.get(), 1, GameConfig::DefaultDuration).SetEase(eng::Ease::OutBack).OnComplete([b] {
    if (b)
      eng::DOScale(b.get(), kButtonPulse, GameConfig::DefaultDuration)
          .SetLoops(-1, eng::LoopType::Yoyo);
  });
}

void ScreenComplete::OnBtnNextClicked() {
  if (_pressed) return;  // one press: a second tap while the next scene loads is ignored
  _pressed = true;
  Framework::AudioHelper::PlaySound(ESound::click);
  Framework::VibrationManager::Instance()->Haptic(
      Framework::VibrationManager::EHapticType::LightImpact);
  if (MRECCollapManager* mrec = MRECCollapManager::Instance()) mrec->ShowCollap();
  NextGame();
}

void ScreenComplete::NextGame() {
  // Start Live can be pressed while Next is still waiting; stopping the routine keeps Next from
  // popping in afterwards.
  eng::StopAllRoutines(this);
  eng::Button* next = _btnNext.get();
  // The pulse loops without end, so it is killed here, and the scale is reset because the kill can
  // come at any point of the swing.
  eng::Tweens::Kill(next->transform());
  next->transform()->set_localScale(eng::Vector3::one());
  StopGlowEffect();
  OnButtonNextTrigger.Emit();
}

}  // namespace BubbleTeaGame
