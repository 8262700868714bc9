/*
 * Records and logs vibration requests in place of driving a motor. Play and Vibrate both go
 * through Record, which stamps the frame and extends activeUntil; active compares that with real
 * time.
 */
#include "engine/audio/haptics.h"

#include <algorithm>

#include "engine/core/history.h"

namespace eng {

const char* HapticPatternName(HapticPattern p) {
  // Indexed by the enum's value, as is kMs below: both tables must keep HapticPattern's order and
  // length.
  static const char* const kNames[] = {"Selection",   "Success",      "Warning",     "Failure",
                                       "LightImpact", "MediumImpact", "HeavyImpact", "RigidImpact",
                                       "SoftImpact",  "None"};
  return kNames[static_cast<int>(p)];
}

int Haptics::PatternMilliseconds(HapticPattern p) {
  static const int kMs[] = {10, 60, 80, 120, 20, 40, 60, 30, 40, 0};
  return kMs[static_cast<int>(p)];
}

void Haptics::Play(HapticPattern pattern) {
  if (!enabled) return;
  Record({0, pattern, PatternMilliseconds(pattern), false});
  Log::Info("haptic: {}", HapticPatternName(pattern));
}

void Haptics::Vibrate(int milliseconds) {
  if (!enabled) return;
  milliseconds = std::max(0, milliseconds);
  Record({0, HapticPattern::None, milliseconds, true});
  Log::Info("haptic: vibrate {} ms", milliseconds);
}

void Haptics::Record(Call c) {
  const TimeState& t = Engine::Current().time();
  c.frame = t.frameCount;
  calls_.push_back(c);
  // The maximum keeps a short call from cutting a longer one: 120 ms from 2.00 s lasts to 2.12 s
  // even if 10 ms follows at 2.05 s.
  activeUntil = std::max(activeUntil, t.unscaledTime + c.milliseconds / 1000.0);
}

bool Haptics::active() const { return Engine::Current().time().unscaledTime < activeUntil; }

}  // namespace eng
