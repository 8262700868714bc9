#pragma once
#include "game/home/common/countdown_timer.h"
#include "game/making/jelly/jelly_controller.h"

namespace Jelly {

// Step 4: the mold turns upside down above the plate; _maxClickCount taps on it drop the jelly
// onto the plate and fade the mold away.
class RemoveStep : public StepBase {
  ENG_COMPONENT(RemoveStep, "Jelly.RemoveStep")
 public:
  static constexpr int kUpturnedY = 6;
  static constexpr int kUpturnedAngle = -180;
  static constexpr float kDropDuration = 1;
  static constexpr float kFlashDuration = 1;
  static constexpr eng::Vector3 kJellyStart{0, 2, 0};

  bool _isLocked = true;
  bool _clickable = false;
  bool _isOverUi = false;
  int _maxClickCount = 3;
  eng::Ref<LiquidMoldAsset> _liquidMoldAsset;
  eng::Ref<Games::CountdownTimer> _countdownTimer;
  eng::Ref<eng::GameObject> _tutorialGo;
  int _currentClickCount = 0;
  eng::Ref<Games::Common::ItemAsset> _itemAsset;

  void PlayTutorial() override;
  void OnInit(JellyController* controller) override;
  void OnStart() override;
  void Update() override;

 private:
  void Setup();
  void Drop();
};

}  // namespace Jelly
