#pragma once
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/core/history.h"

namespace eng {

enum class HapticPattern {
  Selection,
  Success,
  Warning,
  Failure,
  LightImpact,
  MediumImpact,
  HeavyImpact,
  RigidImpact,
  SoftImpact,
  None
};
const char* HapticPatternName(HapticPattern p);

// Device vibration. The desktop has no motor: each call is recorded, logged at info
// ("haptic: LightImpact", "haptic: vibrate 50 ms") and sets activeUntil so an indicator can
// show it. Calls while disabled are ignored.
class Haptics : public Module {
 public:
  struct Call {
    int64_t frame;
    HapticPattern pattern;  // None for a plain vibration
    int milliseconds;       // the vibration's length, or the pattern's
    bool vibrate;           // Vibrate(ms) rather than a pattern
  };
  bool enabled = true;
  double activeUntil = 0;  // real time (seconds since start-up)

  void Play(HapticPattern pattern);
  void Vibrate(int milliseconds);
  bool active() const;
  // The latest kHistory calls, so a long run does not grow.
  static constexpr size_t kHistory = 64;
  const History<Call, kHistory>& calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  static int PatternMilliseconds(HapticPattern p);

 private:
  void Record(Call c);
  History<Call, kHistory> calls_;
};

}  // namespace eng
