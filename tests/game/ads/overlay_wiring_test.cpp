/*
 * Builds four overlays through their own Create functions and searches the captured log for the
 * not-wired message. The remote configuration and the ads manager are made first, then the
 * overlays, then two frames pass before the log is read.
 */
#include <functional>
#include <string>

#include "engine/ui/canvas.h"
#include "game/ads/app_open/break_ads_popup.h"
#include "game/ads/native/native_full_screen.h"
#include "game/ads/notifications/popup_no_internet.h"
#include "game/ads/rating/rate_manager.h"
#include "game/ads/remote_config/remote_config_control.h"
#include "uikit/wiring.h"
#include "online_fixture.h"

namespace {

using online_test::OnlineTest;

class OverlayWiring : public OnlineTest {};

// The overlays the start-up builds, made by the same Create, start with every reference wired.
TEST_F(OverlayWiring, EveryCreateWiresWhatItsOverlayChecks) {
  Make<RemoteConfigControl>("RemoteConfig");
  Make<AdsManager>("AdsManager");
  // Wrapping the calls in lambdas drops their return values, so differing Create signatures fit
  // one list.
  const std::function<void()> creates[] = {
      [] { OM::Rate::RateManager::Create(); },
      [] { PopupNointernet::Create(); },
      [] { UINativeCanvasManager::Create(); },
      [] { BreakAdsPopup::Create(eng::UI::CreateCanvas("Canvas")->transform())->OnInit(nullptr); },
  };
  for (const auto& create : creates) create();
  Frames(2);
  for (const eng::CaptureSink::Entry& e : log.sink().entries())
    EXPECT_EQ(e.text.find(GameScenes::kNotWired), std::string::npos) << e.text;
}

}  // namespace
