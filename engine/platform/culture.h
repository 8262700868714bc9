#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// A wall-clock date and time with no zone, proleptic Gregorian, years 1..9999.
struct LocalDateTime {
  int year = 1, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;

  auto operator<=>(const LocalDateTime&) const = default;
  bool operator==(const LocalDateTime&) const = default;

  bool IsValid() const;
  LocalDateTime Date() const { return {year, month, day, 0, 0, 0}; }  // midnight
  LocalDateTime AddDays(int64_t days) const { return AddSeconds(days * 86400); }
  LocalDateTime AddSeconds(int64_t seconds) const;
  // Seconds from b to a (a - b).
  static int64_t DiffSeconds(const LocalDateTime& a, const LocalDateTime& b);
  // 0 = Sunday ... 6 = Saturday.
  int DayOfWeek() const;
  static int DaysInMonth(int year, int month);
  static bool IsLeapYear(int year);
  // Seconds since 1970-01-01 00:00:00 read as if it were UTC.
  int64_t ToEpochSeconds() const;
  static LocalDateTime FromEpochSeconds(int64_t seconds);
};

// The fixed en-US culture used for every number and date shown or stored.
struct Culture {
  // "12,345", "-1,234".
  static std::string FormatN0(int64_t value);
  // Grouped with `decimals` places (0..15), halves away from zero: "1,234.50".
  static std::string FormatNumber(double value, int decimals);
  // `M/d/yyyy h:mm:ss tt`: "3/7/2026 1:05:09 PM".
  static std::string FormatDateTime(const LocalDateTime& dt);
  // Exactly that format, or the date alone (`M/d/yyyy`, midnight). Fields are range-checked.
  static std::optional<LocalDateTime> ParseDateTime(std::string_view text);
};

// The local clock. Reads the system clock unless a fixed time was set (tests, reproducible runs);
// a fixed clock only moves by Advance. Thread-safe.
struct Clock {
  static LocalDateTime Now();
  static int64_t UtcNowUnixSeconds();  // with a fixed clock: the fixed time read as UTC
  static void SetFixed(const LocalDateTime& dt);
  static void Advance(int64_t seconds);  // fixed clock only
  static void UseSystem();
  static bool IsFixed();
};

}  // namespace eng
