#pragma once
#include <chrono>
#include <cstdint>
#include <string>

#include "engine/platform/culture.h"

namespace Framework {

// Date-times are the engine's zone-less ones; the Unix-time pair reads them as UTC both ways.
struct TimeUtils {
  // "hh:mm:ss" of the duration, hours modulo 24.
  static std::string SecondsToTimeString(double seconds);
  static eng::LocalDateTime GetCurrentTime(bool utc);
  // Time since 0001-01-01 00:00:00.
  static std::chrono::seconds GetCurrentTimeSpan(bool utc);
  static eng::LocalDateTime FromEpochTime(int64_t sec);
  // Whole seconds since 1970-01-01 00:00:00 UTC.
  static int64_t ToEpochTime(const eng::LocalDateTime& time);
};

}  // namespace Framework
