#pragma once
#include "engine/async/routine.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"

namespace Livestream {

// The viewer counter: a random starting count that drifts by -500..499 every 1 to 2 s, counting
// up to each new value over 1 s. It has no lower bound.
class LivestreamPanel : public eng::Component {
  ENG_COMPONENT(LivestreamPanel, "Livestream.LivestreamPanel")
 public:
  static constexpr float kMinStep = 1, kMaxStep = 2;  // seconds between drifts
  static constexpr int kMinDrift = -500, kMaxDrift = 500;
  static constexpr float kCountDuration = 1;

  eng::Ref<eng::Text> _txtViewCount;
  int _currentView = 0;
  eng::Tween _viewTween;

  int CurrentView() const { return _currentView; }
  void Initialized() {}
  void OnShow();
  void OnHide();
  // An integer in [MinViewers, MaxViewers), stored as the current count.
  int SetRandomView();
  eng::Routine UpdateView();
  void OnUpdateView();

 private:
  void Write(int value);
};

}  // namespace Livestream
