#pragma once
#include "engine/core/signal.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"

namespace Livestream {

// The eat-fast button: free uses first (stored under "count_key", 2 on a fresh install, shared
// by every show), then one rewarded video per use. A granted use raises onClick; the holder
// decides what it does. The label is refreshed before a free use is counted, so it shows the
// count from before the use until the next refresh.
class EatFastButton : public eng::Component {
  ENG_COMPONENT(EatFastButton, "Livestream.EatFastButton")
 public:
  static constexpr const char* COUNT_KEY = "count_key";
  static constexpr int kDefaultCount = 2;

  eng::Ref<eng::Button> _button;
  eng::Ref<eng::GameObject> _adsGo;
  eng::Ref<eng::GameObject> _freeGo;
  eng::Ref<eng::Text> _countText;
  eng::Signal<> onClick;
  bool _enable = false;

  bool IsPassive() const override { return true; }
  static int count();
  static void set_count(int value);

  void OnInit();
  void SetEnable(bool enable) { _enable = enable; }
  bool Enabled() const { return _enable; }
  void SetInteract(bool interactable);
  void Refresh();
  void EatFastButtonClicked();
};

}  // namespace Livestream
