#include "game/framework/utilities/time_utils.h"

#include <fmt/format.h>

#include <cmath>

namespace Framework {

namespace {
// Two digits at least; a negative part keeps its sign in front.
std::string Two(int64_t v) { return v < 0 ? fmt::format("-{:02}", -v) : fmt::format("{:02}", v); }
}  // namespace

std::string TimeUtils::SecondsToTimeString(double seconds) {
  int64_t whole = std::llround(seconds * 1000) / 1000;  // to the millisecond, then truncated
  return Two(whole / 3600 % 24) + ":" + Two(whole / 60 % 60) + ":" + Two(whole % 60);
}

eng::LocalDateTime TimeUtils::GetCurrentTime(bool utc) {
  return utc ? eng::LocalDateTime::FromEpochSeconds(eng::Clock::UtcNowUnixSeconds())
             : eng::Clock::Now();
}

std::chrono::seconds TimeUtils::GetCurrentTimeSpan(bool utc) {
  return std::chrono::seconds(eng::LocalDateTime::DiffSeconds(GetCurrentTime(utc), {}));
}

eng::LocalDateTime TimeUtils::FromEpochTime(int64_t sec) {
  return eng::LocalDateTime::FromEpochSeconds(sec);
}

int64_t TimeUtils::ToEpochTime(const eng::LocalDateTime& time) { return time.ToEpochSeconds(); }

}  // namespace Framework
