#pragma once
#include <vector>

#include "engine/async/routine.h"
#include "engine/core/engine.h"
#include "game/core/ui/ui_manager.h"
#include "game/live/job/in_game_screen.h"
#include "game/live/job/job_widgets.h"
#include "game/live/job/topping_config.h"
#include "game/live/job/topping_parts.h"

namespace JobGame {

// The topping job: seven timed orders, a VIP order without a countdown after seven right ones,
// then experience, the Job play counter and the completion popup with the salary.
class PartTimeJobGameController : public eng::Component {
  ENG_COMPONENT(PartTimeJobGameController, "JobGame.PartTimeJobGameController")
 public:
  static constexpr float kIntroDelay = 0.5f;
  static constexpr int kPayPerRightRound = 100;
  static constexpr int kSalaryCap = 700, kVipSalary = 900;
  static constexpr int kVibrateMs = 100;

  IUIManager* UIManager = nullptr;
  eng::Ref<ToppingConfig> _toppingConfig;
  eng::Ref<CupBase> _questCup;
  eng::Ref<CupBase> _answerCup;
  eng::Ref<BubbleTeaCustomer> _customer;
  eng::Ref<TextStart> _textStart;
  eng::Ref<TimeProgressBar> _timeProgressBar;
  eng::Ref<RoundText> _roundText;
  std::vector<float> _timeRounds;
  int _currentRound = 0;
  bool _isVipRound = false;
  int _indexAnswer = 0;
  bool _isCorrectAnswerCurrentRound = true;
  std::vector<ToppingName> _currentAnswer;
  eng::Ref<InGameScreen> _inGameScreen;
  std::vector<bool> _answerRounds;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void StartGame();
  void StartRound();
  void OnAnswerHandler(ToppingName name);
  void CheckRound();
  void TimeOut();
  void VipRound();
  void CompletedJob();
  int GetSalary() const;
  // 100 per right round; above 700 (the VIP order served right) it is 900.
  static int SalaryFor(const std::vector<bool>& answerRounds);

 private:
  eng::Routine SceneStart();
  void OnOrder(const std::vector<ToppingName>& order, bool countdown);
  void AfterCustomerLeft();
};

}  // namespace JobGame
