#pragma once
#include <functional>
#include <string>

#include "engine/core/signal.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/core/ui/ui_manager.h"
#include "game/home/common/countdown_timer.h"
#include "game/home/common/home_world.h"

class GameSession;

// A home button with its hand hint; raises onClick on each click of its UI button.
class HomeButton : public eng::Component {
  ENG_COMPONENT(HomeButton, "HomeButton")
 public:
  eng::Ref<eng::GameObject> _handTutorial;
  eng::Ref<eng::Button> _button;
  eng::UIEvent<> onClick;
  eng::Ref<eng::RectTransform> _rect;
  eng::Ref<eng::Transform> _cachedParent;

  void OnInit();
  HomeButton* SetParent(eng::Transform* parent);
  HomeButton* SetCachedParent();
  HomeButton* ResetToCachedParent();
  HomeButton* SetActiveHandTutorial(bool active);
  // Moves the button along one axis at once; the slide animation is left to the scene look.
  void SetAnchorPositionX(float x);
  void SetAnchorPositionY(float y);
  bool IsHandShown() const { return _handTutorial && _handTutorial->activeSelf(); }

  void OnEnable() override;
  void OnDisable() override { clicked_.Disconnect(); }

 private:
  void Listen();
  eng::Connection clicked_;
};

// A notice that shows its text for one second, then hides itself.
class PopupUnlockAt : public PopupBase {
  ENG_COMPONENT(PopupUnlockAt, "PopupUnlockAt")
 public:
  static constexpr float kShowSeconds = 1.0f;
  eng::Ref<eng::RectTransform> _panel;
  eng::Ref<eng::Text> _contentText;

  static PopupUnlockAt* Build(eng::Transform* parent);
  void OnShow() override;
  void SetContent(const std::string& text);
  void SetUnlockLevelText(int) {}
};

// The making-game choice before the stream preparation.
class PopupSelectMode : public PopupBase {
  ENG_COMPONENT(PopupSelectMode, "PopupSelectMode")
 public:
  eng::Ref<eng::Button> _btnJelly;
  eng::Ref<eng::Button> _btnDalgona;
  eng::Ref<eng::Button> _btnBack;
  eng::Ref<GameSession> _gameSession;

  static PopupSelectMode* Build(eng::Transform* parent);
  void OnInit(UIManager* manager) override;
  void OnShow() override;
  void OnHide() override;
  void ClickJelly();
  void ClickDalgona();
  void ClickBack();

 private:
  void Click();
};

// The home screen: five buttons and the world wheel, gated by the play counters.
class JellyHome : public ScreenBase {
  ENG_COMPONENT(JellyHome, "JellyHome")
 public:
  static constexpr float kIdleHintSeconds = 7.0f;

  eng::Ref<HomeButton> _jobButton, _liveButton, _decorButton, _supermarketButton, _dailyButton;
  eng::Ref<Home::WorldButton> _luckyWheelWorldButton;
  eng::Ref<Home::LuckyWheelButton> _luckyWheelButton;
  eng::Ref<eng::RectTransform> _profileHeader;
  eng::Ref<eng::GameObject> _blockScreen;  // takes all touches; a button moved onto it stays usable
  eng::Ref<Games::CountdownTimer> _countdownTutorialLive;
  eng::Ref<eng::GameObject> _handTutorial;  // the home's hand pointer, shown by the idle hint
  // The home world: the block layer over it, the world wheel and the decor.
  eng::Ref<eng::GameObject> _worldBlockGo, _luckyWheelGo, _decorGo;
  // The home's ways to the missions, profile and settings popups.
  eng::Ref<eng::Button> _missionsButton, _profileButton, _settingsButton;

  // Builds the screen's widgets under `parent` (hidden until initialised).
  static JellyHome* Build(eng::Transform* parent);

  void OnInit(UIManager* manager) override;
  void OnShow() override;
  void OnHide() override;

  void OnShowButtons(float duration);
  void OnHideButtons(float duration);
  void CheckLocalize();
  void CheckLevel();
  void CheckLevelUp();
  void OnShowHandTutorial();

  void OnLiveButtonClicked();
  void OnJobButtonClicked();
  void OnDecorButtonClicked();
  void OnSupermarketButtonClicked();
  void OnDailyButtonClicked();
  void OnLuckyWheelButtonClicked();

  // What the last gating left usable (for the scene and its checks).
  enum class Gate { Live, Job, Wheel, Lead, Full };
  Gate LastGate() const { return gate_; }

 private:
  void ShowUnlockNotice(const std::string& text);
  void ShowLevelUp();
  void SupermarketTutorialThenScene();
  void MoveOntoBlock(HomeButton* button);
  Gate gate_ = Gate::Full;
};
