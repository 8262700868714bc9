/*
 * Plans local notifications from today to the end of the month, normally once per calendar month.
 * Awake fixes today's date; Start registers the channels, asks for permission and compares the
 * date with the month and year saved by the last planning. The planning routine walks the days,
 * picks weekday or weekend slots and sends each slot still ahead to the scheduler. The day being
 * planned is kept in dateValue, which SlotStillAhead and FireTime read, so it must be set before
 * either is called.
 */
#include "game/ads/notifications/notification_manager.h"

#include <algorithm>
#include <exception>

#include "engine/platform/prefs.h"
#include "game/framework/framework_utility.h"
#include "sdk/sdks.h"

const NotificationConfig::NotiData* NotificationConfig::FindByType(NotiType type) const {
  // The first record of a type wins. The pointer leads into dataList and holds only while that
  // list is unchanged.
  for (const NotiData& d : dataList)
    if (d.notiType == type) return &d;
  return nullptr;
}

void NotificationManager::Awake() {
  const eng::LocalDateTime now = eng::Clock::Now();
  currentDay = now.day;
  currentMonth = now.month;
  currentYear = now.year;
}

void NotificationManager::Start() {
  if (instance && instance.get() != this) {
    eng::Object::Destroy(gameObject());
    return;
  }
  instance = this;
  eng::Engine::Current().DontDestroyOnLoad(gameObject());
  // Channels are registered before I_OnInit, which may schedule notifications on them.
  if (!isInited) OnInitChannelNoti();
  I_OnInit();
}

void NotificationManager::OnInitChannelNoti() {
  std::vector<sdk::NotificationChannel> channels;
  for (const NotificationConfig::NotiData& d : data.dataList)
    channels.push_back({d.channelID, d.channelName, d.channelDes});
  sdk::Sdks::notifications().Initialize(channels);
  isInited = true;
}

void NotificationManager::I_OnInit() {
  sdk::Notifications& notifications = sdk::Sdks::notifications();
  notifications.RequestPermission();
  monthNoti = eng::PlayerPrefs::GetInt(kMonthKey, 0);
  yearNoti = eng::PlayerPrefs::GetInt(kYearKey, 0);
  const bool never = monthNoti == 0 && yearNoti == 0;
  // The year is compared first: after 12/2023, 1/2024 counts as later although 1 is less than 12.
  // The same month, or a clock set back, plans nothing new.
  const bool later =
      currentYear > yearNoti || (currentYear == yearNoti && currentMonth > monthNoti);
  if (never || later) ScheduleNotification();
  if (notifications.GetLastIntent()) notifications.CancelAllDisplayed();
}

void NotificationManager::ScheduleNotification() {
  if (!isInited) OnInitChannelNoti();
  eng::StartRoutine(this, NotificationSchedule());
}

eng::Routine NotificationManager::NotificationSchedule() {
  // Drops what an earlier planning left pending, so no slot is delivered twice.
  sdk::Sdks::notifications().CancelAllPending();
  startHour_ = eng::Clock::Now().hour;
  const int days = eng::LocalDateTime::DaysInMonth(currentYear, currentMonth);
  monthNoti = currentMonth;
  yearNoti = currentYear;
  // Saved before the loop, so a restart in the same month does not plan again.
  ScheduleNotiSaveData();
  static const std::vector<NotiDataConfig> kWeekend = {
      {NotiType::WEEKEND_11AM, 11},
      {NotiType::WEEKEND_15PM, 15},
      {NotiType::WEEKEND_19PM, 19},
      {NotiType::WEEKEND_22PM, 22},
  };
  for (int d = currentDay; d <= days; ++d) {
    dateValue = {currentYear, currentMonth, d, 0, 0, 0};
    if (CheckWeekend(dateValue)) {
      eng::Log::Error("===date: {0}", dateValue.DayOfWeek() == 0 ? "Sunday" : "Saturday");
      SetUpNotiWeekend(kWeekend, false);
    } else {
      SetUpNoti12amAnd9pm(NotiType::DAILY_12_AM, NotiType::DAILY_9_PM, false);
    }
  }
  // The loop above runs in one go; this wait is what makes the function a coroutine.
  co_await eng::NextFrame();
}

