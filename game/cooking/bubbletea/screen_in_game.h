#pragma once
#include <functional>

#include "engine/ui/widgets.h"
#include "game/cooking/bubbletea/item_panel.h"
#include "game/cooking/bubbletea/shake_progress_bar.h"
#include "game/cooking/bubbletea/text_description.h"
#include "game/core/ui/ui_manager.h"
#include "game/home/order/button_mission.h"
#include "game/home/order/popup_mission.h"

namespace BubbleTeaGame {

// The bubble tea in-game screen: the step's description, the shake bar and icon, the item strip,
// the order and settings buttons, and Next, which completes the current step. Next hides the
// moment it is pressed, so one press completes one step.
class ScreenInGame : public ScreenBase {
  ENG_COMPONENT(ScreenInGame, "BubbleTeaGame.ScreenInGame")
 public:
  static constexpr float kPulseScale = 1.1f;

  // Scene data.
  eng::Ref<TextDescription> _txtDescription;
  eng::Ref<ButtonMission> _btnMission;
  eng::Ref<eng::Button> _btnNextStep;
  eng::Ref<eng::Button> _btnSettings;
  eng::Ref<BubbleTeaGame::ShakeProgressBar> _shakeProgressBar;
  eng::Ref<eng::GameObject> _shakeIcon;  // optional
  eng::Ref<BubbleTeaGame::ItemPanel> _itemPanel;

  BubbleTeaGame::ShakeProgressBar* ShakeProgressBar() const { return _shakeProgressBar.get(); }
  BubbleTeaGame::ItemPanel* ItemPanel() const { return _itemPanel.get(); }

  void Awake() override;
  void OnInit(UIManager* manager) override;
  void OnShow() override;

  // Shown: pops in from scale 0, then onCompleted and the pulse. Hidden: onCompleted at once.
  ScreenInGame* SetActiveButtonNextStep(bool isActive, std::function<void()> onCompleted = {});
  ScreenInGame* SetButtonAnimLoop(bool loop);
  ScreenInGame* SetInteractableButtonNext(bool interactable);
  ScreenInGame* SetDescription(const LocalizedString* description);
  ScreenInGame* StopDescription();
  ScreenInGame* SetActiveShakeIcon(bool active);
  bool IsNextShown() const;
  // Hides Next, stops the description and completes the step; the controller then moves on.
  void NextStep();

  void OnButtonNextStepClicked();
  void OnButtonSettingsClicked();
  void OnButtonMissionClicked();

 private:
  bool _wired = false;
};

}  // namespace BubbleTeaGame
