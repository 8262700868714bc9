#pragma once
#include <chrono>
#include <map>
#include <optional>
#include <string>

namespace Framework {

// Named stopwatches on the wall clock, for profiling by hand.
class SpeedTester {
 public:
  struct SpeedTestItem {
    std::string testID;
    std::chrono::steady_clock::time_point timer;  // when the stopwatch started
  };

  // Starts a stopwatch under the id, replacing a running one.
  static void StartTest(const std::string& testID);
  // Stops and forgets the id's stopwatch: the elapsed milliseconds, or none for an unknown id.
  // Nothing is logged, so that runs stay reproducible.
  static std::optional<double> EndTest(const std::string& testID);
  static bool IsRunning(const std::string& testID) { return _speedTestDict.count(testID) > 0; }

 private:
  static inline std::map<std::string, SpeedTestItem> _speedTestDict;
};

}  // namespace Framework
