#pragma once
#include "game/making/jelly/jelly_controller.h"

// Step 1: a mold from the strip, placed on the cup; reported as "Mold".
class MoldStep : public Jelly::StepBase {
  ENG_COMPONENT(MoldStep, "MoldStep")
 public:
  eng::Ref<Games::Common::ItemAsset> _itemAsset;

  void OnStart() override;
  void OnNextButtonClickedHandler() override;
  void OnComplete(std::function<void()> onCompleted) override;

 private:
  void OnSelected(int id);
};
