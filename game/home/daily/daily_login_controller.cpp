/*
 * Keeps the calendar's progress in the player preferences, as a count of claimed days and a last
 * claim date, and reads both anew at each question to decide whether a day can be claimed now.
 */
#include "game/home/daily/daily_login_controller.h"

#include "engine/core/log.h"
#include "engine/platform/prefs.h"

namespace DailyReward {

int DailyLoginController::GetLoginDayIndex() const {
  return eng::PlayerPrefs::GetInt(DayIndexKey, 0);
}

eng::LocalDateTime DailyLoginController::GetLastLoginDate() const {
  const eng::LocalDateTime yesterday = eng::Clock::Now().Date().AddDays(-1);
  if (!eng::PlayerPrefs::HasKey(LastLoginKey)) return yesterday;
  std::string text = eng::PlayerPrefs::GetString(LastLoginKey);
  if (auto parsed = eng::Culture::ParseDateTime(text)) return *parsed;
  // Taken as never claimed, so the player is not locked out by a stale value.
  eng::Log::Warning("DailyLoginController: unreadable {} '{}', taken as yesterday", LastLoginKey,
                    text);
  return yesterday;
}

bool DailyLoginController::IsEnable() const {
  // With a _maxDay of 7, a count of 7 ends the calendar; a claim dated today blocks the next one
  // until the date changes. While _maxDay is still 0, nothing is claimable.
  return GetLoginDayIndex() < _maxDay && GetLastLoginDate().Date() < eng::Clock::Now().Date();
}

void DailyLoginController::MarkLoginClaimed() {
  eng::PlayerPrefs::SetString(LastLoginKey, eng::Culture::FormatDateTime(eng::Clock::Now().Date()));
  eng::PlayerPrefs::SetInt(DayIndexKey, GetLoginDayIndex() + 1);
}

void DailyLoginController::SaveLoginData() {
  MarkLoginClaimed();
  eng::PlayerPrefs::Save();
}

}  // namespace DailyReward
