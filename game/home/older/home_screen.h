#pragma once
#include "engine/ui/widgets.h"
#include "game/core/ui/ui_manager.h"
#include "game/home/common/tutorial_controller.h"
#include "game/home/decor/decor_panel.h"
#include "game/home/older/button_mode.h"
#include "game/home/older/side_buttons.h"

namespace Home {

// The older home screen: settings, four sliding side buttons (bonus, daily missions, decor,
// lucky wheel), a footer, and the Live, Job and Restaurant buttons locked by level. It is the
// only way into the restaurant and the daily missions, and its Live sets the tutorial flag from
// level 2 on.
class HomeScreen : public ScreenBase {
  ENG_COMPONENT(HomeScreen, "HomeScreen")
 public:
  static constexpr int kJobLevel = 2;
  static constexpr int kRestaurantLevel = 3;
  static constexpr float kSlideSeconds = 0.36f;

  eng::Ref<eng::Button> _settingButton;
  eng::Ref<BonusButton> _bonusButton;
  eng::Ref<DailyButton> _dailyButton;
  eng::Ref<BaseButton> _decorButton, _luckyWheelButton;
  eng::Ref<eng::GameObject> _footer;
  eng::Ref<ButtonMode> _liveButton, _jobButton, _restaurantButton;
  eng::Ref<Decor::DecorPanel> _decorPanel;
  eng::Ref<TutorialController> _tutorialController;

  // The screen's whole look under `parent`; the scene wires the tutorial controller.
  static HomeScreen* Build(eng::Transform* parent);

  Decor::DecorPanel* DecorPanel() const { return _decorPanel.get(); }

  // The lock of each mode button at a player level (Live keeps its layout state).
  static ButtonState JobState(int level);
  static ButtonState RestaurantState(int level);

  void OnInit(UIManager* manager) override;
  void Start() override;
  void OnShow() override;
  void SetActiveFooter(bool active);
  void OnShowButtons();
  void OnHideButtons(float duration);

  void HandleUnlockModes();
  void HandleShowRateUs();
  void HandleShowPopupLanguage();
  void HandleShowButtons();

  void OnButtonSettingClicked();
  void OnButtonBonusClicked();
  void OnButtonDailyClicked();
  void OnButtonDecorClicked();
  void OnButtonLuckyClicked();
  void OnButtonLiveClicked();
  void OnButtonJobClicked();
  void OnButtonRestaurantClicked();

 private:
  int Level() const;
  void ShowPrepare();
  eng::Connection decorHidden_, wheelClosed_;
};

}  // namespace Home
