/*
 * Checks the simulated full-screen ad: its countdown, its close button and the single bool its
 * callback receives. Each test opens an overlay directly and steps the engine past the moments
 * that matter. In headless mode the overlay closes itself at the end; with that flag cleared it
 * stays up until Close is called.
 */
#include "sdk/ad_overlay.h"
#include "engine/ui/graphic.h"
#include "sdk_fixture.h"

using namespace sdk;

namespace {

class AdOverlayTest : public SdkTest {
 protected:
  std::string SecondsText(SimAdOverlay* o) {
    return o->transform()->Find("AdSeconds")->gameObject()->GetComponent<eng::Text>()->text;
  }
};

TEST_F(AdOverlayTest, CountsDownInRealTimeThenShowsTheCloseButton) {
  std::vector<bool> closes;
  engine.time().timeScale = 0;  // the game is paused: the ad still runs
  SimAdOverlay* o = SimAdOverlay::Open("Interstitial", 3, 3, [&](bool w) { closes.push_back(w); });
  eng::Ref<SimAdOverlay> ref = o;
  EXPECT_EQ(SecondsText(o), "3");
  Run(1.0);
  EXPECT_EQ(SecondsText(o), "2");
  Run(1.0);
  EXPECT_EQ(SecondsText(o), "1");
  EXPECT_FALSE(o->closeButtonVisible());
  Run(1.0);
  EXPECT_EQ(closes, std::vector<bool>{true});  // headless: closes itself at the end
  Frame();
  EXPECT_FALSE(ref);
}

TEST_F(AdOverlayTest, WithAWindowItWaitsForTheCloseButton) {
  engine.app().headless = false;
  std::vector<bool> closes;
  SimAdOverlay* o =
      SimAdOverlay::Open("Rewarded video", 2, 2, [&](bool w) { closes.push_back(w); });
  Run(3);
  EXPECT_TRUE(closes.empty());
  EXPECT_TRUE(o->closeButtonVisible());
  EXPECT_EQ(SecondsText(o), "");
  o->Close();
  // A repeated Close must not run the callback again, so closes still holds one entry.
  o->Close();
  EXPECT_EQ(closes, std::vector<bool>{true});
}

TEST_F(AdOverlayTest, ClosingEarlyIsNotWatchingToTheEnd) {
  engine.app().headless = false;
  std::vector<bool> closes;
  SimAdOverlay* o =
      SimAdOverlay::Open("Rewarded video", 5, 1, [&](bool w) { closes.push_back(w); });
  // The ad lasts 5 s and its button is due after 1 s: at 1.1 s it can be closed, but too early to
  // count as watched.
  Run(1.1);
  EXPECT_TRUE(o->closeButtonVisible());
  o->Close();
  EXPECT_EQ(closes, std::vector<bool>{false});
}

}  // namespace
