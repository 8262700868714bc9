#pragma once
#include <functional>

#include "engine/core/signal.h"
#include "engine/ui/widgets.h"

namespace Home {

enum class ButtonState { Unlocked = 0, Locked = 1, NotEnoughResources = 2 };

// A mode button of the older home screen (Live, Job, Restaurant). Locked, a tap shows the
// unlock notice and runs nothing; unlocked, it runs its click.
class ButtonMode : public eng::Component {
  ENG_COMPONENT(ButtonMode, "Home.ButtonMode")
 public:
  static constexpr float kPulseScale = 1.1f, kPulseSeconds = 0.36f;

  ButtonState _state = ButtonState::Unlocked;
  eng::Ref<eng::Button> _button;
  eng::Ref<eng::GameObject> _lockIcon;  // optional
  int _levelToUnlock = 1;

  ButtonMode* OnInit(std::function<void()> onClick);
  ButtonMode* SetButtonState(ButtonState state);
  ButtonState State() const { return _state; }
  void StartButtonAnim();
  void StopButtonAnim();
  void HandleButtonClick(const std::function<void()>& onClick);

 private:
  eng::Connection clicked_;
};

}  // namespace Home
