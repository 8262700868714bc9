/*
 * Measures named spans: a start point waits in a static map until the matching end call subtracts
 * it from the monotonic clock.
 */
#include "game/framework/utilities/speed_tester.h"

namespace Framework {

void SpeedTester::StartTest(const std::string& testID) {
  _speedTestDict[testID] = {testID, std::chrono::steady_clock::now()};
}

std::optional<double> SpeedTester::EndTest(const std::string& testID) {
  auto it = _speedTestDict.find(testID);
  if (it == _speedTestDict.end()) return std::nullopt;
  std::chrono::duration<double, std::milli> elapsed =
      std::chrono::steady_clock::now() - it->second.timer;
  // Erasing invalidates `it`, hence the subtraction comes first.
  _speedTestDict.erase(it);
  return elapsed.count();
}

}  // namespace Framework
