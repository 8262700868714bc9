#pragma once
#include <vector>

#include "engine/async/routine.h"
#include "engine/core/engine.h"
#include "game/core/mono_singleton.h"
#include "game/core/ui/ui_manager.h"
#include "game/live/job/quiz_assets.h"
#include "game/live/job/quiz_customer.h"

namespace JobGame {

class ScreenInGame;

// The picture quiz: each round's cards are answered left to right before a 10 s countdown ends;
// a round won pays its bonus at once, a wrong tap or a time-out replays it and loses the VIP
// round; a flawless run ends with the VIP round. Quitting takes back what this game paid.
class JobGameController : public MonoSingleton<JobGameController> {
  ENG_COMPONENT(JobGameController, "JobGame.JobGameController")
 public:
  static constexpr float kIntroDelay = 1.5f;
  static constexpr int kCoins = 10;
  static constexpr int kJobEndedMission = 7;

  // Raised whenever CurrentQuestion or CurrentRound is assigned, with the new value.
  static inline eng::Signal<int> OnQuestionChanged;
  static inline eng::Signal<int> OnRoundChanged;

  IUIManager* UIManager = nullptr;
  eng::Ref<Customer> _customer;
  int _ordinaryIncome = 0;
  int _vipIncome = 0;
  int _currentRound = 0;
  int _currentQuestion = 0;
  bool _isGameFail = false;
  bool _isVipRound = false;
  eng::Ref<JobAsset> _jobAsset;
  eng::Ref<RoundAsset> _roundAsset;
  std::vector<JobItemData> _jobItemList;

  Customer* GetCustomer() { return _customer.get(); }
  int CurrentRound() const { return _currentRound; }
  void SetCurrentRound(int round);
  int CurrentQuestion() const { return _currentQuestion; }
  void SetCurrentQuestion(int question);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void StartGame();
  void StartRound();
  void NextRound();
  bool IsNormalRoundComplete() const;
  void StartVipRound();
  void OnAnswerCorrect();
  void OnAnswerWrong();
  void NextQuestion();
  void HandleIncome();
  eng::Sequence EndRound();
  void EndGame();
  void GameFail() { _isGameFail = true; }
  bool CompletedTutorial() const;
  const std::vector<JobItemData>& GetJobItemList() const { return _jobItemList; }
  int GetTotalIncome() const { return _ordinaryIncome + _vipIncome; }

 private:
  eng::Routine SceneStart();
  ScreenInGame* Screen();
  bool _ended = false;
};

}  // namespace JobGame
