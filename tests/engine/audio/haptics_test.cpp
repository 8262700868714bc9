/*
 * Checks that haptic calls are recorded, logged and timed on the real clock, and that they are
 * dropped while the module is disabled.
 */
#include <gtest/gtest.h>

#include "engine/audio/haptics.h"

using namespace eng;

TEST(HapticsTest, EveryPatternAndVibrationIsRecordedAndLogged) {
  Engine engine;
  ScopedLogCapture log;
  Haptics& h = engine.GetModule<Haptics>();
  // The order must match the values of HapticPattern, because the loops below cast the index to a
  // pattern and look up its name with the same index.
  const char* names[] = {"Selection",    "Success",     "Warning",     "Failure",    "LightImpact",
                         "MediumImpact", "HeavyImpact", "RigidImpact", "SoftImpact", "None"};
  for (int i = 0; i < 10; ++i) h.Play(static_cast<HapticPattern>(i));
  // Moves on one frame, so that the vibration's frame number differs from that of the patterns.
  engine.Step(0.1);
  h.Vibrate(50);
  ASSERT_EQ(h.calls().size(), 11u);
  std::vector<std::string> lines;
  for (auto& e : log.sink().entries()) lines.push_back(e.text);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(h.calls()[i].pattern, static_cast<HapticPattern>(i));
    EXPECT_EQ(lines[i], std::string("haptic: ") + names[i]);
  }
  EXPECT_EQ(lines[10], "haptic: vibrate 50 ms");
  EXPECT_TRUE(h.calls()[10].vibrate);
  EXPECT_EQ(h.calls()[10].milliseconds, 50);
  EXPECT_EQ(h.calls()[10].frame, h.calls()[0].frame + 1);
}

TEST(HapticsTest, ActiveUntilFollowsRealTimeAndDisabledIgnoresCalls) {
  Engine engine;
  ScopedLogCapture log;
  Haptics& h = engine.GetModule<Haptics>();
  engine.time().timeScale = 0;
  engine.Step(1.0);
  h.Vibrate(250);
  // 1.0 s of real time plus 250 ms, although game time is stopped. The steps below reach 1.2 s,
  // still inside, and 1.3 s, past the end.
  EXPECT_DOUBLE_EQ(h.activeUntil, 1.25);
  engine.Step(0.2);
  EXPECT_TRUE(h.active());
  engine.Step(0.1);
  EXPECT_FALSE(h.active());

  h.enabled = false;
  h.Play(HapticPattern::HeavyImpact);
  h.Vibrate(40);
  EXPECT_EQ(h.calls().size(), 1u);
  EXPECT_EQ(log.sink().entries().size(), 1u);
}
