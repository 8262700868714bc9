#pragma once
#include <functional>
#include <string_view>

#include "engine/anim/skeleton_graphic.h"
#include "engine/core/game_object.h"

// Animation names of the home icons; each value's name is the animation's name.
enum class EIconAnim {
  bonus = 0,
  bonus2 = 1,
  daily = 2,
  daily2 = 3,
  decor = 4,
  decor2 = 5,
  decor3 = 6,
  job = 7,
  job2 = 8,
  restaurant = 9,
  restaurant2 = 10,
  spin = 11,
  spin2 = 12,
  start_live = 13,
  start_live2 = 14,
};
std::string_view EIconAnimName(EIconAnim anim);

// A skeletal icon on a home button: loops its default animation and, every 2 to 6 seconds once
// the profile reaches _levelToPlay, plays _animPlay once.
class IconAnim : public eng::Component {
  ENG_COMPONENT(IconAnim, "IconAnim")
 public:
  static constexpr int kTrack = 0;

  eng::Ref<eng::SkeletonGraphic> _iconAnimator;
  EIconAnim _defaultAnim = EIconAnim::start_live;
  EIconAnim _animPlay = EIconAnim::start_live2;
  int _levelToPlay = 1;
  bool _canPlay = true;
  std::function<void()> OnCompletedAnimation;  // never raised
  float _countdown = 0;
  float _duration = 0;

  void Awake() override;
  void Start() override;
  void Update() override;

  void SetCanPlay(bool canPlay) { _canPlay = canPlay; }
  bool CanPlay() const;

 private:
  static float RandomDuration();
};
