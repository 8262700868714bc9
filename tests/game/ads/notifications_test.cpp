/*
 * Checks which local notifications get scheduled for a given date and time. StartAt fixes the
 * clock, creates a manager with test records and texts, and runs its first frames; the tests then
 * read the pending list from the simulated SDK. Scheduling covers the rest of the current month,
 * skips slots already past and saves the month and year in PlayerPrefs, which blocks a second
 * schedule for that month. Loops that start several managers must clear the SDK, the prefs and the
 * static instance between passes.
 */
#include <string>
#include <utility>
#include <vector>

#include "game/ads/notifications/notification_manager.h"
#include "online_fixture.h"

namespace {

using eng::LocalDateTime;
using eng::PlayerPrefs;
using online_test::OnlineTest;

// Builds a record whose name and description derive from the channel id, so a test can recognise
// them: "daily" gives "name daily" and "about daily".
NotificationConfig::NotiData Record(NotiType type, std::string channel) {
  NotificationConfig::NotiData d;
  d.channelID = std::move(channel);
  d.channelName = "name " + d.channelID;
  d.channelDes = "about " + d.channelID;
  d.smallIconName = "small";
  d.largeIconName = "large";
  d.notiType = type;
  return d;
}

// Tests that need other texts or fewer records change contents or dropWeekendRecords before
// StartAt, which reads both while creating the manager.
class NotificationsTest : public OnlineTest {
 protected:
  NotificationConfig FullConfig() {
    NotificationConfig config;
    // The two daily records must stay first: dropping the weekend records is done by cutting the
    // list to its first two entries.
    for (NotiType t : {NotiType::DAILY_12_AM, NotiType::DAILY_9_PM})
      config.dataList.push_back(Record(t, "daily"));
    for (NotiType t : {NotiType::WEEKEND_11AM, NotiType::WEEKEND_15PM, NotiType::WEEKEND_19PM,
                       NotiType::WEEKEND_22PM})
      config.dataList.push_back(Record(t, ""));
    return config;
  }
  // A manager started at `now`; its first frame runs the start.
  eng::Ref<NotificationManager> StartAt(const LocalDateTime& now) {
    // Set before the manager exists, because its start reads the clock to choose the slots.
    eng::Clock::SetFixed(now);
    NotificationConfig config = FullConfig();
    if (dropWeekendRecords) config.dataList.resize(2);
    auto* m = Make<NotificationManager>("Notifications", [&](NotificationManager* n) {
      n->data = config;
      n->contents = contents;
    });
    // A manager that finds another already in place destroys itself during these frames. The Ref
    // then tests false, where a raw pointer would dangle.
    eng::Ref<NotificationManager> ref(m);
    Frames(2);
    return ref;
  }
  sdk::SimNotifications& sim() {
    return *sdk::Sdks::Sim<sdk::SimNotifications>(sdk::Sdks::notifications());
  }
  std::vector<LocalDateTime> Deliveries() {
    std::vector<LocalDateTime> out;
    for (const auto& p : sim().pending()) out.push_back(p.notification.deliveryTime);
    return out;
  }
  // Filters by day of the month alone, which is enough because a schedule stays within one month.
  // The hours keep the order of the pending list.
  std::vector<int> HoursOn(int day) {
    std::vector<int> out;
    for (const LocalDateTime& t : Deliveries())
      if (t.day == day) out.push_back(t.hour);
    return out;
  }
  void Saved(int month, int year) {
    // Keep both key spellings as they are: they have to match what the manager reads and writes.
    PlayerPrefs::SetInt("monthNoti", month);
    PlayerPrefs::SetInt("YeahNoti", year);
  }

