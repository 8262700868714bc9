// What the simulated SDKs draw: the banner, the medium rectangle, the audio icon and toasts,
// where a phone shows them.
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "sdk/ad_views.h"
#include "sdk/toast_view.h"
#include "sdk_fixture.h"

using namespace sdk;

namespace {

const std::string kBanner = "997d529975dcb6de";
const std::string kMRec = "0703b4ab7ed013e5";
// Pixels per dp; the tests multiply sizes in dp by it to get pixels on the 1080 x 1920 screen.
constexpr float kDensity = SimMediation::kScreenDensity;

class ViewsTest : public SdkTest {
 protected:
  SimMediation& med() { return *Sdks::Sim<SimMediation>(Sdks::mediation()); }
  void StartSdk() {
    med().Initialize();
    // Waits for the configured start delay plus three frames, so that ads are created only once
    // the SDK is up.
    Run(SimConfig::Current().mediationInitLatency + 0.05);
  }
  // Screen rectangle (bottom-left origin) of a shown view.
  static eng::Rect ScreenRect(eng::GameObject* go) {
    return go->GetComponent<eng::RectTransform>()->screenRect();
  }
  // The topmost graphic a tap at a top-left point lands on.
  eng::GameObject* HitAt(eng::Vector2 topLeft) {
    // Raycasts count y from the bottom, so the point is flipped: 1900 from the top becomes 20 from
    // the bottom. The first hit is the topmost.
    auto hits = eng::UISystem::Get().RaycastAll({topLeft.x, 1920 - topLeft.y});
    return hits.empty() ? nullptr : hits.front().gameObject;
  }
};

TEST_F(ViewsTest, ShownBannerIsALabelledStripAtTheBottom) {
  StartSdk();
  med().CreateBanner(kBanner, AdViewPosition::BottomCenter);
  med().SetBannerBackgroundColor(kBanner, {0, 0, 0, 1});
  EXPECT_EQ(SimAdViews::Find(), nullptr);  // nothing drawn while nothing shows
  // The view is created and active inside this call; the label has to wait for the ad to load.
  med().ShowBanner(kBanner);
  SimAdViews* views = SimAdViews::Find();
  ASSERT_NE(views, nullptr);
  ASSERT_TRUE(views->bannerView()->activeInHierarchy());
  EXPECT_EQ(views->bannerLabel(), "");  // the background only, until an ad fills it
  Run(1.1);
  EXPECT_EQ(views->bannerLabel(), "Ad  |  banner  |  SimNetwork");
  const eng::Rect r = ScreenRect(views->bannerView());
  EXPECT_FLOAT_EQ(r.x, 0);
  EXPECT_FLOAT_EQ(r.y, 0);
  EXPECT_FLOAT_EQ(r.width, 1080);
  EXPECT_FLOAT_EQ(r.height, SimAdViews::kBannerHeightDp * kDensity);
  EXPECT_FALSE(views->mrecView()->activeSelf());

  med().UpdateBannerPosition(kBanner, AdViewPosition::TopCenter);
  // Only the height is reused from the earlier rectangle. The bottom edge is read again, and
  // bottom plus height must reach the top of the screen.
  EXPECT_FLOAT_EQ(ScreenRect(views->bannerView()).y + r.height, 1920);
  med().HideBanner(kBanner);
  EXPECT_FALSE(views->bannerView()->activeSelf());
}

TEST_F(ViewsTest, RectangleIsAFramedBoxAtItsPosition) {
  StartSdk();
  med().CreateMRec(kMRec, AdViewPosition::BottomCenter);
  Run(1.1);
  med().ShowMRec(kMRec);
  SimAdViews* views = SimAdViews::Find();
  ASSERT_NE(views, nullptr);
  // Sizes in pixels, needed for the expected corners: a centred box starts at half of what the
  // screen has left over.
  const float w = SimAdViews::kMRecWidthDp * kDensity, h = SimAdViews::kMRecHeightDp * kDensity;
  struct Case {
    const char* what;
    std::function<void()> move;
    float x, y;  // expected bottom-left corner
  };
  // Expected corners count from the bottom left, while the dp point counts from the top left. Its
  // y is therefore 1920 minus 100 dp in pixels, minus the height of the box.
  const Case cases[] = {
      {"bottom centre", [&] { med().UpdateMRecPosition(kMRec, AdViewPosition::BottomCenter); },
       (1080 - w) / 2, 0},
      {"centred", [&] { med().UpdateMRecPosition(kMRec, AdViewPosition::Centered); },
       (1080 - w) / 2, (1920 - h) / 2},
      {"centre left", [&] { med().UpdateMRecPosition(kMRec, AdViewPosition::CenterLeft); }, 0,
       (1920 - h) / 2},
      {"a point in dp from the top left", [&] { med().UpdateMRecPosition(kMRec, 20, 100); },
       20 * kDensity, 1920 - 100 * kDensity - h},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rectangle is already showing and no frame follows, so a move has to take effect at once.
    c.move();
    const eng::Rect r = ScreenRect(views->mrecView());
    EXPECT_NEAR(r.x, c.x, 0.01);
    EXPECT_NEAR(r.y, c.y, 0.01);
    EXPECT_NEAR(r.width, w, 0.01);
    EXPECT_NEAR(r.height, h, 0.01);
  }
  med().HideMRec(kMRec);
  EXPECT_FALSE(views->mrecView()->activeSelf());
}

TEST_F(ViewsTest, ARectangleWithoutAnAdLeavesItsPlaceEmpty) {
  // Set before the SDK starts, so that the rectangle's load finds no ad.
  SimConfig::Current().mrec.fill = false;
  StartSdk();
  med().CreateMRec(kMRec, AdViewPosition::BottomCenter);
  Run(1.1);
  med().ShowMRec(kMRec);
  SimAdViews* views = SimAdViews::Find();
  ASSERT_TRUE(views->mrecView()->activeSelf());
  // The outer view is active because it was shown; only its Content child stays hidden without an
  // ad.
  EXPECT_FALSE(views->mrecView()->transform()->Find("Content")->gameObject()->activeSelf());
}

// As on a phone, a tap on a shown view lands on the ad, which reports a click.
TEST_F(ViewsTest, TapsOnAViewAreTheAdsClicks) {
  StartSdk();
  std::vector<std::string> clicks;
  med().banner.onClicked.Connect([&](std::string id, AdInfo) { clicks.push_back(id); });
  med().CreateBanner(kBanner, AdViewPosition::BottomCenter);
  Run(1.1);
  med().ShowBanner(kBanner);
  eng::GameObject* hit = HitAt({540, 1900});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit, SimAdViews::Find()->bannerView());
  // Presses the button directly, as the raycast above only finds the object. The click is read
  // after a frame has been stepped.
  hit->GetComponent<eng::Button>()->onClick.Invoke();
  Frame();
  EXPECT_EQ(clicks, std::vector<std::string>{kBanner});
  // 1700 from the top is 220 px above the bottom edge, where nothing may catch the tap.
  EXPECT_EQ(HitAt({540, 1700}), nullptr);  // above the strip the game gets its taps
}

