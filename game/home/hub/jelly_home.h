#pragma once
#include <string>

#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/core/ui/ui_manager.h"
#include "game/home/common/countdown_timer.h"
#include "game/home/common/home_world.h"
#include "game/home/decor/decor_panel.h"
#include "game/home/hub/home_button.h"
#include "game/home/hub/home_controller.h"
#include "game/home/profile/profile_panel.h"

// The home screen: the profile header, five buttons and the world wheel, gated by the play
// counters each time it is shown; after the first game it leads through the level-up, daily
// login and supermarket tutorial popups into the supermarket.
class JellyHome : public ScreenBase {
  ENG_COMPONENT(JellyHome, "JellyHome")
 public:
  static constexpr float kIdleHintSeconds = 7.0f;
  static constexpr float kSlideSeconds = 0.5f;

  // Anchored positions of the sliding elements, shown and hidden, on their one axis.
  struct Slide {
    float shown, hidden;
  };
  static constexpr Slide kHeaderY{-60, 400};
  static constexpr Slide kSupermarketX{50, -250};
  static constexpr Slide kDecorX{-30, 250};
  static constexpr Slide kDailyX{50, -250};
  static constexpr Slide kJobX{-30, 250};
  static constexpr Slide kLiveY{340, -400};
  // Daily and Job follow the others (when hiding only in an animated hide).
  static constexpr float kSecondRowDelay = 0.35f;

  eng::Ref<HomeButton> _jobButton, _liveButton, _decorButton, _supermarketButton, _dailyButton;
  eng::Ref<Home::WorldButton> _luckyWheelWorldButton;
  eng::Ref<Home::LuckyWheelButton> _luckyWheelButton;
  eng::Ref<Games::SkeletonColorChanger> _luckyWheelColorChanger;  // held, not used
  eng::Ref<Decor::DecorPanel> _decorPanel;
  eng::Ref<::ProfilePanel> _profilePanel;
  eng::Ref<eng::GameObject> _blockScreen;  // takes all touches; a button moved onto it stays usable
  eng::Ref<Home::HomeController> _homeController;
  eng::Ref<Games::CountdownTimer> _countdownTutorialLive;
  bool _isUnlockMarket = false;  // never read or written
  // The hub's ways to the daily missions and the settings popups.
  eng::Ref<eng::Button> _missionsButton, _settingsButton;
  // The daily button's notice badge; the daily login popup shows and hides it.
  eng::Ref<eng::GameObject> _dailyBadge;

  // Builds the screen (header, buttons with their hands and icons, decor panel, block screen and
  // the idle hand) under `parent`; hidden until its manager initialises it. The scene wires
  // the world references and the controller.
  static JellyHome* Build(eng::Transform* parent);

  Decor::DecorPanel* decorPanel() const { return _decorPanel.get(); }
  ::ProfilePanel* profilePanel() const { return _profilePanel.get(); }

  void OnInit(UIManager* manager) override;
  void OnShow() override;
  void OnHide() override;

  void OnShowButtons(float duration);
  void OnHideButtons(float duration);
  void CheckLocalize();
  void CheckLevel();
  void CheckLevelUp();
  void OnShowHandTutorial();
  void OnHideDecorPanel(float duration);
  void ReadLocalizeData();

  void OnLiveButtonClicked();
  void OnJobButtonClicked();
  void OnDecorButtonClicked();
  void OnSupermarketButtonClicked();
  void OnDailyButtonClicked();
  void OnLuckyWheelButtonClicked();

  // What the last gating left usable (for the scene and its checks).
  enum class Gate { Live, Job, Wheel, Lead, Full };
  Gate LastGate() const { return gate_; }
  // The world wheel is offered only with a prize table to spin.
  static bool HasWheelTable();

 private:
  void ShowFullHome();
  void ShowUnlockNotice(const std::string& text);
  void ShowLevelUp();
  void AfterLevelUp();
  void ShowSupermarketTutorial();
  void MoveOntoBlock(HomeButton* button);
  void RefreshProfile();
  Gate gate_ = Gate::Full;
};
