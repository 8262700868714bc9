#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/anim/skeleton.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/platform/asset_dir.h"
#include "engine/platform/files.h"
#include "engine/platform/json_record.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/event_system.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/decor/decor_data.h"
#include "game/core/service_locator.h"
#include "game/core/session/game_session.h"
#include "game/core/ui/ui_manager.h"
#include "game/home/daily/daily_login_popup.h"
#include "game/home/decor/decor_panel.h"
#include "game/home/hub/jelly_home.h"
#include "game/home/language/popup_language.h"
#include "game/home/luckywheel/lucky_wheel_popup.h"
#include "game/home/mission/popup_daily_missions.h"
#include "game/home/order/in_game_mission.h"
#include "game/home/order/popup_prepare.h"
#include "game/home/profile/profile_manager.h"
#include "tests/game/scenes/flight_check.h"
#include "tests/game/scenes/game_run.h"
#include "uikit/wiring.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// The Home scene as the game builds it, visited in a given state of the play counters.
struct HomeRun : GameRun {
  struct State {
    int jelly = 4, supermarket = 1, spin = 1, job = 1;
    int money = 0;
    int level = 5;
  };
  // A first visit makes the global services; the state is then saved and the home opened anew.
  void Visit(const State& s) {
    engine->scenes().LoadScene("Home");
    Seconds(0.1);
    DataUser* user = DataManager::Instance()->GetData<DataUser>();
    user->Tracking() = {s.jelly, s.supermarket, s.spin, s.job};
    user->DataSave().IsFirstGame = false;
    user->DataSave().CurrentLanguage = "English";
    user->UpdateMoney(s.money - user->GetMoney());
    ServiceLocator::Global()->Get<Profile::ProfileManager>()->User.Level = s.level;
    engine->scenes().LoadScene("Home");
    Seconds(1);
    ASSERT_EQ(Active(), "Home");
  }
  JellyHome* Home() { return engine->FindObjectOfType<JellyHome>(); }
  UIManager* Ui() { return engine->FindObjectOfType<UIManager>(); }
  GameObject* Find(const char* name) { return engine->FindGameObject(name); }
  bool Shown(PopupBase* p) { return p && p->CanvasGroup->alpha == 1; }
  // A tap on the screen where a world point is drawn.
  void TapWorld(Vector3 world) {
    Vector3 screen = Camera::main()->WorldToScreenPoint(world);
    Vector2 topLeft{screen.x, kReferenceHeight - screen.y};
    Input::Get().QueuePointerDown(topLeft);
    Seconds(1.0 / 60);
    Input::Get().QueuePointerUp(topLeft);
    Seconds(2.0 / 60);
  }
  Vector3 PetCentre() { return Find("Pet")->transform()->position() + Vector3{0, 0.9f, 0}; }
  std::string PetAnimation() {
    TrackEntry* e = Find("Pet")->GetComponent<SkeletonAnimation>()->state().GetCurrent(0);
    return e ? e->animationName() : "";
  }
};

// Every reference the builders set is there (no component logs one missing), the look tables
// find every node they name, and the home opens over its world with the character showing.
TEST_F(HomeRun, HomeSceneBuildsWithEveryReferenceWired) {
  engine->scenes().LoadScene("Loading");
  Seconds(5);
  ASSERT_EQ(Active(), "Home");
  Seconds(1);
  for (const auto& e : log.sink().entries()) {
    EXPECT_EQ(e.text.find(GameScenes::kNotWired), std::string::npos) << e.text;
    EXPECT_EQ(e.text.find("ui::Style"), std::string::npos) << e.text;
    EXPECT_EQ(e.text.find("no animation"), std::string::npos) << e.text;
    EXPECT_EQ(e.text.find("Object reference"), std::string::npos) << e.text;
  }
  JellyHome* home = Home();
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(home->isShowing);
  EXPECT_EQ(Ui()->_dicPopups.size(), 14u);
  EXPECT_TRUE(ServiceLocator::Global()->Get<GameSession>()->MainCharacter()->activeSelf());
  for (const char* world :
       {"Background", "Floor", "Table", "DecorPiece", "Accessory", "Pet", "LuckyWheel"})
    EXPECT_NE(Find(world), nullptr) << world;
  // A first run: the language choice over the Live lead.
  EXPECT_EQ(home->LastGate(), JellyHome::Gate::Live);
  EXPECT_TRUE(Shown(Ui()->GetPopup<Home::PopupLanguage>()));
}

