#pragma once
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/culture.h"

namespace DailyReward {

// The calendar state: how many days were claimed and the date of the last claim.
class DailyLoginController : public eng::Component {
  ENG_COMPONENT(DailyLoginController, "DailyReward.DailyLoginController")
 public:
  static constexpr const char* DayIndexKey = "DayIndex";
  static constexpr const char* LastLoginKey = "LastLoginDate";

  int _maxDay = 0;  // set by the popup to its tile count

  int GetLoginDayIndex() const;
  // The stored claim date; yesterday when absent or unreadable (logged).
  eng::LocalDateTime GetLastLoginDate() const;
  // A day is left and the last claim was on an earlier calendar day.
  bool IsEnable() const;
  // Today (midnight) becomes the last claim date, the day index goes up by one; written to disk.
  void SaveLoginData();
  // The same change in memory only, to be saved with the day's reward; ClaimKeys names the
  // entries it sets.
  void MarkLoginClaimed();
  static std::vector<std::string> ClaimKeys() { return {LastLoginKey, DayIndexKey}; }
  void SetLimitDay(int value) { _maxDay = value; }
};

}  // namespace DailyReward
