/*
 * Covers the simulated services other than mediation and config: notifications, audio ads, the
 * review flow, social, analytics, attribution and the platform bridge. A test reaches a service
 * through its Sdks accessor and casts it with Sdks::Sim when it needs members that only the
 * simulation has. SimConfig selects success or failure, and Run() lets delayed answers fall due.
 * The closing tests use Recorder on its own, without engine or fixture, to check its bounded
 * history and its counts.
 */
#include "engine/ui/canvas.h"
#include "sdk_fixture.h"

using namespace sdk;

namespace {

class ServicesTest : public SdkTest {};

TEST_F(ServicesTest, NotificationsRecordChannelsSchedulesAndCancels) {
  auto& n = *Sdks::Sim<SimNotifications>(Sdks::notifications());
  n.Initialize({{"default_channel", "General", "Reminders"}});
  // The permission is answered inside the call; no frame is stepped before it is read.
  n.RequestPermission();
  EXPECT_EQ(n.permission(), NotificationPermission::Granted);
  LocalNotification a{"snackstream", "Come back!", "default_channel", {2026, 1, 28, 12, 0, 0},
                      "icon_small",  "icon_large", std::nullopt};
  LocalNotification b = a;
  b.deliveryTime.hour = 21;
  const int ida = n.Schedule(a);
  n.Schedule(b);
  ASSERT_EQ(n.pending().size(), 2u);
  EXPECT_EQ(n.pending()[1].notification.deliveryTime.hour, 21);
  // The delivery time is recorded as month/day/year on a 12-hour clock, so noon reads 12:00:00 PM.
  // The empty last field adds no argument: seven fields give six strings.
  EXPECT_EQ(n.recorder().Named("Schedule")[0].args,
            (std::vector<std::string>{"snackstream", "Come back!", "default_channel",
                                      "1/28/2026 12:00:00 PM", "icon_small", "icon_large"}));
  // Cancels only the notification with this id; the copy scheduled for 21:00 stays until
  // CancelAllPending().
  n.Cancel(ida);
  EXPECT_EQ(n.pending().size(), 1u);
  n.CancelAllPending();
  EXPECT_TRUE(n.pending().empty());
  EXPECT_FALSE(n.GetLastIntent().has_value());
  // The setting is read when GetLastIntent() is called, so changing it affects a service that is
  // already running.
  SimConfig::Current().notifications.openedFromNotification = true;
  EXPECT_TRUE(n.GetLastIntent().has_value());
  n.CancelAllDisplayed();
  EXPECT_EQ(n.displayedCleared(), 1);
}

TEST_F(ServicesTest, NotificationPermissionCanBeRefused) {
  SimConfig::Current().notifications.permissionGranted = false;
  Sdks::notifications().RequestPermission();
  EXPECT_EQ(Sdks::notifications().permission(), NotificationPermission::Denied);
}

TEST_F(ServicesTest, AudioAdsStartAfterFailuresThenShowAnIconThatClosesItself) {
  // The first Initialize() uses up this one failure, so the second call is the one that succeeds.
  // Each gets its own 0.6 s to answer.
  SimConfig::Current().audioAds.initFailures = 1;
  auto& audio = *Sdks::Sim<SimAudioAds>(Sdks::audioAds());
  std::vector<std::string> seen;
  audio.onInitFailed.Connect([&](std::string) { seen.push_back("failed"); });
  audio.onInitSucceeded.Connect([&] { seen.push_back("ok"); });
  EXPECT_EQ(audio.CreateIconAd("418645983"), nullptr);  // not started
  audio.Initialize("6ebc57f4-5906-41e1-f037-860cf29ae365");
  Run(0.6);
  audio.Initialize("6ebc57f4-5906-41e1-f037-860cf29ae365");
  Run(0.6);
  EXPECT_EQ(seen, (std::vector<std::string>{"failed", "ok"}));
  // The key passed to Initialize() must not reach the call record. Looking for its first part
  // alone also catches a shortened copy.
  for (const Call& c : audio.recorder().calls())
    for (const std::string& a : c.args) EXPECT_EQ(a.find("6ebc57f4"), std::string::npos);

  auto ad = audio.CreateIconAd("418645983");
  ASSERT_NE(ad, nullptr);
  // One placement has one ad: asking again returns the same object.
  EXPECT_EQ(audio.CreateIconAd("418645983"), ad);
  EXPECT_TRUE(audio.IsPlacementExists("418645983"));
  // Creating the ad also starts its load, since nothing else asks for one; it is available about a
  // second later.
  EXPECT_FALSE(ad->IsAdAvailable());
  Run(1.1);
  EXPECT_TRUE(ad->IsAdAvailable());

  std::vector<std::string> events;
  ad->onShown.Connect([&] { events.push_back("shown"); });
  ad->onClosed.Connect([&] { events.push_back("closed"); });
  ad->onShowFailed.Connect([&](ShowFailReason r) { events.push_back(ShowFailReasonName(r)); });
  eng::Canvas* canvas = eng::UI::CreateCanvas("AudioCanvas");
  eng::RectTransform* anchor = eng::UI::CreateElement("Anchor", canvas->transform());
  // The link and the size are set before Show(), and the simulated ad behind the handle is then
  // asked whether both arrived.
  ad->LinkToRectTransform(anchor, IconCorner::TopLeft, canvas, true);
  ad->SetSize(70);
  ad->Show();
  ad->Show();  // already playing
  Frame();
  EXPECT_TRUE(ad->IsPlaying());
  auto* sim = audio.iconAd("418645983");
  EXPECT_EQ(sim->linkedRect(), anchor);
  EXPECT_EQ(sim->size(), 70);
  // The icon plays for at most 15.1 s and then closes by itself. The refused second Show() neither
  // stops it nor causes a second close.
  Run(15.1);
  EXPECT_EQ(events, (std::vector<std::string>{"shown", "AlreadyPlaying", "closed"}));

  // Removal stops a playing ad without a close notice.
  events.clear();
  ad->Show();
  Frame();
  ad->Remove();
  // Waits longer than a full play, so that a close left over from the removed ad would have shown
  // up.
  Run(16);
  EXPECT_EQ(events, std::vector<std::string>{"shown"});
  EXPECT_FALSE(ad->IsPlaying());
}

TEST_F(ServicesTest, ReviewFlowSucceedsOrFailsAsConfigured) {
  auto& review = *Sdks::Sim<SimReview>(Sdks::review());
  // Requests return an object to poll: isDone turns true on a later frame, and result or error is
  // read after that.
  auto req = review.RequestReviewFlow();
  EXPECT_FALSE(req->isDone);
  Run(0.15);
  ASSERT_TRUE(req->isDone);
  ASSERT_TRUE(req->result.has_value());
  auto launch = review.LaunchReviewFlow(req->result);
  Run(0.15);
  EXPECT_TRUE(launch->isDone);
  EXPECT_EQ(launch->error, ReviewErrorCode::NoError);
  EXPECT_EQ(review.launchesShown(), 1);

  // Launching without a request result is answered like any other launch, after a delay, but with
  // an error. It is started before requestFails is set, and both operations then finish within the
  // same wait.
  auto none = review.LaunchReviewFlow(std::nullopt);
  SimConfig::Current().review.requestFails = true;
  auto failed = review.RequestReviewFlow();
  Run(0.15);
  EXPECT_EQ(none->error, ReviewErrorCode::ErrorLaunchingFlow);
  EXPECT_EQ(failed->error, ReviewErrorCode::ErrorRequestingFlow);
  EXPECT_FALSE(failed->result.has_value());
}

TEST_F(ServicesTest, SocialStartsAsynchronously) {
  for (bool succeeds : {true, false}) {
    SCOPED_TRACE(succeeds);
    // Gives the second pass a service that has not been initialized; otherwise the success of the
    // first pass would carry over.
    Sdks::Reset();
    SimConfig::Current().social.initSucceeds = succeeds;
    auto& social = *Sdks::Sim<SimSocial>(Sdks::social());
    bool called = false;
    std::vector<bool> hides;
    social.Init([&] { called = true; }, [&](bool shown) { hides.push_back(shown); });
    EXPECT_FALSE(called);
    Run(0.15);
    // The callback comes even when the start fails, so a caller has to ask IsInitialized() for the
    // outcome.
    EXPECT_TRUE(called);
    EXPECT_EQ(social.IsInitialized(), succeeds);
    // The hide handler runs inside this call, with no frame needed.
    social.RaiseHideGame(false);
    EXPECT_EQ(hides, std::vector<bool>{false});
  }
}

// The event histories of the simulated services keep the latest events only: an hours-long run
// does not grow.
TEST_F(ServicesTest, EventHistoriesAreBounded) {
  // Five times the history length is enough to pass the upper limit of twice that length several
  // times over.
  const size_t total = Recorder::kHistory * 5;
  for (size_t i = 0; i < total; ++i) {
    Sdks::analytics().LogEvent("level_" + std::to_string(i));
    Sdks::attribution().SendEvent("af_" + std::to_string(i));
    Sdks::attribution().LogAdRevenue({});
  }
  for (size_t size : {Sdks::analytics().events().size(), Sdks::attribution().events().size(),
                      Sdks::attribution().adRevenues().size()}) {
    // The size may move between one and two history lengths. At least the latest kHistory events
    // are kept, and the newest is always last.
    EXPECT_GE(size, Recorder::kHistory);
    EXPECT_LE(size, 2 * Recorder::kHistory);
  }
  EXPECT_EQ(Sdks::analytics().events().back().name, "level_" + std::to_string(total - 1));
  EXPECT_EQ(Sdks::attribution().events().back().name, "af_" + std::to_string(total - 1));
}

TEST_F(ServicesTest, ToastsAndUrlsAreRecordedAndLogged) {
  // Has to exist before the toast, as it is what captures the log line checked at the end.
  eng::ScopedLogCapture log;
  PlatformBridge& p = Sdks::platform();
  p.ShowToast("Ads not ready yet!");
  p.OpenUrl("https://example.invalid/store/apps/details?id=com.snackstream.game");
  p.OpenWifiSettings();
  EXPECT_EQ(p.toasts(), std::vector<std::string>{"Ads not ready yet!"});
  EXPECT_EQ(p.openedUrls().size(), 1u);
  EXPECT_EQ(p.wifiSettingsOpened(), 1);
  EXPECT_TRUE(log.Contains("Toast: Ads not ready yet!"));
}

TEST_F(ServicesTest, AttributionKeepsEventsAndRevenueInOrder) {
  Attribution& a = Sdks::attribution();
  a.SendEvent("af_inters_call_show");
  a.SendEvent("af_inters_available");
  AdRevenueRecord r;
  r.monetizationNetwork = "SimNetwork";
  r.mediationNetwork = MediationNetwork::Mediation;
  r.revenue = 0.0015;
  // Parameters are an ordered list of pairs, read by index below; an empty value is accepted.
  r.additionalParameters = {{"ad_platform", "mediation"}, {"placement", ""}};
  a.LogAdRevenue(r);
  EXPECT_EQ(a.EventNames(),
            (std::vector<std::string>{"af_inters_call_show", "af_inters_available"}));
  EXPECT_EQ(a.CountEvent("af_inters_available"), 1u);
  ASSERT_EQ(a.adRevenues().size(), 1u);
  EXPECT_EQ(a.adRevenues()[0].additionalParameters[0].first, "ad_platform");
}

TEST_F(ServicesTest, FakesReplaceTheSimulations) {
  class FakeSocial : public Social {
   public:
    bool IsInitialized() const override { return true; }
    void Init(std::function<void()>, std::function<void(bool)>) override {}
    // Writes to the recorder inherited from Social, which is how the test sees that the call
    // reached the fake.
    void ActivateApp() override { recorder_.Record("fake"); }
  };
  Sdks::SetSocial(std::make_shared<FakeSocial>());
  Sdks::social().ActivateApp();
  // The cast gives null for anything but the simulation, so helpers that dereference it need the
  // simulation to be installed.
  EXPECT_EQ(Sdks::Sim<SimSocial>(Sdks::social()), nullptr);
  EXPECT_TRUE(Sdks::social().recorder().Has("fake"));
  // Drops the fake and brings the simulation back.
  Sdks::Reset();
  EXPECT_NE(Sdks::Sim<SimSocial>(Sdks::social()), nullptr);
}

}  // namespace

