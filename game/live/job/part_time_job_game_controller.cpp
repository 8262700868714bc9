/*
 * Runs the topping job as a chain of callbacks. The customer brings an order, answers fill the cup
 * one topping at a time, and a full cup or a timeout ends in CheckRound, which records the result
 * and sends the customer away. AfterCustomerLeft then picks the next round, the VIP order or the
 * end. _indexAnswer, _currentAnswer and _isCorrectAnswerCurrentRound describe the current order,
 * while _answerRounds collects the results the salary is counted from.
 */
#include "game/live/job/part_time_job_game_controller.h"

#include <algorithm>

#include "engine/tween/tween.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/money/money_manager.h"
#include "game/core/service_locator.h"
#include "game/home/profile/profile_manager.h"
#include "game/live/job/completed_job_popup.h"
#include "game/live/job/in_game_screen.h"
#include "game/live/job/job_game_config.h"
#include "game/live/job/topping_parts.h"
#include "uikit/wiring.h"

namespace JobGame {

using Framework::AudioHelper;

void PartTimeJobGameController::Awake() {
  GameScenes::CheckWired(TypeName(),
                         {{"_toppingConfig", _toppingConfig},
                          {"_questCup", _questCup},
                          {"_answerCup", _answerCup},
                          {"_customer", _customer},
                          {"_textStart", _textStart},
                          {"_timeProgressBar", _timeProgressBar},
                          {"_roundText", _roundText},
                          {"_timeRounds", !_timeRounds.empty()}});
}

void PartTimeJobGameController::Start() { eng::StartRoutine(this, SceneStart()); }

void PartTimeJobGameController::OnDestroy() { eng::Tweens::KillAll(); }

// After the delay the routine does not suspend again, so the screen and its answer handler are in
// place before a player can press Start. StartGame depends on that, because it uses _inGameScreen.
eng::Routine PartTimeJobGameController::SceneStart() {
  UIManager = BeginJobScene(this);
  UIManager->ShowScreen<InGameScreen>();
  co_await eng::WaitForSeconds(kIntroDelay);
  if (auto* intro = UIManager->ShowPopup<PopupIntroduce>())
    intro->OnStartGameAction.Connect(this, [this] { StartGame(); });
  _inGameScreen = UIManager->GetScreen<InGameScreen>();
  _inGameScreen->SetDataAnswer(*_toppingConfig);
  _inGameScreen->OnAnswerAction.Connect(this, [this](ToppingName n) { OnAnswerHandler(n); });
  _textStart->SetDefault();
  _roundText->OnHide();
}

// Clears the results and hides what a previous game may have left, then lets the Ready and Go
// sequence lead into StartRound. The label already shows round 1 while the words play.
void PartTimeJobGameController::StartGame() {
  _currentRound = 0;
  _isVipRound = false;
  _answerRounds.clear();
  _customer->Hide();
  _answerCup->ClearAll();
  _answerCup->Hide();
  _timeProgressBar->OnHide();
  _inGameScreen->HideQuestion();
  eng::Ref<PartTimeJobGameController> self = this;
  _textStart->StartText().OnComplete([self] {
    if (self) self->StartRound();
  });
  _roundText->SetRoundText(_currentRound + 1)->OnShow();
  AudioHelper::PlaySound(ESound::PT_Ready);
}

void PartTimeJobGameController::StartRound() {
  _roundText->SetRoundText(_currentRound + 1);
  _indexAnswer = 0;
  _isCorrectAnswerCurrentRound = true;
  // _currentAnswer still holds the previous order until the customer delivers a new one, so
  // choosing stays off until OnOrder; an early answer would be compared with the old order.
  _inGameScreen->SetEnableToChooseAnswer(false);
  _answerCup->ClearAll();
  eng::Ref<PartTimeJobGameController> self = this;
  _customer->MovingIn([self](const std::vector<ToppingName>& order) {
    if (self) self->OnOrder(order, /*countdown=*/true);
  });
}

// Shared by the timed rounds and the VIP order, which passes countdown as false and leaves the bar
// hidden. The order needs at least three toppings, because the log reads order[0] to order[2]. It
// is copied, since later answers are compared with it after this callback has returned.
void PartTimeJobGameController::OnOrder(const std::vector<ToppingName>& order, bool countdown) {
  _currentAnswer = order;
  eng::Log::Info("PartTimeJob: {} order {}, {}, {}", _isVipRound ? "VIP" : "round",
                 ToppingNameName(order[0]), ToppingNameName(order[1]), ToppingNameName(order[2]));
  for (size_t i = 0; i < order.size(); ++i)
    _questCup->SetSpriteInFloor(static_cast<int>(i), _toppingConfig->GetData(order[i]));
  _inGameScreen->SetEnableToChooseAnswer(true);
  if (countdown) {
    _timeProgressBar->OnShow();
    eng::Ref<PartTimeJobGameController> self = this;
    _timeProgressBar->StartTimeCountDown(_timeRounds[_indexAnswer], [self] {
      if (self) self->TimeOut();
    });
  }
  _inGameScreen->ShowQuestion();
}

void PartTimeJobGameController::OnAnswerHandler(ToppingName name) {
  // Ignores presses once the cup is full, and before the first order, when _currentAnswer is
  // empty.
  if (_indexAnswer >= static_cast<int>(_currentAnswer.size())) return;
  _answerCup->SetSpriteInFloor(_indexAnswer, _toppingConfig->GetData(name));
  // One wrong topping spoils the round for good, and later matches no longer vibrate. For the
  // order A, B, C answered A, C, C, only the first press vibrates and the round counts as wrong.
  if (name != _currentAnswer[_indexAnswer])
    _isCorrectAnswerCurrentRound = false;
  else if (_isCorrectAnswerCurrentRound)
    Vibration::Vibrate(kVibrateMs);
  CheckRound();
}

// Counts the topping just placed and returns while some are missing. On the last one the countdown
// is stopped, so a timeout cannot record the same round twice. The rest waits in turn for the
// cup's reaction and the customer's exit before AfterCustomerLeft runs.
void PartTimeJobGameController::CheckRound() {
  ++_indexAnswer;
  if (_indexAnswer < static_cast<int>(_currentAnswer.size())) return;
  bool right = _isCorrectAnswerCurrentRound;
  AudioHelper::PlaySound(right ? ESound::PT_Right : ESound::PT_Wrong);
  _timeProgressBar->StopTimeCountDown();
  _answerRounds.push_back(right);
  _customer->ChangeEmotion(right);
  _inGameScreen->OnAnswerCompleted(right);
  eng::Ref<PartTimeJobGameController> self = this;
  _answerCup->OnAnswerCompleted(right, [self] {
    if (!self) return;
    self->_inGameScreen->HideQuestion();
    self->_timeProgressBar->OnHide();
    self->_customer->MoveOut([self] {
      if (self) self->AfterCustomerLeft();
    });
  });
}

// After the seventh customer _currentRound is 7. With seven right answers the VIP order follows;
// when that customer leaves, _isVipRound is already set, so the job completes whatever the result.
// A single wrong round skips the VIP order.
void PartTimeJobGameController::AfterCustomerLeft() {
  ++_currentRound;
  if (_currentRound < JobGameConfig::MaxRound) return StartRound();
  bool allRight = std::ranges::all_of(_answerRounds, [](bool b) { return b; });
  if (allRight && !_isVipRound) return VipRound();
  CompletedJob();
}

void PartTimeJobGameController::TimeOut() {
  _isCorrectAnswerCurrentRound = false;
  // Moves to the last topping so that CheckRound's increment ends the round: with three toppings
  // the index goes from 2 to 3. Otherwise CheckRound would merely step to the next topping.
  _indexAnswer = static_cast<int>(_currentAnswer.size()) - 1;
  CheckRound();
}

// Reached only after all rounds were right, so _isCorrectAnswerCurrentRound is still true and
// needs no reset. The customer enters only when the banner is over.
void PartTimeJobGameController::VipRound() {
  eng::Log::Info("PartTimeJob: VIP round");
  _isVipRound = true;
  _indexAnswer = 0;
  _inGameScreen->SetEnableToChooseAnswer(false);
  eng::Ref<PartTimeJobGameController> self = this;
  _inGameScreen->ShowVipBanner([self] {
    if (!self) return;
    self->_answerCup->ClearAll();
    self->_customer->MovingIn([self](const std::vector<ToppingName>& order) {
      if (self) self->OnOrder(order, /*countdown=*/false);
    });
  });
}

// Experience and the job count are granted whatever the number of right rounds. No coins are
// credited here; the popup is only given the amount.
void PartTimeJobGameController::CompletedJob() {
  ServiceLocator::Global()->Get<Profile::ProfileManager>()->ObtainExperiencePoint();
  DataManager::Instance()->GetData<DataUser>()->Tracking().AddJob();
  if (auto* popup = UIManager->GetPopup<CompletedJobPopup>())
    popup->SetSalary(GetSalary())->OnShow();
}

int PartTimeJobGameController::SalaryFor(const std::vector<bool>& answerRounds) {
  // kSalaryCap is a threshold, not a clamp. Five right rounds give 500, and seven with a failed
  // VIP order give exactly 700, which is not above it. Eight give 800, which is replaced by 900.
  int salary = kPayPerRightRound * static_cast<int>(std::ranges::count(answerRounds, true));
  return salary > kSalaryCap ? kVipSalary : salary;
}

int PartTimeJobGameController::GetSalary() const { return SalaryFor(_answerRounds); }

}  // namespace JobGame