// The daily login's coins fly over the popup into the counter, which stays in its corner.
TEST_F(HomeRun, ADailyClaimsCoinsAreSeenFlyingIntoTheCounter) {
  engine->scenes().LoadScene("Loading");
  Seconds(5);
  ASSERT_EQ(Active(), "Home");
  Visit({});
  Home()->OnDailyButtonClicked();
  Seconds(0.5);
  auto* daily = Ui()->GetPopup<DailyLoginPopup>();
  ASSERT_TRUE(Shown(daily));
  daily->OnClaimButtonHandler();
  Seconds(0.8);
  ExpectCoinFlightSeen(*engine);
  Seconds(1);
  ExpectCoinFlightSeen(*engine);
}

// Right after the rename popup closes, a press on Live reaches Live: the closing popup takes no
// presses while it turns away.
TEST_F(HomeRun, APressRightAfterAPopupClosesReachesWhatItUncovers) {
  for (const char* button : {"RenameConfirmButton", "RenameCloseButton"}) {
    SCOPED_TRACE(button);
    Visit({});
    Ui()->ShowPopupByKey("PopupRename");
    Seconds(0.5);
    GameObject* live = Find("LiveButton");
    ASSERT_NE(live, nullptr);
    auto* rt = dynamic_cast<RectTransform*>(live->transform());
    auto topAtLive = [&]() -> GameObject* {
      auto hits = EventSystem::Get().RaycastAll(rt->screenRect().center());
      return hits.empty() ? nullptr : hits.front().gameObject;
    };
    ASSERT_FALSE(topAtLive() && topAtLive()->transform()->IsChildOf(live->transform()))
        << "the popup covers Live while open";
    Click(button);
    Seconds(2.0 / 60);
    GameObject* top = topAtLive();
    ASSERT_NE(top, nullptr);
    std::string path;
    for (Transform* t = top->transform(); t; t = t->parent())
      path = t->gameObject()->name() + "/" + path;
    EXPECT_TRUE(top->transform()->IsChildOf(live->transform())) << path;
  }
}

// Each mission row shows its text; the list is as tall as its rows, so scrolled to the end (by
// the wheel) the last row shows whole inside the viewport.
TEST_F(HomeRun, TheMissionsListShowsEveryRowWithItsText) {
  Visit({});
  auto* popup = Ui()->GetPopup<DailyMission::PopupDailyMissions>();
  ASSERT_NE(popup, nullptr);
  Ui()->ShowPopupByKey(popup->TypeName());
  Seconds(0.5);
  ASSERT_GE(popup->items.size(), 7u);
  for (auto& row : popup->items) {
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->descriptionText->text.empty());
  }
  EXPECT_EQ(popup->items[0]->descriptionText->text,
            popup->missionData.dailyMissions[0].MissionDescription);
  // The mouse wheel turned towards the player over the list brings up the last row.
  Seconds(0.5);  // the popup's scale-in
  Rect view = popup->scrollRect->viewRect()->screenRect();
  EXPECT_FLOAT_EQ(popup->scrollRect->verticalNormalizedPosition(), 1);
  Input::Get().QueueWheel({view.center().x, kReferenceHeight - view.center().y}, {0, -5});
  Seconds(0.2);
  EXPECT_FLOAT_EQ(popup->scrollRect->verticalNormalizedPosition(), 0);
  view = popup->scrollRect->viewRect()->screenRect();
  DailyMission::MissionItem* last = nullptr;
  for (auto& row : popup->items)
    if (!last || row->transform()->GetSiblingIndex() > last->transform()->GetSiblingIndex())
      last = row.get();
  Rect r = dynamic_cast<RectTransform*>(last->transform())->screenRect();
  EXPECT_GE(r.y, view.y - 1);
  EXPECT_LE(r.y + r.height, view.y + view.height + 1);
}

