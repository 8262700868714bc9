/*
 * Checks the two ways of shaping a tween's progress: the built-in eases and the keyed curves.
 * Eases are compared with tweeny's functions strictly between 0 and 1, then with values worked out
 * by hand, so a wrong pairing in the table can't hide. Curves are checked for interpolation
 * between keys, for the values held outside them, and for key order, steps and the empty case.
 */
#include <gtest/gtest.h>

#include <tweeny/easing.h>
#include <cmath>
#include <functional>

#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"

using namespace eng;

namespace {

struct EaseCase {
  Ease ease;
  const char* name;
  std::function<float(float)> ref;
};

// Adapts a tweeny easing object to a plain function of progress. Running it from 0 to 1 makes its
// result the eased fraction itself, and the float bounds keep that result a float.
template <typename F>
std::function<float(float)> Ref(F f) {
  return [f](float t) { return f.run(t, 0.f, 1.f); };
}

}  // namespace

TEST(Ease, MatchesTweenyInsideAndIsExactAtTheEnds) {
  using E = tweeny::easing;
  const std::vector<EaseCase> cases = {
      {Ease::Linear, "Linear", Ref(E::linear)},
      {Ease::InSine, "InSine", Ref(E::sinusoidalIn)},
      {Ease::OutSine, "OutSine", Ref(E::sinusoidalOut)},
      {Ease::InOutSine, "InOutSine", Ref(E::sinusoidalInOut)},
      {Ease::InQuad, "InQuad", Ref(E::quadraticIn)},
      {Ease::OutQuad, "OutQuad", Ref(E::quadraticOut)},
      {Ease::InOutQuad, "InOutQuad", Ref(E::quadraticInOut)},
      {Ease::InCubic, "InCubic", Ref(E::cubicIn)},
      {Ease::OutCubic, "OutCubic", Ref(E::cubicOut)},
      {Ease::InOutCubic, "InOutCubic", Ref(E::cubicInOut)},
      {Ease::InQuart, "InQuart", Ref(E::quarticIn)},
      {Ease::OutQuart, "OutQuart", Ref(E::quarticOut)},
      {Ease::InOutQuart, "InOutQuart", Ref(E::quarticInOut)},
      {Ease::InQuint, "InQuint", Ref(E::quinticIn)},
      {Ease::OutQuint, "OutQuint", Ref(E::quinticOut)},
      {Ease::InOutQuint, "InOutQuint", Ref(E::quinticInOut)},
      {Ease::InExpo, "InExpo", Ref(E::exponentialIn)},
      {Ease::OutExpo, "OutExpo", Ref(E::exponentialOut)},
      {Ease::InOutExpo, "InOutExpo", Ref(E::exponentialInOut)},
      {Ease::InCirc, "InCirc", Ref(E::circularIn)},
      {Ease::OutCirc, "OutCirc", Ref(E::circularOut)},
      {Ease::InOutCirc, "InOutCirc", Ref(E::circularInOut)},
      {Ease::InBack, "InBack", Ref(E::backIn)},
      {Ease::OutBack, "OutBack", Ref(E::backOut)},
      {Ease::InOutBack, "InOutBack", Ref(E::backInOut)},
      {Ease::InElastic, "InElastic", Ref(E::elasticIn)},
      {Ease::OutElastic, "OutElastic", Ref(E::elasticOut)},
      {Ease::InOutElastic, "InOutElastic", Ref(E::elasticInOut)},
      {Ease::InBounce, "InBounce", Ref(E::bounceIn)},
      {Ease::OutBounce, "OutBounce", Ref(E::bounceOut)},
      {Ease::InOutBounce, "InOutBounce", Ref(E::bounceInOut)},
  };
  // Relies on the enum counting up from 0 with InOutBounce last: its value of 30 calls for 31
  // rows. Adding an ease before it without a row here fails the test.
  ASSERT_EQ(cases.size(), static_cast<size_t>(Ease::InOutBounce) + 1) << "every ease is listed";
  for (const EaseCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The ends are compared exactly and without the reference, because a tween must land on its
    // end value with no rounding left over. Progress outside 0 to 1 is clamped, so -0.5 gives 0
    // and 1.5 gives 1.
    EXPECT_EQ(EvaluateEase(c.ease, 0), 0);
    EXPECT_EQ(EvaluateEase(c.ease, 1), 1);
    EXPECT_EQ(EvaluateEase(c.ease, -0.5f), 0);
    EXPECT_EQ(EvaluateEase(c.ease, 1.5f), 1);
    for (float t : {0.1f, 0.25f, 0.5f, 0.75f, 0.9f})
      EXPECT_FLOAT_EQ(EvaluateEase(c.ease, t), c.ref(t));
  }
}

TEST(Ease, KnownMidpoints) {
  // Independent of the reference: catches a curve wired to the wrong function.
  struct {
    // The expected values follow from the formulas. InOutCubic at 0.75 is 1 - 0.5^3 / 2 = 0.9375,
    // and InOutQuad at 0.25 is 2 * 0.25^2 = 0.125.
    Ease ease;
    float t, expected;
  } cases[] = {
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::InSine, 0.5f, 1 - std::cos(0.25f * 3.14159265f)},
      {Ease::OutBounce, 0.5f, 0.765625f},
  };
  for (auto& c : cases) EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f);
  EXPECT_LT(EvaluateEase(Ease::InBack, 0.2f), 0) << "back curves pull away first";
  EXPECT_GT(EvaluateEase(Ease::OutBack, 0.8f), 1);
}

TEST(AnimationCurve, HermiteBetweenKeysAndHeldOutside) {
  AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
  EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1);
  EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 3);
  EXPECT_FLOAT_EQ(line.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(line.Evaluate(5), 4);

  // Flat tangents: smoothstep.
  AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
  // Smoothstep is 3t^2 - 2t^3, so 0.25 gives 0.1875 - 0.03125 = 0.15625.
  EXPECT_FLOAT_EQ(smooth.Evaluate(0.25f), 0.15625f);
  EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);

  // Tangents are slopes per unit of time: a span of 2 with slope 1 at both ends is a line.
  AnimationCurve sloped({{0, 0, 0, 1}, {2, 2, 1, 0}});
  // The slopes must be multiplied by the span of 2 before blending. Used as they are, they would
  // give 0.40625 here instead of 0.5.
  EXPECT_FLOAT_EQ(sloped.Evaluate(0.5f), 0.5f);

  // Keys given out of order, added in order, and a step.
  AnimationCurve c({{1, 10, 0, 0}, {0, 0, 0, 0}});
  EXPECT_EQ(c.keys().front().time, 0);
  // AddKey returns the index where the key landed: 0.5 goes between the keys at 0 and 1.
  EXPECT_EQ(c.AddKey(0.5f, 3), 1);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 3);
  // An infinite outgoing tangent holds the left key's value right up to the next key's time.
  AnimationCurve step({{0, 1, 0, INFINITY}, {1, 5, 0, 0}});
  EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);
  EXPECT_FLOAT_EQ(step.Evaluate(1), 5);

  // A curve without keys evaluates to 0, and one with a single key gives that key's value at times
  // before it too.
  EXPECT_EQ(AnimationCurve().Evaluate(3), 0);
  EXPECT_EQ(AnimationCurve({{2, 7, 0, 0}}).Evaluate(0), 7);
}