// A long run keeps a bounded record; counts still cover every call.
TEST(Recorder, KeepsTheLatestCallsAndCountsThemAll) {
  Recorder r;
  // Fills the history three times over and ends five calls into the next round, so the oldest kept
  // call is not at a round boundary.
  const size_t total = Recorder::kHistory * 3 + 5;
  for (size_t i = 0; i < total; ++i) r.Record(i % 2 ? "Show" : "Load", {std::to_string(i)});
  EXPECT_EQ(r.calls().size(), Recorder::kHistory);
  EXPECT_EQ(r.calls().back().args, std::vector<std::string>{std::to_string(total - 1)});
  EXPECT_EQ(r.calls().front().args,
            std::vector<std::string>{std::to_string(total - Recorder::kHistory)});
  EXPECT_EQ(r.Count("Show") + r.Count("Load"), total);
  // Even indices are "Load" and start at 0, so an odd total has one more of them: with 5 calls, 0,
  // 2 and 4 give (5 + 1) / 2 = 3.
  EXPECT_EQ(r.Count("Load"), (total + 1) / 2);
  // Unlike Count(), Named() sees only the kept calls; names alternate, so half of them are "Show".
  EXPECT_EQ(r.Named("Show").size(), Recorder::kHistory / 2);
  r.Clear();
  EXPECT_FALSE(r.Has("Load"));
  EXPECT_TRUE(r.calls().empty());
}