// A tap on the pet reaches its trigger; a popup over it or the world block keeps it away, and
// the wheel, nearer the camera, is still reached through the block.
TEST_F(HomeRun, WorldTapsReachThePetUnlessSomethingCoversItAndTheWheelThroughTheBlock) {
  Visit({});
  ASSERT_EQ(Home()->LastGate(), JellyHome::Gate::Full);
  Seconds(2);  // the pet's idle after its pop-in
  TapWorld(PetCentre());
  EXPECT_EQ(PetAnimation(), "touch_chip");
  EXPECT_FALSE(Find("Pet")->GetComponent<BoxCollider2D>()->enabled());
  Seconds(1.5);
  EXPECT_EQ(PetAnimation(), "idle_chip");

  Home()->OnDailyButtonClicked();
  Seconds(0.5);
  TapWorld(PetCentre());
  EXPECT_EQ(PetAnimation(), "idle_chip") << "the daily login popup covers the pet";

  Visit({.spin = 0});  // one job done, no spin yet: only the wheel
  ASSERT_EQ(Home()->LastGate(), JellyHome::Gate::Wheel);
  Seconds(2);
  TapWorld(PetCentre());
  EXPECT_EQ(PetAnimation(), "idle_chip") << "the world block covers the pet";
  TapWorld(Find("LuckyWheel")->transform()->position());
  Seconds(0.5);
  EXPECT_TRUE(Shown(Ui()->GetPopup<LuckyWheelPopup>()));
}

// Decor choices dress the world: a table bought in the panel stands in the world, and after the
// character is rebuilt the outfit goes onto the new one.
TEST_F(HomeRun, DecorChoicesDressTheWorldAndTheRebuiltCharacter) {
  Visit({.money = 2000});
  Decor::DecorPanel* decor = Home()->decorPanel();
  decor->OnShow();
  Seconds(0.5);
  Decor::CategoryPanel* tabs = decor->categoryPanel();
  tabs->OnCategoryItemClicked(tabs->_categoryItems[5].get());  // tables
  Decor::OptionPanel* options = decor->optionPanel();
  options->UnlockOptionItem(options->_optionItems[1].get());  // the marble table, as bought
  EXPECT_EQ(Find("Table")->GetComponent<SpriteRenderer>()->sprite()->name, "decor/table_marble");

  tabs->OnCategoryItemClicked(tabs->_categoryItems[0].get());  // characters
  options->SelectedOptionItemByIndex(1);                       // the boy
  Seconds(0.1);
  GameSession* session = ServiceLocator::Global()->Get<GameSession>();
  EXPECT_EQ(session->MainCharacter()->GetComponent<SkeletonAnimation>()->skinName(), "boy/default");
  tabs->OnCategoryItemClicked(tabs->_categoryItems[1].get());  // outfits
  options->UnlockOptionItem(options->_optionItems[2].get());   // the chef's, as by video
  EXPECT_EQ(session->MainCharacter()->GetComponent<SkeletonAnimation>()->skinName(), "boy/chef");
  auto* saved = DataManager::Instance()->GetData<Decor::DataDecor>();
  EXPECT_EQ(saved->GetSelectedItem(5), 1);
  EXPECT_EQ(saved->GetSelectedItem(1), 2);
}

// A broken prize table, language list or catalogue is one error line naming the file and the
// field; the home still opens with what it has and a first player still gets into a game.
// The home's content files copied aside, with a few of them replaced.
struct PlantedContentRun : HomeRun {
  fs::path assets;
  std::string before;
  // `plant` writes the replaced files before the game starts on them.
  explicit PlantedContentRun(const std::function<void(PlantedContentRun&)>& plant) {
    Close();
    assets = dir / "assets";
    fs::copy(AssetDir(), assets, fs::copy_options::recursive);
    plant(*this);
    const char* env = std::getenv("SNACK_ASSETS");
    before = env ? env : "";
    setenv("SNACK_ASSETS", assets.c_str(), 1);
    Open();
  }
  ~PlantedContentRun() override {
    Close();
    setenv("SNACK_ASSETS", before.c_str(), 1);
  }
  void Write(const char* file, const char* text) { std::ofstream(assets / file) << text; }
  int LinesNaming(std::string_view a, std::string_view b = "") {
    int n = 0;
    for (const auto& e : log.sink().entries())
      if (e.text.find(a) != std::string::npos && e.text.find(b) != std::string::npos) ++n;
    return n;
  }
};