  std::vector<std::string> contents = {"Come back!", "Your fans miss you"};
  bool dropWeekendRecords = false;
};

TEST_F(NotificationsTest, FirstStartOnAWednesdayMorningNearTheMonthsEnd) {
  // 28 April 2027 is a Wednesday; April has 30 days.
  StartAt({2027, 4, 28, 10, 30, 0});
  // 10:30 is before noon, so the first day keeps both slots; three days of two slots make six, and
  // nothing runs over into May.
  const std::vector<LocalDateTime> expected = {
      {2027, 4, 28, 12, 0, 0}, {2027, 4, 28, 21, 0, 0}, {2027, 4, 29, 12, 0, 0},
      {2027, 4, 29, 21, 0, 0}, {2027, 4, 30, 12, 0, 0}, {2027, 4, 30, 21, 0, 0},
  };
  EXPECT_EQ(Deliveries(), expected);
  EXPECT_EQ(PlayerPrefs::GetInt("monthNoti"), 4);
  EXPECT_EQ(PlayerPrefs::GetInt("YeahNoti"), 2027);
  EXPECT_EQ(Calls(sim(), "CancelAllPending"), 1u);
  EXPECT_EQ(Calls(sim(), "RequestPermission"), 1u);

  const sdk::LocalNotification& first = sim().pending()[0].notification;
  EXPECT_EQ(first.title, engine.app().productName);
  EXPECT_EQ(first.group, "daily");
  EXPECT_EQ(first.smallIcon, "small");
  EXPECT_EQ(first.largeIcon, "large");
  EXPECT_FALSE(first.badgeNumber.has_value());
  // The body may be either text, so the test accepts both and does not depend on which one was
  // chosen.
  for (const auto& p : sim().pending())
    EXPECT_TRUE(p.notification.body == contents[0] || p.notification.body == contents[1]);
}

TEST_F(NotificationsTest, WeekendDaysGetFourSlotsAndTheFirstDayOnlyThoseStillAhead) {
  // Saturday 27 June 2026, 16:10; June has 30 days (Sun 28, Mon 29, Tue 30).
  StartAt({2026, 6, 27, 16, 10, 0});
  // At 16:10 the 11 and 15 o'clock slots are gone. The total below is 2 + 4 + 2 + 2 = 10.
  EXPECT_EQ(HoursOn(27), (std::vector<int>{19, 22}));
  EXPECT_EQ(HoursOn(28), (std::vector<int>{11, 15, 19, 22}));
  EXPECT_EQ(HoursOn(29), (std::vector<int>{12, 21}));
  EXPECT_EQ(HoursOn(30), (std::vector<int>{12, 21}));
  EXPECT_EQ(sim().pending().size(), 10u);
  EXPECT_TRUE(log.Contains("===date: Saturday"));
  EXPECT_TRUE(log.Contains("===date: Sunday"));
  // A record without a channel goes to the default one.
  EXPECT_EQ(sim().pending()[0].notification.group, "default_channel");
}

TEST_F(NotificationsTest, TodaysWeekdaySlotsDependOnTheHour) {
  struct Case {
    int hour, minute;
    std::vector<int> today;
  };
  // Monday 29 June 2026; Tuesday 30 June always gets both.
  for (const Case& c : {Case{11, 59, {12, 21}}, Case{12, 0, {21}}, Case{20, 59, {21}},
                        Case{21, 0, {}}, Case{23, 30, {}}}) {
    SCOPED_TRACE(c.hour * 100 + c.minute);
    // Each pass needs a first start. Old pending entries would mix with the new ones, the saved
    // month would block scheduling, and a remaining instance would make the new manager remove
    // itself.
    sdk::Sdks::Reset();
    PlayerPrefs::DeleteAll();
    NotificationManager::instance = nullptr;
    StartAt({2026, 6, 29, c.hour, c.minute, 0});
    EXPECT_EQ(HoursOn(29), c.today);
    EXPECT_EQ(HoursOn(30), (std::vector<int>{12, 21}));
  }
}

TEST_F(NotificationsTest, AMonthIsScheduledOnlyAtItsFirstStart) {
  struct Case {
    int savedMonth, savedYear;
    LocalDateTime now;
    bool schedules;
  };
  // The year is compared before the month: December 2025 precedes January 2026 although 12 is
  // greater than 1, and January 2027 follows December 2026. Only a strictly later month schedules.
  const Case cases[] = {
      {6, 2026, {2026, 6, 29, 9, 0, 0}, false},   // second start in the same month
      {12, 2025, {2026, 1, 30, 9, 0, 0}, true},   // January after a December schedule
      {5, 2026, {2026, 6, 29, 9, 0, 0}, true},    // a later month of the same year
      {7, 2026, {2026, 6, 29, 9, 0, 0}, false},   // the clock was set back
      {1, 2027, {2026, 12, 30, 9, 0, 0}, false},  // set back across a year
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.savedMonth * 10000 + c.savedYear);
    sdk::Sdks::Reset();
    PlayerPrefs::DeleteAll();
    NotificationManager::instance = nullptr;
    Saved(c.savedMonth, c.savedYear);
    StartAt(c.now);
    EXPECT_EQ(Calls(sim(), "CancelAllPending"), c.schedules ? 1u : 0u);
    EXPECT_EQ(sim().pending().empty(), !c.schedules);
    // A skipped start leaves the saved pair untouched, so setting the clock back does not lower
    // it.
    EXPECT_EQ(PlayerPrefs::GetInt("monthNoti"), c.schedules ? c.now.month : c.savedMonth);
    EXPECT_EQ(PlayerPrefs::GetInt("YeahNoti"), c.schedules ? c.now.year : c.savedYear);
  }
}

