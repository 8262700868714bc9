// Two simulated hours of the jelly road played over and over (bench/support/jelly_loop.h): after
// the first 15 minutes the heap stays flat, so no history, listener list or cache the game keeps
// grows with play time. Frames step at 30 fps to keep the test short; the 60 fps session is
// bench/jelly_loop_bench.cpp.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/support/jelly_loop.h"

namespace {

namespace fs = std::filesystem;

constexpr double kWarmUp = 15 * 60;
#if defined(__SANITIZE_ADDRESS__)
// The sanitizers run the game several times slower: one simulated hour, still long enough for a
// history kept for every round to pass the tolerance.
constexpr double kSession = 60 * 60;
#else
constexpr double kSession = 2 * 60 * 60;
#endif
// What a session may still settle after the warm-up (pools reaching their size, a late first
// use). Histories that were still filling grew by 1.6 MB over these two hours.
constexpr long kTolerance = 96 * 1024;

TEST(LongSession, JellyRoundsForHoursKeepTheHeapFlat) {
  const jelly_loop::HeapFigures f = jelly_loop::PlayLongSession(
      fs::temp_directory_path() / ("snack-long-session-" + std::to_string(::getpid())),
      fs::path(SNACK_FLOWS_DIR) / "data" / "full_home", 30, kWarmUp, kSession);
  ASSERT_TRUE(f.trouble.empty()) << f.trouble;
  std::printf("%d rounds; heap in use %zu bytes at %.0f min, %zu at %.0f min (%+ld)\n", f.rounds,
              f.warm, kWarmUp / 60, f.end, f.endSeconds / 60, f.growth());
  EXPECT_GE(f.rounds, static_cast<int>(kSession / 150)) << "the rounds got slow or stuck";
  EXPECT_LE(f.growth(), kTolerance);
}

}  // namespace