TEST_F(ViewsTest, AudioIconIsDrawnAtItsCornerWhilePlaying) {
  auto& audio = *Sdks::Sim<SimAudioAds>(Sdks::audioAds());
  audio.Initialize("key");
  Run(0.6);
  auto ad = audio.CreateIconAd("418645983");
  Run(1.1);
  eng::Canvas* canvas = eng::UI::CreateCanvas("SceneCanvas");
  eng::RectTransform* anchor = eng::UI::CreateElement("Anchor", canvas->transform());
  anchor->set_anchorMin({0.5f, 0.5f});
  anchor->set_anchorMax({0.5f, 0.5f});
  anchor->set_sizeDelta({400, 300});
  // Read once, after the anchor has its size; both corners are measured against it.
  const eng::Rect a = anchor->screenRect();
  auto* sim = audio.iconAd("418645983");
  const float side = 70 * kDensity;
  for (const IconCorner corner : {IconCorner::TopLeft, IconCorner::TopRight}) {
    SCOPED_TRACE(corner == IconCorner::TopLeft ? "top left" : "top right");
    ad->LinkToRectTransform(anchor, corner, canvas, true);
    ad->SetSize(70);
    ad->Show();
    ASSERT_NE(sim->iconView(), nullptr);
    const eng::Rect r = ScreenRect(sim->iconView());
    EXPECT_NEAR(r.width, side, 0.01);
    EXPECT_NEAR(r.y + r.height, a.y + a.height, 0.01);
    // The left corner compares left edges and the right corner compares right edges. The top edges
    // must agree in both cases.
    EXPECT_NEAR(corner == IconCorner::TopLeft ? r.x : r.x + r.width,
                corner == IconCorner::TopLeft ? a.x : a.x + a.width, 0.01);
    // The two passes end the ad in different ways, and both must take the icon away.
    if (corner == IconCorner::TopLeft) {
      sim->FinishPlaying();  // its close
    } else {
      ad->Remove();  // taken away before a full-screen ad
    }
    Frame();
    EXPECT_EQ(sim->iconView(), nullptr);
    // No child may be left under the anchor, or icons would pile up with each show.
    EXPECT_EQ(anchor->transform()->childCount(), 0);
  }
  // Linked to no rectangle (a scene without an anchor): it plays with nothing drawn.
  ad->LinkToRectTransform(nullptr, IconCorner::TopLeft, nullptr, true);
  // Without a rectangle the ad still counts as playing, so IsPlaying() does not imply that there
  // is an icon view.
  ad->Show();
  EXPECT_TRUE(ad->IsPlaying());
  EXPECT_EQ(sim->iconView(), nullptr);
}

TEST_F(ViewsTest, ToastsShowOneAtATimeForTheirLength) {
  PlatformBridge& p = Sdks::platform();
  p.ShowToast("Ads not ready yet!");
  // Asked for while the first toast is up, so it waits its turn instead of replacing it.
  p.ShowToast("No internet connection!", ToastLength::Long);
  SimToastView* toasts = SimToastView::Find();
  ASSERT_NE(toasts, nullptr);
  EXPECT_EQ(toasts->shownText(), "Ads not ready yet!");
  Run(SimToastView::kShortSeconds - 0.1);
  EXPECT_EQ(toasts->shownText(), "Ads not ready yet!");
  // Now 0.1 s past the short length: the first toast has ended and the second has taken its place.
  Run(0.2);
  EXPECT_EQ(toasts->shownText(), "No internet connection!");
  // The second toast began about 0.1 s ago, so this stops about 0.1 s before its long length is
  // over. The next 0.3 s takes it past the end, with nothing left to show.
  Run(SimToastView::kLongSeconds - 0.2);
  EXPECT_EQ(toasts->shownText(), "No internet connection!");
  Run(0.3);
  EXPECT_EQ(toasts->shownText(), "");
}

}  // namespace
