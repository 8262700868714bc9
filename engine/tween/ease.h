#pragma once
#include <cstdint>

namespace eng {

// Easing curves over normalized time.
enum class Ease : uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// Eased value of t in [0, 1]. The ends are exact: 0 and below give 0, 1 and above give 1 (some
// curves only come near them on their own). Back and elastic curves leave [0, 1] in between.
float EvaluateEase(Ease ease, float t);

}  // namespace eng
