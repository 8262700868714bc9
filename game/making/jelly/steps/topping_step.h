#pragma once
#include "game/making/jelly/jelly_controller.h"

namespace Jelly {

// Step 5: a topping from the strip, on the jelly; reported as "Topping".
class ToppingStep : public StepBase {
  ENG_COMPONENT(ToppingStep, "Jelly.ToppingStep")
 public:
  eng::Ref<Games::Common::ItemAsset> _itemAsset;

  int GetIndexDataStep() override;
  void OnStart() override;
  void OnNextButtonClickedHandler() override;
  void OnComplete(std::function<void()> onCompleted) override;

 private:
  void OnSelected(int id);
};

}  // namespace Jelly
