/*
 * Turns dates into a count of seconds and back, and turns numbers and dates into text.
 * LocalDateTime does its arithmetic by going through that count: the civil-day helpers supply the
 * days and floor division splits off the time of day. Culture builds on the same struct, and its
 * parser accepts a date only after IsValid has passed it. Clock keeps one process-wide state
 * behind a mutex; a fixed time is held as seconds, so advancing it is plain addition.
 */
#include "engine/platform/culture.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <mutex>

namespace eng {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back (Howard Hinnant's algorithms).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last; January and February therefore
  // belong to the year before.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // With March as month 0, (153 * month + 2) / 5 gives the days before that month. For 1970-01-01
  // the month is 10 and doy is 306; with yoe 369 and era 4 the final sum is 719468 - 719468 = 0.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  // Moves day 0 to 0000-03-01, the start of a 400-year era of 146097 days.
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing. Day 1460 is a leap day that ends its fourth year:
  // (1460 - 1) / 365 = 3, where a bare division would give 4.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Inverts the month formula above: doy 306 gives 1532 / 153 = 10, which is January, and day 306
  // - 306 + 1 = 1.
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2));
}

// Rounds toward negative infinity where C++ division truncates toward zero, so -1 / 86400 gives -1
// instead of 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Inserts "," every three digits of a run of digits.
std::string Group(std::string_view digits) {
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in when the digits left are a multiple of three; testing i keeps it off the
    // front. "12345" gets it at i = 2.
    if (i && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// mu guards both fields; fixed_seconds has meaning only while fixed is true.
struct ClockState {
  std::mutex mu;
  bool fixed = false;
  int64_t fixed_seconds = 0;  // epoch seconds of the fixed local time
};
ClockState& CS() {
  static ClockState s;
  return s;
}

// Reads an unsigned decimal of `minDigits`..`maxDigits` digits at text[pos].
bool ReadNumber(std::string_view text, size_t& pos, size_t minDigits, size_t maxDigits, int& out) {
  size_t start = pos;
  int v = 0;
  while (pos < text.size() && pos - start < maxDigits && text[pos] >= '0' && text[pos] <= '9')
    v = v * 10 + (text[pos++] - '0');
  // On failure out keeps its value, but pos may already have moved, so a caller has to give up and
  // not retry from pos.
  if (pos - start < minDigits) return false;
  if (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') return false;  // too many digits
  out = v;
  return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

bool LocalDateTime::IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int LocalDateTime::DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The check also keeps m - 1 inside the table.
  if (m < 1 || m > 12) return 0;
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

bool LocalDateTime::IsValid() const {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
         second >= 0 && second < 60;
}

// Expects a valid date: the fields are not checked here, and the month and day are cast to
// unsigned.
int64_t LocalDateTime::ToEpochSeconds() const {
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
         hour * 3600 + minute * 60 + second;
}

LocalDateTime LocalDateTime::FromEpochSeconds(int64_t s) {
  LocalDateTime dt;
  // Flooring keeps rem in 0..86399 for times before 1970: s = -1 gives day -1 and rem 86399, which
  // is 1969-12-31 23:59:59.
  int64_t days = FloorDiv(s, 86400);
  int64_t rem = s - days * 86400;
  CivilFromDays(days, dt.year, dt.month, dt.day);
  dt.hour = static_cast<int>(rem / 3600);
  dt.minute = static_cast<int>(rem / 60 % 60);
  dt.second = static_cast<int>(rem % 60);
  return dt;
}

LocalDateTime LocalDateTime::AddSeconds(int64_t seconds) const {
  return FromEpochSeconds(ToEpochSeconds() + seconds);
}

int64_t LocalDateTime::DiffSeconds(const LocalDateTime& a, const LocalDateTime& b) {
  return a.ToEpochSeconds() - b.ToEpochSeconds();
}

int LocalDateTime::DayOfWeek() const {
  int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  // days % 7 lies in -6..6, so adding 11 makes it positive before the second modulo. Day 0 gives
  // 11 % 7 = 4, and day -1 gives 3, Wednesday.
  return static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
}

std::string Culture::FormatN0(int64_t value) {
  // Through the unsigned magnitude so INT64_MIN has one.
  uint64_t mag = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string out = Group(fmt::format("{}", mag));
  if (value < 0) out.insert(out.begin(), '-');
  return out;
}

std::string Culture::FormatNumber(double value, int decimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-\u221E" : "\u221E";
  decimals = std::clamp(decimals, 0, 15);
  // Print well past the wanted places, then round half away from zero on the digits.
  std::string s = fmt::format("{:.{}f}", std::fabs(value), decimals + 20);
  size_t dot = s.find('.');
  // digits holds the number without its point, and intLen remembers where the point belongs.
  std::string digits = s.substr(0, dot) + s.substr(dot + 1, static_cast<size_t>(decimals));
  size_t intLen = dot;
  // The first dropped digit decides: 0.125 to two places has digits "012" and then '5', giving
  // "0.13". A carry runs left through the nines; 999.5 to no places goes "999", "000", "1000", and
  // intLen grows to 4.
  if (s[dot + 1 + static_cast<size_t>(decimals)] >= '5') {
    size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(digits.begin(), '1');
      ++intLen;
    } else {
      ++digits[i - 1];
    }
  }
  std::string out = Group(std::string_view(digits).substr(0, intLen));
  if (decimals > 0) {
    out += '.';
    out.append(digits, intLen);
  }
  // Tested after rounding, so -0.001 to two places prints "0.00" without a minus sign.
  bool zero = digits.find_first_not_of('0') == std::string::npos;
  if (value < 0 && !zero) out.insert(out.begin(), '-');
  return out;
}

std::string Culture::FormatDateTime(const LocalDateTime& dt) {
  // Hours 0 and 12 both show as 12; 13 shows as 1.
  int h12 = dt.hour % 12 == 0 ? 12 : dt.hour % 12;
  return fmt::format("{}/{}/{:04} {}:{:02}:{:02} {}", dt.month, dt.day, dt.year, h12, dt.minute,
                     dt.second, dt.hour < 12 ? "AM" : "PM");
}

std::optional<LocalDateTime> Culture::ParseDateTime(std::string_view text) {
  LocalDateTime dt;
  size_t pos = 0;
  if (!ReadNumber(text, pos, 1, 2, dt.month) || !Expect(text, pos, '/') ||
      !ReadNumber(text, pos, 1, 2, dt.day) || !Expect(text, pos, '/') ||
      !ReadNumber(text, pos, 4, 4, dt.year))
    return std::nullopt;
  // Text that ends after the year keeps the default midnight; anything more must be a complete
  // time.
  if (pos < text.size()) {
    int h12 = 0;
    if (!Expect(text, pos, ' ') || !ReadNumber(text, pos, 1, 2, h12) || !Expect(text, pos, ':') ||
        !ReadNumber(text, pos, 2, 2, dt.minute) || !Expect(text, pos, ':') ||
        !ReadNumber(text, pos, 2, 2, dt.second) || !Expect(text, pos, ' '))
      return std::nullopt;
    // The marker is all the remaining text, so trailing characters make its size differ from 2 and
    // fail. Either letter case is accepted.
    std::string_view tt = text.substr(pos);
    auto is = [&](std::string_view w) {
      return tt.size() == 2 && std::toupper(static_cast<unsigned char>(tt[0])) == w[0] &&
             std::toupper(static_cast<unsigned char>(tt[1])) == w[1];
    };
    bool pm = is("PM");
    if (!pm && !is("AM")) return std::nullopt;
    if (h12 < 1 || h12 > 12) return std::nullopt;
    // 12 AM becomes 0 and 12 PM becomes 12, since h12 % 12 is 0 for both.
    dt.hour = h12 % 12 + (pm ? 12 : 0);
  }
  // ReadNumber checks only digit counts, so a date such as 2/30/2026 is turned down here.
  if (!dt.IsValid()) return std::nullopt;
  return dt;
}

LocalDateTime Clock::Now() {
  {
    auto& s = CS();
    std::lock_guard lock(s.mu);
    if (s.fixed) return LocalDateTime::FromEpochSeconds(s.fixed_seconds);
  }
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm counts years from 1900 and months from 0. A leap second may read as 60, which IsValid would
  // reject, hence the cap at 59.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
          tm.tm_hour,        tm.tm_min,     std::min(tm.tm_sec, 59)};
}

int64_t Clock::UtcNowUnixSeconds() {
  {
    auto& s = CS();
    std::lock_guard lock(s.mu);
    if (s.fixed) return s.fixed_seconds;
  }
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void Clock::SetFixed(const LocalDateTime& dt) {
  auto& s = CS();
  std::lock_guard lock(s.mu);
  s.fixed = true;
  // dt should be valid, as nothing checks it on the way in.
  s.fixed_seconds = dt.ToEpochSeconds();
}

void Clock::Advance(int64_t seconds) {
  auto& s = CS();
  std::lock_guard lock(s.mu);
  // Without a fixed time this does nothing.
  if (s.fixed) s.fixed_seconds += seconds;
}

void Clock::UseSystem() {
  auto& s = CS();
  std::lock_guard lock(s.mu);
  s.fixed = false;
}

bool Clock::IsFixed() {
  auto& s = CS();
  std::lock_guard lock(s.mu);
  return s.fixed;
}

}  // namespace eng