// A full record reuses its oldest calls' storage: calls that take more or fewer arguments than
// the one they replace still read back exactly, oldest first.
TEST(Recorder, ReusedCallsKeepTheirOwnArguments) {
  Recorder r;
  const size_t total = Recorder::kHistory * 2 + 7;
  // Builds the arguments of call i from i alone, so they can be recomputed for the check. For i =
  // 6 there are 6 % 4 = 2 of them: "aaa6", then forty b's followed by 6.
  auto argsOf = [](size_t i) {
    std::vector<std::string> args;
    for (size_t k = 0; k < i % 4; ++k)  // 0 to 3 arguments, long and short
      args.push_back(std::string(k % 2 ? 40 : 3, static_cast<char>('a' + k)) + std::to_string(i));
    return args;
  };
  for (size_t i = 0; i < total; ++i) {
    // Two calls in three pass a ready vector; multiples of 3 pass a braced list or nothing, with
    // the same number of arguments. Call 9 has 9 % 4 = 1, so it passes a list of one.
    if (i % 3)
      r.Record("Call" + std::to_string(i), argsOf(i));
    else if (i % 4 == 0)
      r.Record("Call" + std::to_string(i));
    else if (i % 4 == 1)
      r.Record("Call" + std::to_string(i), {argsOf(i)[0]});
    else if (i % 4 == 2)
      r.Record("Call" + std::to_string(i), {argsOf(i)[0], argsOf(i)[1]});
    else
      r.Record("Call" + std::to_string(i), {argsOf(i)[0], argsOf(i)[1], argsOf(i)[2]});
  }
  ASSERT_EQ(r.calls().size(), Recorder::kHistory);
  // Index of the oldest call still kept, which is kHistory + 7; the loop counts up from there.
  size_t i = total - Recorder::kHistory;
  for (const Call& c : r.calls()) {
    EXPECT_EQ(c.name, "Call" + std::to_string(i));
    EXPECT_EQ(c.args, argsOf(i)) << c.name;
    ++i;
  }
  EXPECT_EQ(r.Named("Call" + std::to_string(total - 1)).size(), 1u);
  // Call0 was overwritten long ago, but its count remains.
  EXPECT_EQ(r.Count("Call0"), 1u);

  // Cleared, it holds only what comes after, in order.
  r.Clear();
  r.Record("A", {"1", "2", "3"});
  // Recorded without arguments right after a call with three, so leftovers from a reused entry
  // would show here.
  r.Record("B");
  EXPECT_EQ(r.Names(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(r.calls().front().args, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_TRUE(r.calls().back().args.empty());
}
