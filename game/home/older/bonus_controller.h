#pragma once
#include "engine/async/routine.h"
#include "engine/core/engine.h"
#include "engine/core/signal.h"

namespace Home {

// The older home's bonus countdown, kept alive across scenes and held in memory only: quitting
// ends it. One routine counts down whatever the number of scene loads.
class BonusController : public eng::Component {
  ENG_COMPONENT(BonusController, "Home.BonusController")
 public:
  eng::Signal<int, int> OnTimeRemainingChanged;  // whole minutes, whole seconds
  eng::Signal<> OnTimeUp;
  float _totalTime = 0;
  bool _isCountingDown = false;

  // The one kept-alive controller, made on first use.
  static BonusController* Ensure();

  bool IsCountingDown() const { return _isCountingDown; }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationQuit() override;
  void StartCountdown(float minutes);
  bool RoutineRunning() const { return routine_.IsRunning(); }

 private:
  eng::Routine Countdown();
  void OnSceneLoaded();
  eng::RoutineHandle routine_;
  eng::Connection loaded_;
};

}  // namespace Home