struct BrokenContentRun : PlantedContentRun {
  BrokenContentRun()
      : PlantedContentRun([](PlantedContentRun& run) {
          run.Write("config/lucky_wheel.json", R"({"Configs":[{"RewardId":"a","Rate":"many"}]})");
          run.Write("config/languages.json", "not a list of languages");
          run.Write("config/jelly_items.json", R"({"Items":[{"Name":"Mold","DataList":[]}]})");
        }) {}
};

TEST_F(BrokenContentRun, HomeOpensWithWhatItHasAndTheFirstGameStillStarts) {
  EXPECT_EQ(LinesNaming("lucky_wheel.json", "Configs[0].Rate"), 1);
  EXPECT_EQ(LinesNaming("languages.json"), 1);
  EXPECT_EQ(LinesNaming("jelly_items.json", "Items[0].Type"), 1);

  engine->scenes().LoadScene("Loading");
  Seconds(5);
  ASSERT_EQ(Active(), "Home");
  EXPECT_EQ(Find("LuckyWheel"), nullptr) << "no wheel stands in the world without a prize table";
  // English alone is offered, and choosing it leads on.
  auto* language = Ui()->GetPopup<Home::PopupLanguage>();
  ASSERT_TRUE(Shown(language));
  ASSERT_EQ(language->_languageList.size(), 1u);
  EXPECT_EQ(language->_languageList[0]->Data()->Language, "English");
  language->ClickLanguageItem(language->_languageList[0].get());
  language->OnButtonNextClicked();
  EXPECT_FALSE(Shown(language));

  Home()->OnLiveButtonClicked();
  auto* prepare = Ui()->GetPopup<Home::PopupPrepare>();
  ASSERT_TRUE(Shown(prepare));
  Seconds(3);
  EXPECT_TRUE(prepare->_playButton->interactable) << "an order without a catalogue is empty";
  prepare->OnButtonPlayClicked();
  Seconds(2);
  EXPECT_EQ(Active(), "Jelly");
}

// A text where a mission's reward should be a number: that mission is left out with one line
// naming the file and the field, and the home builds whole around the other six.
struct BrokenMissionsRun : PlantedContentRun {
  BrokenMissionsRun()
      : PlantedContentRun([](PlantedContentRun& run) {
          const fs::path file = run.assets / "config/daily_missions.json";
          eng::ordered_json missions = *Json::Parse(*Files::ReadAll(file));
          missions["dailyMissions"][2]["Reward"] = "two hundred";
          run.Write("config/daily_missions.json", missions.dump().c_str());
        }) {}
};

TEST_F(BrokenMissionsRun, HomeBuildsWholeAndTheMissionIsLeftOut) {
  engine->scenes().LoadScene("Loading");
  Seconds(5);
  ASSERT_EQ(Active(), "Home");
  Seconds(1);
  EXPECT_EQ(LinesNaming("daily_missions.json", "dailyMissions[2].Reward"), 1);
  for (const auto& e : log.sink().entries()) {
    EXPECT_EQ(e.text.find(GameScenes::kNotWired), std::string::npos) << e.text;
    EXPECT_EQ(e.text.find("type_error"), std::string::npos) << e.text;
  }
  EXPECT_EQ(Ui()->_dicPopups.size(), 14u);
  auto* popup = Ui()->GetPopup<DailyMission::PopupDailyMissions>();
  ASSERT_NE(popup, nullptr);
  Ui()->ShowPopupByKey(popup->TypeName());
  Seconds(0.5);
  ASSERT_EQ(popup->missionData.dailyMissions.size(), 6u);
  for (const auto& m : popup->missionData.dailyMissions) EXPECT_NE(m.Id, 3);
  ASSERT_EQ(popup->items.size(), 6u);
  for (auto& row : popup->items) {
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->descriptionText->text.empty());
  }
}

}  // namespace
