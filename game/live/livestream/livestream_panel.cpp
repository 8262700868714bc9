/*
 * Shows a viewer count that wanders while the panel is open. OnShow picks a random start and
 * launches an endless routine, which changes the count after each random pause and lets the label
 * count toward it. OnHide stops both the routine and the tween.
 */
#include "game/live/livestream/livestream_panel.h"

#include <string>

#include "engine/platform/random.h"
#include "game/core/config/game_config.h"

namespace Livestream {

using Games::GameConfig;

int LivestreamPanel::SetRandomView() {
  _currentView = eng::Random::Shared().Range(GameConfig::MinViewers, GameConfig::MaxViewers);
  return _currentView;
}

void LivestreamPanel::Write(int value) {
  if (eng::Text* t = _txtViewCount.get()) t->text = std::to_string(value);
}

void LivestreamPanel::OnShow() {
  // Sets _currentView before the routine starts, because each drift is added to it.
  Write(SetRandomView());
  eng::StartRoutine(this, UpdateView());
}

void LivestreamPanel::OnHide() {
  _viewTween.Kill();
  eng::StopAllRoutines(this);
}

eng::Routine LivestreamPanel::UpdateView() {
  for (;;) {
    co_await eng::WaitForSeconds(eng::Random::Shared().Range(kMinStep, kMaxStep));
    OnUpdateView();
  }
}

void LivestreamPanel::OnUpdateView() {
  int previous = _currentView;
  _currentView += eng::Random::Shared().Range(kMinDrift, kMaxDrift);
  // A count still running would go on writing to the same label. The new one starts at the
  // previous target: from 500 with a drift of 20 it runs 500 to 520.
  _viewTween.Kill();
  eng::Ref<LivestreamPanel> self = this;
  int shown = previous;
  _viewTween = eng::Tweens::To([shown] { return shown; },
                               [self](int v) {
                                 if (LivestreamPanel* p = self.get()) p->Write(v);
                               },
                               _currentView, kCountDuration)
                   .SetTarget(this)
                   .OnComplete([self] {
                     LivestreamPanel* p = self.get();
                     if (!p) return;
                     p->_viewTween = {};
                     p->Write(p->_currentView);
                   });
}

}  // namespace Livestream
