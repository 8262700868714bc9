#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "game/home/common/not_enough_money_popup.h"
#include "game/home/daily/daily_login_popup.h"
#include "game/home/language/popup_language.h"
#include "game/home/luckywheel/lucky_wheel_popup.h"
#include "game/home/order/button_mission.h"
#include "game/home/order/popup_mission.h"
#include "game/home/order/popup_prepare.h"
#include "game/home/profile/profile_panel.h"
#include "game/home/profile/profile_popups.h"
#include "game/home/settings/popup_setting.h"
#include "uikit/wiring.h"
#include "tests/game/core/decor_run.h"

using namespace eng;

namespace {

// Every popup whose references its Build sets, built and initialised as a scene does it: its
// creation and init hooks find all of them wired. Services a popup asks for on init are not
// there; only the wiring is looked at here.
TEST(PopupWiring, EveryBuildWiresWhatItsPopupChecks) {
  struct Case {
    const char* popup;
    std::function<void(Transform*)> buildAndInit;
  };
  const Case cases[] = {
      {"LuckyWheelPopup", [](Transform* p) { LuckyWheelPopup::Build(p, 8, {})->OnInit(nullptr); }},
      {"DailyLoginPopup",
       [](Transform* p) {
         DailyLoginPopup::Build(p, DailyMission::DailyConfig::FromJsonText("[]"),
                                DailyMission::DailyItemConfig::Default())
             ->OnInit(nullptr);
       }},
      {"PopupSetting", [](Transform* p) { PopupSetting::Build(p)->OnInit(nullptr); }},
      {"PopupRename", [](Transform* p) { PopupRename::Build(p)->OnInit(nullptr); }},
      {"ProfilePopup", [](Transform* p) { ProfilePopup::Build(p)->OnInit(nullptr); }},
      {"ProfilePanel", [](Transform* p) { ProfilePanel::Build(p)->OnInit(nullptr); }},
      {"PopupPrepare", [](Transform* p) { Home::PopupPrepare::Build(p)->OnInit(nullptr); }},
      {"PopupMission", [](Transform* p) { Games::PopupMission::Build(p)->OnInit(nullptr); }},
      {"ButtonMission", [](Transform* p) { ButtonMission::Build(p)->OnInit({}); }},
      {"PopupLanguage", [](Transform* p) { Home::PopupLanguage::Build(p)->OnInit(nullptr); }},
      {"NotEnoughMoneyPopup", [](Transform* p) { NotEnoughMoneyPopup::Build(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.popup);
    TempDir dir{"popup-wiring"};
    DecorRun run{dir.path, R"({"CategoryAssets":[]})"};
    ScopedLogCapture log;
    Transform* canvas = UI::CreateCanvas("Canvas")->transform();
    try {
      c.buildAndInit(canvas);
    } catch (const std::exception&) {
      // A service of the scene that this bare run lacks; the wiring was checked before it.
    }
    run.Step(0.1);
    for (const CaptureSink::Entry& e : log.sink().entries())
      EXPECT_EQ(e.text.find(GameScenes::kNotWired), std::string::npos) << e.text;
  }
}

}  // namespace
