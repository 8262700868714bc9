#pragma once
#include <functional>

#include "engine/core/signal.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/ui/ui_manager.h"
#include "game/making/frame/item_panel.h"
#include "game/making/frame/mission_popup.h"
#include "game/making/frame/progress.h"

namespace Making {

// A making game's in-game screen: Next (behind the "nex_step" gate), the progress dots and the
// fill bar, the item strip, the white flash of the steps, and the viewer's order button. Only the
// running step listens to OnNextButtonClicked. Each game names its own subclass and its music.
class ScreenInGame : public ScreenBase {
 public:
  static constexpr float kNextPopDuration = 0.3f;

  eng::Ref<Making::ProgressBar> _bar;
  eng::Ref<ProgressStep> _step;
  eng::Ref<Making::ItemPanel> _itemPanel;
  eng::Ref<eng::Button> _nextButton;
  eng::Ref<eng::Button> _missionButton;
  eng::Ref<eng::Image> _flashImage;
  eng::Ref<MissionPopup> _missionPopup;
  eng::Signal<> OnNextButtonClicked;

  Making::ItemPanel* ItemPanel() const { return _itemPanel.get(); }
  Making::ProgressBar* ProgressBar() const { return _bar.get(); }
  ProgressStep* Step() const { return _step.get(); }

  void OnInit(UIManager* manager) override;
  // Plays the game's music.
  void OnShow() override;
  virtual EMusic Music() const = 0;
  virtual float MusicVolume() const = 0;

  // Shown with a pop, unless already shown; hidden at once.
  void SetActiveButtonNextStep(bool active);
  void FlashIn(float duration, std::function<void()> callback = {});
  void FlashOut(float duration, std::function<void()> callback = {});
  void OnNextClicked();
  void OnMissionClicked();

 private:
  void Flash(float alpha, float duration, std::function<void()> callback);
};

}  // namespace Making
