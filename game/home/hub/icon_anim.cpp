/*
 * Starts a home icon's looping default animation and plays a second one at random intervals.
 * Update adds up frame time and, when the wait is over and CanPlay agrees, starts that animation
 * and draws a new wait.
 */
#include "game/home/hub/icon_anim.h"

#include "engine/core/engine.h"
#include "engine/platform/random.h"
#include "game/core/config/game_config.h"
#include "game/core/service_locator.h"
#include "game/home/profile/profile_manager.h"

std::string_view EIconAnimName(EIconAnim anim) {
  static constexpr std::string_view kNames[] = {
      "bonus", "bonus2",     "daily",       "daily2", "decor", "decor2",     "decor3",     "job",
      "job2",  "restaurant", "restaurant2", "spin",   "spin2", "start_live", "start_live2"};
  const auto i = static_cast<size_t>(anim);
  // The table must follow the enum's order; a value outside it gives the first name, "bonus".
  return i < std::size(kNames) ? kNames[i] : kNames[0];
}

void IconAnim::Awake() { _iconAnimator = GetComponent<eng::SkeletonGraphic>(); }

float IconAnim::RandomDuration() {
  return eng::Random::Shared().Range(Games::GameConfig::MinStartIconAnim,
                                     Games::GameConfig::MaxStartIconAnim);
}

void IconAnim::Start() {
  _duration = RandomDuration();
  if (_iconAnimator)
    _iconAnimator->state().SetAnimation(kTrack, std::string(EIconAnimName(_defaultAnim)), true);
}

bool IconAnim::CanPlay() const {
  Profile::ProfileManager* profiles = nullptr;
  if (!ServiceLocator::Global()->TryGet(profiles)) return false;
  return profiles->User.Level >= _levelToPlay && _canPlay;
}

void IconAnim::Update() {
  // While CanPlay refuses, the countdown keeps growing, so the animation plays on the first frame
  // it agrees.
  if (_countdown >= _duration && CanPlay()) {
    _countdown = 0;
    _duration = RandomDuration();
    if (_iconAnimator)
      _iconAnimator->state().SetAnimation(kTrack, std::string(EIconAnimName(_animPlay)), false);
  }
  _countdown += eng::Time::deltaTime();
}
