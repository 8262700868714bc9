/*
 * Checks delayed calls, pointer and device queries, connectivity polling and small value types.
 * The fixture wipes statics and stored preferences, then creates a host and runs one frame. Most
 * tests set engine or input state, step frames of 1/60 second and read the result, so the frame
 * counts around a delay decide whether a call should have fired yet. The attribute and range test
 * needs no engine and stands outside the fixture.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/input/input.h"
#include "engine/platform/prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "game/core/service_locator.h"
#include "game/framework/attributes.h"
#include "game/framework/components.h"
#include "game/framework/device_info.h"
#include "game/framework/helper.h"
#include "game/framework/mono_behavior_extension.h"

using namespace eng;
using Framework::MonoBehaviorExtension;

namespace {

struct Host : Component {
  ENG_COMPONENT(Host, "Tests.HelpersHost")
};

// Cached device facts and preferences are not tied to the engine member, so SetUp clears both, and
// TearDown clears the preferences again to leave nothing for later tests.
struct FrameworkHelpersTest : ::testing::Test {
  Engine engine;
  ScopedLogCapture log;
  Host* host = nullptr;
  void SetUp() override {
    ServiceLocator::ResetStatics();
    Framework::DeviceInfo::ResetStatics();
    PlayerPrefs::DeleteAll();
    host = GameObject::Create("host")->AddComponent<Host>();
    Frame();
  }
  void TearDown() override { PlayerPrefs::DeleteAll(); }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
  }
};

}  // namespace

TEST_F(FrameworkHelpersTest, InvokeDelayFrameZeroRunsInsideTheCall) {
  int runs = 0;
  MonoBehaviorExtension::InvokeDelayFrame(host, 0, [&] { ++runs; });
  EXPECT_EQ(runs, 1);
  // Counts frames stepped after the call: the first leaves runs at 1, the second brings it to 2.
  MonoBehaviorExtension::InvokeDelayFrame(host, 2, [&] { ++runs; });
  Frame();
  EXPECT_EQ(runs, 1);
  Frame();
  EXPECT_EQ(runs, 2);
}

TEST_F(FrameworkHelpersTest, DelayedCallsFollowGameOrRealTime) {
  int game = 0, real = 0;
  Time::set_timeScale(0);
  MonoBehaviorExtension::InvokeDelay(host, 0.5f, [&] { ++game; });
  MonoBehaviorExtension::InvokeDelayRealtime(host, 0.5f, [&] { ++real; });
  // Forty frames are about 0.67 seconds of real time, past the 0.5 second delay, while scaled time
  // has not moved.
  Frame(40);
  EXPECT_EQ(game, 0);  // the clock is stopped
  EXPECT_EQ(real, 1);
  Time::set_timeScale(1);
  // The game-time call still has its full half second to wait, which is 30 of these frames.
  Frame(40);
  EXPECT_EQ(game, 1);
}

TEST_F(FrameworkHelpersTest, InvokeDelayUntilRunsOnTheFirstFrameThePredicateHolds) {
  bool ready = false;
  int runs = 0;
  // Both lambdas capture by reference, so setting ready later is seen by the next frame's check.
  // After one run the wait is over, although the predicate stays true.
  MonoBehaviorExtension::InvokeDelayUntil(
      host, [&] { return ready; }, [&] { ++runs; });
  Frame(3);
  EXPECT_EQ(runs, 0);
  ready = true;
  Frame();
  EXPECT_EQ(runs, 1);
  Frame(3);
  EXPECT_EQ(runs, 1);
}

TEST_F(FrameworkHelpersTest, DelayedCallsEndUnrunWhenTheHostGoesAway) {
  int runs = 0;
  auto* other = GameObject::Create("other")->AddComponent<Host>();
  MonoBehaviorExtension::InvokeDelay(host, 0.1f, [&] { ++runs; });
  MonoBehaviorExtension::InvokeDelayFrame(other, 1, [&] { ++runs; });
  host->gameObject()->SetActive(false);
  // Removes only the component, where the line above switches off a whole object; both must cancel
  // what is pending.
  Object::Destroy(other);
  // A third of a second outlasts both the 0.1 second and the one-frame delay.
  Frame(20);
  host->gameObject()->SetActive(true);  // coming back does not revive it
  Frame(20);
  EXPECT_EQ(runs, 0);
}

TEST_F(FrameworkHelpersTest, PointerOverUiCountsOnlyHitsOnTheUiLayer) {
  Canvas* canvas = UI::CreateCanvas("canvas");
  RectTransform* panel = UI::CreateElement("panel", canvas->transform());
  panel->gameObject()->AddComponent<Image>();
  panel->set_sizeDelta({400, 400});
  Input::Get().QueuePointerMove({540, 960});
  Frame();
  EXPECT_TRUE(Helper::IsPointerOverUIElement());

  // Canvas and panel both leave the UI layer, so neither can count as a hit on it.
  panel->gameObject()->set_layer(0);
  canvas->gameObject()->set_layer(0);
  // Without this guard the next check could pass merely because the raycast found nothing.
  ASSERT_FALSE(Helper::GetEventSystemRaycastResults().empty());
  EXPECT_FALSE(Helper::IsPointerOverUIElement());  // hits, but none on "UI"
  EXPECT_FALSE(Helper::IsPointerOverUIElement({}));
}

TEST_F(FrameworkHelpersTest, WorldMousePositionGoesThroughTheMainCamera) {
  GameObject* cam = GameObject::Create("camera");
  cam->transform()->set_position({1, 2, -10});
  cam->AddComponent<Camera>();
  Input::Get().QueuePointerMove({1080, 0});  // top right
  Frame();
  Vector2 p = Helper::GetWorldMousePosition2D();
  // The pointer is 540 pixels right of the screen centre, which is 5.4 units here, added to the
  // camera's x of 1. Pointer y grows downwards, so 0 gives 9.6 units above the camera's y.
  EXPECT_NEAR(p.x, 1 + 5.4f, 1e-3f);
  EXPECT_NEAR(p.y, 2 + 9.6f, 1e-3f);
}

TEST_F(FrameworkHelpersTest, DeviceIdComesFromPrefsOrTheSystemAndIsStored) {
  engine.app().deviceUniqueIdentifier = "system-id";
  PlayerPrefs::SetString("didu", "saved-id");
  EXPECT_EQ(Framework::DeviceInfo::GetUDID(), "saved-id");

  // Drops the cached id; otherwise the lookup below would return "saved-id" without looking at the
  // preferences.
  Framework::DeviceInfo::ResetStatics();
  PlayerPrefs::DeleteKey("didu");
  EXPECT_EQ(Framework::DeviceInfo::GetUDID(), "system-id");
  EXPECT_EQ(PlayerPrefs::GetString("didu"), "system-id");
  PlayerPrefs::SetString("didu", "changed");
  EXPECT_EQ(Framework::DeviceInfo::GetUDID(), "system-id");  // cached
}

TEST_F(FrameworkHelpersTest, DeviceFactsFollowScreenShapeAndReachability) {
  struct Case {
    float w, h;
    bool tall, tablet;
  };
  // Height over width is about 1.78, 2.22, 1.33 and 1.85. The last is longer than the first yet
  // still not tall, which places the limit for tall phones between 1.85 and 2.22.
  for (auto c : {Case{1080, 1920, false, false}, Case{1080, 2400, true, false},
                 Case{1536, 2048, false, true}, Case{1080, 2000, false, false}}) {
    Input::Get().screenWidth = c.w;
    Input::Get().screenHeight = c.h;
    EXPECT_EQ(Framework::DeviceInfo::IsTallPhone(), c.tall) << c.h;
    EXPECT_EQ(Framework::DeviceInfo::IsTablet(), c.tablet) << c.h;
  }
  engine.app().internetReachability = NetworkReachability::ViaCarrier;
  EXPECT_TRUE(Framework::DeviceInfo::HasInternet());
  engine.app().internetReachability = NetworkReachability::NotReachable;
  EXPECT_FALSE(Framework::DeviceInfo::HasInternet());

  // Addresses depend on the machine and the list may be empty, so only the format is checked:
  // inet_pton returns 1 for a valid IPv4 address.
  for (const std::string& ip : Framework::DeviceInfo::GetLocalIPAddress()) {
    in_addr parsed{};
    EXPECT_EQ(inet_pton(AF_INET, ip.c_str(), &parsed), 1) << ip;
  }
  EXPECT_NO_THROW(Framework::DeviceInfo::OpenDeviceWifiSetting());
  EXPECT_TRUE(log.Contains("android.settings.WIFI_SETTINGS"));
}

TEST_F(FrameworkHelpersTest, InternetCheckerReportsChangesOncePerRealSecond) {
  std::vector<bool> seen;
  // Connected before the checker exists, so its first report is not missed.
  Framework::InternetChecker::OnStatusChanged.Connect(host, [&](bool s) { seen.push_back(s); });
  Time::set_timeScale(0);  // polling runs on real time
  auto* checker = GameObject::Create("checker")->AddComponent<Framework::InternetChecker>();
  Frame();
  EXPECT_EQ(seen, std::vector<bool>{true});  // starts false, so the first poll reports
  EXPECT_TRUE(checker->InternetStatus());

  engine.app().internetReachability = NetworkReachability::NotReachable;
  // Half a second is too early for the next poll; the 31 frames after it bring the total just past
  // one second.
  Frame(30);
  EXPECT_EQ(seen.size(), 1u);
  Frame(31);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  Frame(120);  // no change, no event
  EXPECT_EQ(seen.size(), 2u);
  Time::set_timeScale(1);
}

TEST_F(FrameworkHelpersTest, AutoInvokeFiresAfterEveryEnable) {
  GameObject* go = GameObject::Create("auto");
  // Kept inactive while the delay and listener are set, so the first enable already uses them.
  go->SetActive(false);
  auto* invoker = go->AddComponent<Framework::AutoInvokeWithDelay>();
  invoker->_delay = 0.5f;
  int fired = 0;
  invoker->OnInvoke.AddListener([&] { ++fired; });
  go->SetActive(true);
  Frame(25);
  go->SetActive(false);  // the pending call goes with it
  go->SetActive(true);
  // The first call would have been due 5 frames into this stretch. Nothing firing shows that it
  // was cancelled and the wait began anew.
  Frame(25);
  EXPECT_EQ(fired, 0);
  Frame(10);
  EXPECT_EQ(fired, 1);

  invoker->_useRealtime = true;
  Time::set_timeScale(0);
  // The switch off and on schedules a new call under the changed setting. With scaled time
  // stopped, only real time can make it fire within 35 frames.
  go->SetActive(false);
  go->SetActive(true);
  Frame(35);
  EXPECT_EQ(fired, 2);
  Time::set_timeScale(1);

  invoker->DestroySelf();
  // Afterwards the object itself can no longer be found by name, not just the component.
  Frame();
  EXPECT_EQ(engine.FindGameObject("auto"), nullptr);
}

TEST(FrameworkAttributes, KeepTheirFieldsAndRangesLerp) {
  // Compare values are stored in upper case, and an empty entry keeps its place in the list.
  Framework::ConditionalFieldAttribute cond("mode", true, {"Easy", std::nullopt, "hard2"});
  EXPECT_EQ(cond.fieldToCheck, "mode");
  EXPECT_TRUE(cond.inverse);
  ASSERT_EQ(cond.compareValues.size(), 3u);
  EXPECT_EQ(cond.compareValues[0], "EASY");
  EXPECT_FALSE(cond.compareValues[1].has_value());
  EXPECT_EQ(cond.compareValues[2], "HARD2");

  using Framework::RangedExtensions;
  Framework::RangedFloat f{2, 4};
  EXPECT_FLOAT_EQ(RangedExtensions::LerpFromRange(f, 0.25f), 2.5f);
  // A factor of 2 is clamped to 1 and gives the upper end, 4. Unclamped it runs on to 2 + 2 * 2 =
  // 6.
  EXPECT_FLOAT_EQ(RangedExtensions::LerpFromRange(f, 2), 4);
  EXPECT_FLOAT_EQ(RangedExtensions::LerpFromRangeUnclamped(f, 2), 6);
  Framework::RangedInt i{0, 3};
  // An integer range still yields a fraction, and a negative factor in the unclamped form goes
  // below the minimum: 0 + 3 * -1 = -3.
  EXPECT_FLOAT_EQ(RangedExtensions::LerpFromRange(i, 0.5f), 1.5f);
  EXPECT_FLOAT_EQ(RangedExtensions::LerpFromRangeUnclamped(i, -1), -3);
}
