/*
 * Runs the picture quiz from the intro to the pay popup. StartGame picks the items and opens round
 * 0; from then on the answers drive it, with correct ones advancing the question until the round
 * is paid and NextRound chooses what follows. A wrong answer replays an ordinary round or ends the
 * game in the VIP round. Steps between rounds wait for the screen's sequence to complete, and
 * those callbacks first check that the controller still exists.
 */
#include "game/live/job/job_game_controller.h"

#include "game/core/audio/audio_manager.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/money/money_manager.h"
#include "game/core/service_locator.h"
#include "game/home/mission/daily_mission_manager.h"
#include "game/live/job/job_game_config.h"
#include "game/live/job/job_pay.h"
#include "game/live/job/job_widgets.h"
#include "game/live/job/popup_completed.h"
#include "game/live/job/quiz_screen.h"
#include "uikit/wiring.h"

namespace JobGame {

using Framework::AudioHelper;

void JobGameController::Awake() {
  MonoSingleton<JobGameController>::Awake();
  GameScenes::CheckWired(TypeName(), {{"_customer", _customer}});
}

void JobGameController::Start() { eng::StartRoutine(this, SceneStart()); }

void JobGameController::OnDestroy() { eng::Tweens::KillAll(); }

// The value is stored before the signal goes out, so a listener that asks for CurrentRound gets
// the new one.
void JobGameController::SetCurrentRound(int round) {
  _currentRound = round;
  OnRoundChanged.Emit(round);
}

void JobGameController::SetCurrentQuestion(int question) {
  _currentQuestion = question;
  OnQuestionChanged.Emit(question);
}

ScreenInGame* JobGameController::Screen() { return UIManager->GetScreen<ScreenInGame>(); }

eng::Routine JobGameController::SceneStart() {
  UIManager = BeginJobScene(this);
  UIManager->ShowScreen<ScreenInGame>();
  co_await eng::WaitForSeconds(kIntroDelay);
  // The quiz does not start by itself: StartGame waits for this popup's signal.
  if (auto* intro = UIManager->ShowPopup<PopupIntroduce>())
    intro->OnStartGameAction.Connect(this, [this] { StartGame(); });
}

bool JobGameController::CompletedTutorial() const {
  DataUser* user = DataManager::Instance()->GetData<DataUser>();
  return user && user->HasCompletedTutorial();
}

void JobGameController::StartGame() {
  _ended = false;
  _isGameFail = false;
  _isVipRound = false;
  SetCurrentRound(0);
  SetCurrentQuestion(0);
  DataManager* data = DataManager::Instance();
  _jobAsset = data->GetAsset<JobAsset>();
  _roundAsset = data->GetAsset<RoundAsset>();
  // A missing user record counts as an unfinished tutorial and gives the fixed items.
  if (CompletedTutorial()) {
    _jobItemList = _jobAsset->GetRandomItemData(JobGameConfig::MaxAnswerItems);
  } else {
    // One item per answer button: the first of the first types.
    _jobItemList = _jobAsset->GetFirstListItemData();
    // Cuts a longer list to one item per button; a shorter one would be filled up with default
    // items.
    _jobItemList.resize(JobGameConfig::MaxAnswerItems);
  }
  eng::Ref<JobGameController> self = this;
  Screen()->StartGame().OnComplete([self] {
    if (self) self->StartRound();
  });
}

void JobGameController::StartRound() {
  SetCurrentQuestion(0);
  Screen()->StartRound();
  // StartVipRound has already set the VIP customer, which a random one would replace.
  if (!_isVipRound) _customer->SetRandomCustomer()->SetAnimation(Customer::kIdle, true);
}

void JobGameController::OnAnswerCorrect() {
  AudioHelper::PlaySound(ESound::right);
  NextQuestion();
}

void JobGameController::NextQuestion() {
  SetCurrentQuestion(_currentQuestion + 1);
  // The index starts at 0 and so equals the number of right answers: with 3 questions, the third
  // one moves it to 3 and the round ends.
  if (_currentQuestion < _roundAsset->GetRoundData(_currentRound).NumberOfQuestions) return;
  Screen()->GetCorrectImage()->OnShow();
  eng::Ref<JobGameController> self = this;
  EndRound().OnComplete([self] {
    if (self) self->NextRound();
  });
  // Paid now and not in the callback above, while _currentRound still names the round just won.
  HandleIncome();
  _customer->SetHappyAnim();
}

void JobGameController::HandleIncome() {
  int bonus = _roundAsset->GetRoundData(_currentRound).Bonus;
  (_isVipRound ? _vipIncome : _ordinaryIncome) += bonus;
  Credit(bonus);
  ShowCoinFlight(bonus, kCoins, nullptr);
}

void JobGameController::OnAnswerWrong() {
  AudioHelper::PlaySound(ESound::wrong);
  _customer->SetSadAnim();
  // One mistake forfeits the VIP round, even if the replay is then won; income already paid stays.
  GameFail();
  eng::Ref<JobGameController> self = this;
  EndRound().OnComplete([self] {
    if (!self) return;
    if (self->_isVipRound)
      self->EndGame();
    else
      self->StartRound();
  });
}

eng::Sequence JobGameController::EndRound() { return Screen()->EndRound(); }

// The last round is reserved for the VIP customer: with 7 rounds, indices 0 to 6, this turns true
// at 5. It is still true at 6, so winning the VIP round leads NextRound to EndGame.
bool JobGameController::IsNormalRoundComplete() const {
  return _currentRound >= _roundAsset->GetRoundCount() - 2;
}

void JobGameController::NextRound() {
  if (IsNormalRoundComplete()) {
    if (_isGameFail)
      EndGame();
    else
      StartVipRound();
    return;
  }
  SetCurrentRound(_currentRound + 1);
  StartRound();
}

void JobGameController::StartVipRound() {
  eng::Log::Error("Start vip round");
  _isVipRound = true;
  SetCurrentRound(_currentRound + 1);
  eng::Ref<JobGameController> self = this;
  Screen()->StartVipRound().OnComplete([self] {
    if (self) self->StartRound();
  });
  _customer->SetVipCustomer()->SetAnimation(Customer::kIdle, true);
  GameFail();  // one VIP round: the next NextRound ends the game
}

void JobGameController::EndGame() {
  // Keeps mission progress and the job count to one step per game; StartGame lowers the flag
  // again.
  if (_ended) return;
  _ended = true;
  eng::Log::Error("End game");
  ServiceLocator::Global()->Get<DailyMission::DailyMissionManager>()->ProgressMission(
      kJobEndedMission);
  // The home opens its next gates on this counter, whichever job was played.
  DataManager::Instance()->GetData<DataUser>()->Tracking().AddJob();
  Screen()->SetActiveButtonBack(false);
  if (auto* popup = UIManager->GetPopup<PopupCompleted>()) {
    // Set before the popup is shown. Nothing is credited here, because HandleIncome has already
    // paid each round as it was won.
    popup->SetSalary(GetTotalIncome());
    UIManager->ShowPopup<PopupCompleted>();
  }
}

}  // namespace JobGame
