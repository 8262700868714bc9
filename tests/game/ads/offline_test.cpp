/*
 * Checks that the no-internet overlay follows the network state and blocks the game beneath it.
 * SetNetwork changes the simulated reachability, the next frame lets the popup react, and a
 * raycast at the screen centre tells whether input still reaches the game button. Pressing OK asks
 * the platform for the Wi-Fi settings but does not close the overlay; only a restored connection
 * does. The last test covers a second popup class with the same behaviour.
 */
#include <memory>
#include <string>

#include "engine/ui/event_system.h"
#include "game/ads/notifications/popup_no_internet.h"
#include "online_fixture.h"

namespace {

using eng::NetworkReachability;
using online_test::OnlineTest;

// A device where nothing can open the Wi-Fi settings.
class NoSettingsPlatform : public sdk::PlatformBridge {
 public:
  void ShowToast(const std::string&, sdk::ToastLength) override {}
  bool OpenUrl(const std::string&) override { return false; }
  bool OpenWifiSettings() override {
    // Counted although the call fails, so a test can tell a failed attempt from no attempt.
    ++wifi_opened_;
    return false;
  }
};

class OfflineOverlayTest : public OnlineTest {
 protected:
  void SetUp() override {
    // A game button under the overlay, in the middle of the screen.
    eng::Canvas* game = eng::UI::CreateCanvas("Game", 0);
    eng::RectTransform* rt = eng::UI::CreateElement("GameButton", game->transform());
    // Large enough to cover the point that TopmostAtCentre probes, so without the overlay the ray
    // hits this button.
    rt->set_sizeDelta({1080, 1920});
    rt->gameObject()->AddComponent<eng::Image>();
    gameButton = rt->gameObject();
    popup = PopupNointernet::Create();
    Frames(1);
  }
  void SetNetwork(NetworkReachability r) { engine.app().internetReachability = r; }
  eng::GameObject* TopmostAtCentre() {
    auto hits = eng::EventSystem::Get().RaycastAll({540, 960});
    return hits.empty() ? nullptr : hits.front().gameObject;
  }
  // Hitting nothing at all does not count as blocked; something other than the game button has to
  // be on top.
  bool Blocked() {
    eng::GameObject* top = TopmostAtCentre();
    return top && top != gameButton;
  }

  eng::GameObject* gameButton = nullptr;
  PopupNointernet* popup = nullptr;
};

TEST_F(OfflineOverlayTest, FollowsReachabilityWithinAFrame) {
  EXPECT_FALSE(popup->isShow);
  EXPECT_FALSE(popup->_cv->enabled());
  EXPECT_FALSE(Blocked());

  // Either kind of connection must close the overlay, and the second pass also proves that it can
  // open again after closing.
  for (const NetworkReachability back :
       {NetworkReachability::ViaCarrier, NetworkReachability::ViaLocalArea}) {
    SetNetwork(NetworkReachability::NotReachable);
    Frames(1);
    EXPECT_TRUE(popup->isShow);
    EXPECT_TRUE(popup->_cv->enabled());
    EXPECT_TRUE(popup->_gr->enabled());
    EXPECT_EQ(popup->_canvasGroup->alpha, 1);
    EXPECT_TRUE(popup->_canvasGroup->blocksRaycasts);
    EXPECT_TRUE(Blocked());

    SetNetwork(back);
    Frames(1);
    EXPECT_FALSE(popup->isShow);
    EXPECT_FALSE(popup->_cv->enabled());
    EXPECT_EQ(popup->_canvasGroup->alpha, 0);
    EXPECT_FALSE(Blocked());
  }
}

TEST_F(OfflineOverlayTest, OkOpensTheWifiSettingsAndTheOverlayStays) {
  SetNetwork(NetworkReachability::NotReachable);
  Frames(1);
  popup->btnOk->onClick.Invoke();
  Frames(3);
  EXPECT_EQ(sdk::Sdks::platform().wifiSettingsOpened(), 1);
  EXPECT_TRUE(popup->isShow);
  EXPECT_TRUE(Blocked());
}

TEST_F(OfflineOverlayTest, AFailureToOpenTheSettingsIsLoggedAndTheOverlayStays) {
  // Replaced before the press, so the handler meets a platform that reports failure; that failure
  // must end as a logged exception and leave the overlay up.
  sdk::Sdks::SetPlatform(std::make_shared<NoSettingsPlatform>());
  SetNetwork(NetworkReachability::NotReachable);
  Frames(1);
  popup->OnBtnOkClicked();
  Frames(1);
  EXPECT_TRUE(log.Contains("[Exception]"));
  EXPECT_EQ(sdk::Sdks::platform().wifiSettingsOpened(), 1);
  EXPECT_TRUE(popup->isShow);
}

TEST_F(OfflineOverlayTest, OlderTwinTogglesItsContent) {
  // The content is a separate object from the popup itself, so switching it off does not stop the
  // popup from watching the network and switching it on again.
  eng::GameObject* content = engine.CreateGameObject("Content");
  auto* ok = eng::UI::CreateElement("Ok")->gameObject()->AddComponent<eng::Button>();
  auto* twin = Make<PopupInternetConnection>("Twin", [&](PopupInternetConnection* p) {
    p->btnOk = ok;
    p->contentGO = content;
  });
  SetNetwork(NetworkReachability::NotReachable);
  Frames(1);
  EXPECT_TRUE(twin->isShow);
  EXPECT_TRUE(content->activeSelf());
  ok->onClick.Invoke();
  EXPECT_EQ(sdk::Sdks::platform().wifiSettingsOpened(), 1);
  SetNetwork(NetworkReachability::ViaLocalArea);
  Frames(1);
  EXPECT_FALSE(twin->isShow);
  EXPECT_FALSE(content->activeSelf());
}

}  // namespace
