#pragma once
#include "engine/async/routine.h"
#include "game/making/jelly/jelly_controller.h"

namespace Jelly {

// Step 2: a flavour bottle from the strip, then its timed pour into the mold (0.5 s, the 3 s
// fill, 3 s more); reported as "Liquid".
class LiquidStep : public StepBase {
  ENG_COMPONENT(LiquidStep, "Jelly.LiquidStep")
 public:
  static constexpr float kPourDelay = 0.5f;
  static constexpr float kFillSeconds = 3.0f;

  eng::Ref<LiquidMoldAsset> _liquidMoldAsset;
  eng::Ref<Games::Common::ItemAsset> _itemAsset;

  void OnInit(JellyController* controller) override;
  void OnStart() override;
  void OnNextButtonClickedHandler() override;
  void OnComplete(std::function<void()> onCompleted) override;

 private:
  void OnSelected(int id);
  eng::Routine Pour();
};

}  // namespace Jelly
