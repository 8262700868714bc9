/*
 * Drives the topping job's screen: it deals shuffled toppings onto the buttons, shows the order
 * bubble and the marks, and slides the VIP banner. A press travels from ToppingButton through
 * AnswersItem, which drops it while answering is disabled, to the screen, which plays a click and
 * emits OnAnswerAction. The screen does not judge the answer; it is told the result through
 * OnAnswerCompleted. SetDataAnswer has to run first, as it connects the items to the screen.
 */
#include "game/live/job/in_game_screen.h"

#include <fmt/format.h>

#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/tween_ui.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/config/game_config.h"
#include "game/core/loading/scene_loader.h"
#include "game/core/services/ads_bridge.h"
#include "game/live/job/job_random.h"
#include "uikit/wiring.h"

namespace JobGame {

// ---- ToppingButton ----

void ToppingButton::Awake() { GameScenes::CheckWired(TypeName(), {{"_button", _button}}); }

// Connected only while enabled; OnDisable drops the same connection, so switching the object off
// and on does not leave two listeners for one press.
void ToppingButton::OnEnable() {
  _subscription = _button->onClick.AddListener(this, [this] { OnClickButton(); });
}

void ToppingButton::OnDisable() { _subscription.Disconnect(); }

void ToppingButton::OnClickButton() {
  PlayAnimation();
  onClick.Invoke();
}

// Takes 0.5 s in all: 0.2 s to tall and narrow (y 1.1, x 0.9), 0.2 s to wide and low (x 1.1, y
// 0.9), then 0.1 s back to 1.
void ToppingButton::PlayAnimation() {
  eng::Transform* t = transform();
  // Ends the sequence of a quick earlier press, which is tied to this transform by SetTarget
  // below.
  eng::Tweens::Kill(t);
  eng::Tweens::Sequence()
      .Append(eng::DOScaleY(t, kSquash, kStepSeconds))
      .Join(eng::DOScaleX(t, kStretch, kStepSeconds))
      .Append(eng::DOScaleX(t, kSquash, kStepSeconds))
      .Join(eng::DOScaleY(t, kStretch, kStepSeconds))
      .Append(eng::DOScale(t, 1, kBackSeconds))
      .SetTarget(t);
}

// ---- AnswersItem ----

void AnswersItem::Awake() {
  GameScenes::CheckWired(TypeName(), {{"_button", _button}, {"_iconImage", _iconImage}});
}

void AnswersItem::SetConfig(const ToppingContent& content) {
  _content = content;
  _iconImage->set_sprite(content.Icon);
  // Named after what it shows, as a player tells the buttons apart.
  gameObject()->set_name(fmt::format("Topping{}", ToppingNameName(content.ToppingName)));
  // Without this, a second SetConfig would make one press report twice. The new listener looks up
  // the flag, callback and content at press time, so those may be set later.
  _listener.Disconnect();
  _listener = _button->onClick.AddListener(this, [this] {
    if (_enableToClick && _onToppingSelected) _onToppingSelected(_content.ToppingName);
  });
}

// ---- InGameScreen ----

void InGameScreen::OnInit(UIManager* manager) {
  ScreenBase::OnInit(manager);
  // False for an empty list as well as for one with a null item.
  bool items = !_answersItems.empty();
  for (const auto& item : _answersItems) items = items && item;
  GameScenes::CheckWired(TypeName(), {{"_correctGo", _correctGo},
                                      {"_wrongGo", _wrongGo},
                                      {"_questPanel", _questPanel},
                                      {"_closeButton", _closeButton},
                                      {"_vipBanner", _vipBanner},
                                      {"_answersItems", items}});
  _closeButton->onClick.AddListener(this, [this] { OnCloseClicked(); });
}

void InGameScreen::SetDataAnswer(const ToppingConfig& config) {
  // A separate list is shuffled, so the config keeps its own order.
  std::vector<ToppingContent> contents = config.Clone();
  JobRandom().Shuffle(contents);
  // Stops at the shorter list: with 3 buttons and 5 toppings, 2 toppings go unused.
  for (size_t i = 0; i < _answersItems.size() && i < contents.size(); ++i) {
    _answersItems[i]->SetConfig(contents[i]);
    _answersItems[i]->RegisterClickAction(
        [this](ToppingName name) { OnAnswerButtonClickedHandler(name); });
  }
}

// Holds back only the report; a disabled item still animates when pressed.
void InGameScreen::SetEnableToChooseAnswer(bool enable) {
  for (auto& item : _answersItems) item->EnableToClick(enable);
}

void InGameScreen::ShowQuestion() {
  _correctGo->SetActive(false);
  _wrongGo->SetActive(false);
  // An earlier pop still running would go on changing the scale that is reset next.
  eng::Tweens::Kill(_questPanel.get());
  _questPanel->set_localScale(eng::Vector3::zero());
  _questPanel->gameObject()->SetActive(true);
  eng::DOScale(_questPanel.get(), 1, kQuestionPopSeconds).SetEase(eng::Ease::OutBack);
}

void InGameScreen::HideQuestion() {
  _correctGo->SetActive(false);
  _wrongGo->SetActive(false);
  _questPanel->gameObject()->SetActive(false);
}

void InGameScreen::OnAnswerCompleted(bool isCorrectAnswer) {
  _correctGo->SetActive(isCorrectAnswer);
  _wrongGo->SetActive(!isCorrectAnswer);
}

void InGameScreen::ShowVipBanner(std::function<void()> onCompleted) {
  eng::RectTransform* banner = _vipBanner.get();
  eng::Tweens::Kill(banner);
  // Put back to x = 1000 first, so a repeated showing slides the whole way to -1000; y stays as it
  // is.
  banner->set_anchoredPosition({kBannerFromX, banner->anchoredPosition().y});
  eng::DOAnchorPos(banner, {kBannerToX, banner->anchoredPosition().y}, kBannerSeconds)
      .SetEase(_curve)
      .OnComplete(std::move(onCompleted));
}

void InGameScreen::OnAnswerButtonClickedHandler(ToppingName name) {
  Framework::AudioHelper::PlaySound(ESound::click);
  OnAnswerAction.Emit(name);
}

// Close leaves without pay at any moment; one press.
void InGameScreen::OnCloseClicked() {
  if (_leaving) return;
  _leaving = true;
  Framework::AudioHelper::PlaySound(ESound::click);
  AdServices::Gate().ShowAdUnit(
      [] { ServiceLocator::Global()->Get<SceneLoader>()->FadeIn(Games::GameConfig::HomeScene); },
      kClosePlacement);
}

}  // namespace JobGame