bool NotificationManager::CheckWeekend(const eng::LocalDateTime& date) {
  const int dow = date.DayOfWeek();
  return dow == 0 || dow == 6;
}

bool NotificationManager::SlotStillAhead(int hour) const {
  // Only today has slots that may be past. Started at 15:40, the start hour is 15, so the 15
  // o'clock slot is dropped and 19 is kept. On other days every slot counts.
  return dateValue.day != currentDay || hour > startHour_;
}

void NotificationManager::SetUpNoti12amAnd9pm(NotiType type12, NotiType type9, bool isNexMonth) {
  if (SlotStillAhead(target12am)) SendNotification(type12, FireTime(target12am, isNexMonth));
  if (SlotStillAhead(target9pm)) SendNotification(type9, FireTime(target9pm, isNexMonth));
}

void NotificationManager::SetUpNotiWeekend(const std::vector<NotiDataConfig>& listData,
                                           bool isNexMonth) {
  for (const NotiDataConfig& slot : listData)
    if (SlotStillAhead(slot.time)) SendNotification(slot.type, FireTime(slot.time, isNexMonth));
}

eng::LocalDateTime NotificationManager::FireTime(int hourTarget, bool isNexMonth) const {
  eng::LocalDateTime t = eng::Clock::Now();
  if (isNexMonth) {
    t.month += 1;
    if (t.month > 12) {
      t.month = 1;
      t.year += 1;
    }
    // Keeps the day valid in a shorter month: 31 January becomes 28 February, or 29 in a leap
    // year.
    t.day = std::min(t.day, eng::LocalDateTime::DaysInMonth(t.year, t.month));
  }
  // Moves on by the distance from today: on the 28th, planning the 30th adds two days.
  t = t.AddDays(dateValue.day - currentDay);
  t.hour = hourTarget;
  t.minute = 0;
  t.second = 0;
  return t;
}

void NotificationManager::SendNotification(NotiType notiType, const eng::LocalDateTime& fireTime) {
  // Caught for each notification, so one failure does not end the month's planning.
  try {
    const NotificationConfig::NotiData* record = data.FindByType(notiType);
    // A type without a record is skipped, so the data decides which slots are really used.
    if (!record) return;
    const std::string body = FrameWorkUtility::PickRandom(contents);
    const std::string& title = eng::Engine::Current().app().productName;
    // A record without its own channel falls back to the manager's channelId.
    SendNotification(title, body, fireTime, std::nullopt, false,
                     record->channelID.empty() ? channelId : record->channelID,
                     record->smallIconName, record->largeIconName);
  } catch (const std::exception& e) {
    eng::Log::Error("Notification not scheduled: {}", e.what());
  }
}

void NotificationManager::SendNotification(const std::string& title, const std::string& body,
                                           const eng::LocalDateTime& deliveryTime,
                                           std::optional<int> badgeNumber, bool /*reschedule*/,
                                           const std::string& channel, const std::string& smallIcon,
                                           const std::string& largeIcon) {
  sdk::LocalNotification n;
  n.title = title;
  n.body = body;
  // The channel id travels in the group field.
  n.group = channel;
  n.deliveryTime = deliveryTime;
  n.smallIcon = smallIcon;
  n.largeIcon = largeIcon;
  n.badgeNumber = badgeNumber;
  sdk::Sdks::notifications().Schedule(n);
}

void NotificationManager::ScheduleNotiSaveData() {
  eng::PlayerPrefs::SetInt(kMonthKey, monthNoti);
  eng::PlayerPrefs::SetInt(kYearKey, yearNoti);
  eng::PlayerPrefs::Save();
}

void NotificationManager::CancelPendingNotificationItem(int itemToCancel) {
  sdk::Sdks::notifications().Cancel(itemToCancel);
}
