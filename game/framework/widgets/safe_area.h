#pragma once
#include <array>
#include <vector>

#include "engine/ui/rect_transform.h"

namespace Framework {

// Anchors its panels to the screen's safe area, once, when created.
class SafeArea : public eng::Component {
  ENG_COMPONENT(SafeArea, "Framework.SafeArea")
 public:
  enum class SimDevice {
    None = 0,
    NotchPhone = 1,
    NotchPhoneLarge = 2,
    CutoutPhone_LSL = 3,
    CutoutPhone_LSR = 4
  };
  enum class ScreenOrientation { Portrait = 1, LandscapeLeft = 3, AutoRotation = 5 };

  // A developer switch: a simulated device's safe area instead of the screen's.
  static inline SimDevice Sim = SimDevice::None;
  // Fractions of the screen (x, y, width, height): portrait, then landscape.
  using SimTable = std::array<eng::Rect, 2>;
  static constexpr SimTable NSA_NotchPhone{
      {{0, 0.041872f, 1, 0.903941f}, {0.054187f, 0.056f, 0.891626f, 0.944f}}};
  static constexpr SimTable NSA_NotchPhoneLarge{
      {{0, 0.037946f, 1, 0.912946f}, {0.049107f, 0.050725f, 0.901786f, 0.949275f}}};
  static constexpr SimTable NSA_CutoutPhone_LSL{{{0, 0, 1, 0.94223f}, {0, 0, 0.94223f, 1}}};
  static constexpr SimTable NSA_CutoutPhone_LSR{{{0, 0, 1, 0.94223f}, {0.05777f, 0, 0.94223f, 1}}};

  bool _conformX = true;
  bool _conformY = true;
  bool _logging = false;  // kept for scene data; nothing is logged
  std::vector<eng::Ref<eng::RectTransform>> _panels;

  void Awake() override;
  bool IsPassive() const override { return true; }

 private:
  eng::Rect GetSafeArea() const;
  void Refresh();
  void ApplySafeArea(eng::Rect r);

  eng::Rect _lastSafeArea{};
  int _lastScreenWidth = 0;
  int _lastScreenHeight = 0;
  ScreenOrientation _lastOrientation = ScreenOrientation::AutoRotation;
};

}  // namespace Framework
