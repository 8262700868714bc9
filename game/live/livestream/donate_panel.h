#pragma once
#include <vector>

#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "game/core/money/money_manager.h"

namespace Livestream {

// The donation banner: pops in once per show, offers 1000 coins for a rewarded video and hides
// by itself 5.5 s later. A reward arrives at most once per show.
class DonatePanel : public eng::Component {
  ENG_COMPONENT(DonatePanel, "Livestream.DonatePanel")
 public:
  static constexpr int kReward = 1000;
  static constexpr int kCoins = 10;
  static constexpr int kVibrationMs = 100;
  static constexpr float kPopDuration = 0.35f;
  static constexpr float kShowSeconds = 5.5f;
  static constexpr float kShineSeconds = 1;

  eng::Ref<eng::Image> _avatar;
  eng::Ref<eng::Button> _claimButton;
  eng::Ref<MoneyManager> _money;
  eng::Ref<eng::Image> _effect;             // the shine sweeping over the banner
  eng::Ref<eng::CanvasGroup> _canvasGroup;  // fades with the pop (texts do not scale)
  std::vector<const eng::Sprite*> _avatarSprites;
  eng::Tween _countdownTween;

  bool IsPassive() const override { return true; }
  void OnInit();
  void OnShow();
  void OnHide();
  void OnClaimButtonClicked();

 private:
  void StartShine();
  void StopShine();
  void Fade(bool shown);
  bool _claimed = false;
};

}  // namespace Livestream