TEST_F(NotificationsTest, MissingRecordsAndTextsScheduleNothingForTheirSlots) {
  dropWeekendRecords = true;
  StartAt({2026, 6, 27, 9, 0, 0});  // Saturday: weekend slots have no record
  EXPECT_TRUE(HoursOn(27).empty());
  EXPECT_TRUE(HoursOn(28).empty());
  EXPECT_EQ(HoursOn(29), (std::vector<int>{12, 21}));

  sdk::Sdks::Reset();
  PlayerPrefs::DeleteAll();
  NotificationManager::instance = nullptr;
  dropWeekendRecords = false;
  contents.clear();
  // Removes the messages of the first half, so that the error count below covers only the start
  // without texts.
  log.sink().Clear();
  StartAt({2026, 6, 29, 9, 0, 0});
  EXPECT_TRUE(sim().pending().empty());
  // The 29th and 30th have two slots each, which gives the four errors.
  EXPECT_EQ(log.sink().Count(eng::LogLevel::Error), 4);  // one per slot
  // The month is saved even though nothing was scheduled, so a later start in June does not try
  // again.
  EXPECT_EQ(PlayerPrefs::GetInt("monthNoti"), 6);
}

TEST_F(NotificationsTest, ChannelsFirstManagerAndTheNotificationThatOpenedTheApp) {
  sdk::SimConfig::Current().notifications.openedFromNotification = true;
  eng::Ref<NotificationManager> first = StartAt({2026, 6, 29, 9, 0, 0});
  // One channel is registered per record, six in all, even though the two daily records share an
  // id.
  ASSERT_EQ(sim().channels().size(), 6u);
  EXPECT_EQ(sim().channels()[0].id, "daily");
  EXPECT_EQ(sim().channels()[0].name, "name daily");
  EXPECT_EQ(sim().channels()[0].description, "about daily");
  EXPECT_TRUE(first->isInited);
  EXPECT_EQ(Calls(sim(), "CancelAllDisplayed"), 1u);

  // The first manager is still the instance, so this one gives way before initialising: its
  // reference comes back empty and Initialize stays at one call.
  eng::Ref<NotificationManager> second = StartAt({2026, 6, 29, 9, 0, 0});
  EXPECT_EQ(NotificationManager::instance.get(), first.get());
  EXPECT_FALSE(second);
  EXPECT_EQ(Calls(sim(), "Initialize"), 1u);
}

}  // namespace
