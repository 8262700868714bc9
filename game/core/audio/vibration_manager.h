#pragma once
#include <string_view>

#include "game/core/mono_singleton.h"

namespace Framework {

// Haptic feedback through the device presets, when vibration is switched on.
class VibrationManager : public MonoSingleton<VibrationManager> {
  ENG_COMPONENT(VibrationManager, "Framework.VibrationManager")
 public:
  // Same order as the haptics presets.
  enum class EHapticType {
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
  static constexpr std::string_view SaveKey = "VibrationManager";

  // Scene data: the setting lives in the preferences store rather than the user record.
  bool IsPreferencesSave = false;

  bool IsVibrationOn() const;
  void set_IsVibrationOn(bool on);
  void Haptic(EHapticType type);
};

}  // namespace Framework
