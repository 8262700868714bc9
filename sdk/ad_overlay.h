#pragma once
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"

namespace sdk {

// The simulated full-screen ad: a canvas over everything ("Ad" label, the seconds left, a close
// button once the countdown ends). The countdown runs in real time so that an ad closes while
// the game is paused. It closes itself when its duration is over (headless runs need no input);
// the close button closes it early. The SDK that opened it hears the close through onClosed
// with whether it was watched to the end.
class SimAdOverlay : public eng::Component {
  ENG_COMPONENT(SimAdOverlay, "Sdk.SimAdOverlay")
 public:
  static constexpr int kSortingOrder = 30000;

  // Creates the overlay object (kept alive across scene changes) and starts it. `closeAfter`:
  // seconds until the close button shows; the ad ends by itself at `duration`.
  static SimAdOverlay* Open(const std::string& kind, double duration, double closeAfter,
                            std::function<void(bool watchedToEnd)> onClosed);

  void Update() override;
  void OnDestroy() override;

  // Closes now (as the close button does). Safe to call twice.
  void Close();
  int secondsLeft() const;
  bool closeButtonVisible() const;
  const std::string& kind() const { return kind_; }

 private:
  void Finish(bool watchedToEnd);
  std::string kind_;
  double started_ = 0;
  double duration_ = 0;
  double close_after_ = 0;
  bool finished_ = false;
  std::function<void(bool)> on_closed_;
  eng::Ref<eng::Text> seconds_text_;
  eng::Ref<eng::GameObject> close_button_;
};

}  // namespace sdk
