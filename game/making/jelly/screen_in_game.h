#pragma once
#include <functional>

#include "engine/core/signal.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "game/core/ui/ui_manager.h"
#include "game/making/jelly/item_panel.h"
#include "game/making/jelly/mission_popup.h"
#include "game/making/jelly/progress.h"

namespace Jelly {

// The jelly game's in-game screen: Next (behind the "nex_step" gate), the progress dots and the
// fill bar, the item strip, the white flash between the fan and remove steps, and the viewer's
// order button. Only the running step listens to OnNextButtonClicked.
class ScreenInGame : public ScreenBase {
  ENG_COMPONENT(ScreenInGame, "Jelly.ScreenInGame")
 public:
  static constexpr float kNextPopDuration = 0.3f;
  static constexpr const char* kNextPlacement = "nex_step";

  eng::Ref<Jelly::ProgressBar> _bar;
  eng::Ref<ProgressStep> _step;
  eng::Ref<Jelly::ItemPanel> _itemPanel;
  eng::Ref<eng::Button> _nextButton;
  eng::Ref<eng::Button> _missionButton;
  eng::Ref<eng::Image> _flashImage;
  eng::Ref<MissionPopup> _missionPopup;
  eng::Signal<> OnNextButtonClicked;

  Jelly::ItemPanel* ItemPanel() const { return _itemPanel.get(); }
  Jelly::ProgressBar* ProgressBar() const { return _bar.get(); }
  ProgressStep* Step() const { return _step.get(); }

  void OnInit(UIManager* manager) override;
  // Plays the jelly music.
  void OnShow() override;

  // Shown with a pop, unless already shown; hidden at once.
  void SetActiveButtonNextStep(bool active);
  void FlashIn(float duration, std::function<void()> callback = {});
  void FlashOut(float duration, std::function<void()> callback = {});
  void OnNextClicked();
  void OnMissionClicked();

 private:
  void Flash(float alpha, float duration, std::function<void()> callback);
};

}  // namespace Jelly
