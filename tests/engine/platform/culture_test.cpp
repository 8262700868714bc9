/*
 * Pins down the text forms of numbers and dates, the calendar arithmetic behind them, and a clock
 * that can be held still. Formatting and parsing are driven by tables of exact strings, with dates
 * sent through both directions. Parsing is also fed near misses that must yield nothing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/platform/culture.h"

using namespace eng;

// The smallest int64_t has no positive counterpart, so its digits can't be had by plain negation.
// The -999 row makes sure the sign is not counted as a digit when grouping.
TEST(Culture, FormatN0Table) {
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1,000"},
      {12345, "12,345"},
      {-1234, "-1,234"},
      {-999, "-999"},
      {1000000, "1,000,000"},
      {std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807"},
      {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
  };
  for (const auto& [v, s] : cases) EXPECT_EQ(Culture::FormatN0(v), s) << v;
}

// Halves round away from zero: 0.125 and 2.5 are exact in binary and give 0.13 and 3, where
// rounding to even would give 0.12 and 2. Rounding comes before grouping, so 999999.5 gains a
// digit and a second comma. A negative value that rounds to zero loses its sign.
TEST(Culture, FormatNumberTable) {
  struct Case {
    double v;
    int decimals;
    const char* s;
  };
  const Case cases[] = {
      {1234.5, 2, "1,234.50"},
      {0, 2, "0.00"},
      {-1234.567, 2, "-1,234.57"},
      {0.125, 2, "0.13"},
      {-0.125, 2, "-0.13"},
      {999.995, 2, "1,000.00"},
      {2.5, 0, "3"},
      {999999.5, 0, "1,000,000"},
      {-0.001, 2, "0.00"},
      {1.005, 2, "1.00"},  // 1.005 is stored just below the half
      {12345.6789, 4, "12,345.6789"},
  };
  for (const auto& c : cases) EXPECT_EQ(Culture::FormatNumber(c.v, c.decimals), c.s) << c.v;
}

// Hours 0 and 12 both print as 12, told apart by AM and PM, and 13 prints as 1. Only minutes,
// seconds and the year are padded.
TEST(Culture, DateTimeFormatParseRoundTrip) {
  struct Case {
    LocalDateTime dt;
    const char* text;
  };
  const Case cases[] = {
      {{2026, 3, 7, 13, 5, 9}, "3/7/2026 1:05:09 PM"},
      {{2026, 3, 7, 0, 0, 0}, "3/7/2026 12:00:00 AM"},  // midnight
      {{2026, 3, 7, 0, 59, 59}, "3/7/2026 12:59:59 AM"},
      {{2026, 3, 7, 12, 0, 0}, "3/7/2026 12:00:00 PM"},  // noon
      {{2026, 3, 7, 11, 59, 59}, "3/7/2026 11:59:59 AM"},
      {{1999, 12, 31, 23, 59, 59}, "12/31/1999 11:59:59 PM"},
      {{2024, 2, 29, 9, 0, 1}, "2/29/2024 9:00:01 AM"},
      {{1, 1, 1, 0, 0, 0}, "1/1/0001 12:00:00 AM"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Culture::FormatDateTime(c.dt), c.text);
    EXPECT_EQ(Culture::ParseDateTime(c.text), c.dt) << c.text;
  }
  // Parsing accepts more than formatting produces: leading zeros, lower-case pm, and a date alone,
  // which means midnight.
  EXPECT_EQ(Culture::ParseDateTime("03/07/2026 01:05:09 pm"),
            (LocalDateTime{2026, 3, 7, 13, 5, 9}));
  EXPECT_EQ(Culture::ParseDateTime("3/7/2026"), (LocalDateTime{2026, 3, 7, 0, 0, 0}));
}

// Fields are range-checked against the real calendar, so 2/29 fails in 2025. Hours must be 1 to
// 12, the year exactly four digits and not 0000, and stray spaces are refused.
TEST(Culture, ParseRejectsOtherShapes) {
  for (const char* bad : {"",
                          "3/7/26",
                          "2026-03-07",
                          "13/1/2026",
                          "0/1/2026",
                          "2/30/2026",
                          "2/29/2025",
                          "3/7/2026 13:05:09 PM",
                          "3/7/2026 0:05:09 AM",
                          "3/7/2026 1:5:09 PM",
                          "3/7/2026 1:05:60 PM",
                          "3/7/2026 1:05:09",
                          "3/7/2026 1:05 PM",
                          "3/7/2026 1:05:09 XM",
                          "3/7/2026 1:05:09 PM ",
                          " 3/7/2026",
                          "3/7/2026 ",
                          "3/7/02026",
                          "123/7/2026",
                          "3/7/2026  1:05:09 PM",
                          "3/7/0000"}) {
    EXPECT_FALSE(Culture::ParseDateTime(bad)) << bad;
  }
}

TEST(LocalDateTime, Arithmetic) {
  LocalDateTime d{2024, 2, 28, 23, 30, 0};
  EXPECT_EQ(d.AddSeconds(1800), (LocalDateTime{2024, 2, 29, 0, 0, 0}));
  EXPECT_EQ(d.AddDays(2), (LocalDateTime{2024, 3, 1, 23, 30, 0}));
  // February 28 is day 59 of the year, so going back 59 days lands on the last day of the year
  // before.
  EXPECT_EQ(d.AddDays(-59), (LocalDateTime{2023, 12, 31, 23, 30, 0}));
  EXPECT_EQ(d.Date(), (LocalDateTime{2024, 2, 28, 0, 0, 0}));
  // The result is the first argument minus the second, hence the -5 below.
  EXPECT_EQ(LocalDateTime::DiffSeconds(d.AddDays(366), d), 366 * 86400);
  EXPECT_EQ(LocalDateTime::DiffSeconds(d, d.AddSeconds(5)), -5);
  EXPECT_LT(d, d.AddSeconds(1));
  EXPECT_LT((LocalDateTime{2023, 12, 31, 23, 59, 59}), (LocalDateTime{2024, 1, 1, 0, 0, 0}));
  // Days count from Sunday as 0.
  EXPECT_EQ((LocalDateTime{2026, 3, 7}).DayOfWeek(), 6);  // a Saturday
  EXPECT_EQ((LocalDateTime{1970, 1, 1}).DayOfWeek(), 4);
  EXPECT_EQ((LocalDateTime{1, 1, 1}).DayOfWeek(), 1);
  EXPECT_EQ(LocalDateTime::DaysInMonth(2024, 2), 29);
  // Century years are leap years only when divisible by 400, so 1900 is not and 2000 is.
  EXPECT_EQ(LocalDateTime::DaysInMonth(1900, 2), 28);
  EXPECT_EQ(LocalDateTime::DaysInMonth(2000, 2), 29);
  EXPECT_EQ(LocalDateTime::DaysInMonth(2025, 4), 30);
}

TEST(Clock, FixedClockMovesOnlyByAdvance) {
  Clock::SetFixed({2026, 3, 7, 23, 59, 50});
  EXPECT_EQ(Clock::Now(), (LocalDateTime{2026, 3, 7, 23, 59, 50}));
  Clock::Advance(15);
  EXPECT_EQ(Clock::Now(), (LocalDateTime{2026, 3, 8, 0, 0, 5}));
  // While fixed, the clock's Unix time is the set local time taken as it stands, with no zone
  // offset.
  EXPECT_EQ(Clock::UtcNowUnixSeconds(), (LocalDateTime{2026, 3, 8, 0, 0, 5}).ToEpochSeconds());
  // The fixed time outlives the calls that set it, so the system clock is put back for whatever
  // runs next.
  Clock::UseSystem();
  EXPECT_FALSE(Clock::IsFixed());
  EXPECT_TRUE(Clock::Now().IsValid());
  EXPECT_GT(Clock::UtcNowUnixSeconds(), (LocalDateTime{2020, 1, 1}).ToEpochSeconds());
}
