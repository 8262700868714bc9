#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/scene.h"
#include "engine/platform/files.h"
#include "engine/platform/prefs.h"
#include "engine/ui/widgets.h"
#include "game/ads/audio_ads/audio_ad_manager.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/config/game_config.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/decor/decor_data.h"
#include "game/core/loading/loading_control.h"
#include "game/core/loading/loading_screen.h"
#include "game/core/loading/scene_loader.h"
#include "game/core/localized/localize_asset.h"
#include "game/core/money/money_manager.h"
#include "game/core/pool/pool_manager.h"
#include "game/core/service_locator.h"
#include "game/core/services/ads_bridge.h"
#include "game/core/session/game_session.h"
#include "game/core/ui/ui_manager.h"
#include "game/home/daily/daily_config.h"
#include "game/home/luckywheel/lucky_wheel_config.h"
#include "game/home/order/in_game_mission.h"
#include "game/scenes/game_scenes.h"
#include "sdk/ad_views.h"
#include "tests/game/scenes/game_run.h"
#ifdef SNACK_HAVE_SDL
#include "engine/backend/sdl/screenshot.h"
#endif

using namespace eng;
using Games::GameConfig;
namespace fs = std::filesystem;

namespace {

TEST_F(GameRun, EverySceneIsRegisteredByNameAndByItsPath) {
  const std::pair<const char*, const char*> kPaths[] = {
      {"Home", GameConfig::HomeScene},
      {"Jelly", GameConfig::JellyGameScene},
      {"Dalgona", GameConfig::DalgonaScene},
      {"BubbleTeaGame", GameConfig::BubbleTeaGameScene},
      {"BurgerGame", GameConfig::BurgerGameScene},
      {"Pizza", GameConfig::PizzaScene},
      {"Livestream", GameConfig::LiveStreamScene},
      {"Supermarket", GameConfig::SupermarketScene},
      {"Restaurant", GameConfig::RestaurantScene},
      {"JobGame", GameConfig::JobGameScene},
  };
  SceneManager& scenes = engine->scenes();
  EXPECT_TRUE(scenes.IsRegistered("Loading"));
  for (auto [name, path] : kPaths) {
    EXPECT_EQ(scenes.Resolve(name), name);
    EXPECT_EQ(scenes.Resolve(path), name) << path;
    EXPECT_EQ(scenes.Resolve(std::string(path) + ".unity"), name) << path;
  }
  EXPECT_FALSE(scenes.IsRegistered(GameConfig::DalgonaLivestreamScene));
  EXPECT_EQ(GameScenes::AllScenes().size(), std::size(kPaths) + 1);
}

TEST_F(GameRun, StartPlanSendsTheScenesThatNeedItThroughTheLoadingScreen) {
  struct Case {
    const char* requested;
    const char* first;
    SceneNames target;
  };
  for (const Case& c :
       {Case{"", "", SceneNames::Home}, Case{"BubbleTeaGame", "Loading", SceneNames::BubbleTeaGame},
        Case{"Pizza", "Pizza", SceneNames::Home}, Case{"Loading", "Loading", SceneNames::Home},
        Case{"Home", "Loading", SceneNames::Home},
        Case{"Livestream", "Loading", SceneNames::Livestream}}) {
    GameScenes::StartPlan plan = GameScenes::PlanStart(c.requested);
    EXPECT_EQ(plan.firstScene, c.first) << c.requested;
    EXPECT_EQ(plan.loadingTarget, c.target) << c.requested;
  }
}

// The first frame of the loading scene: the kept-alive services are registered, every record is
// loaded in list order (file mode), the music plays and the loading screen shows the character.
TEST_F(GameRun, LoadingSceneCarriesTheGlobalServices) {
  engine->scenes().LoadScene("Loading");
  Seconds(0.1);
  ASSERT_EQ(Active(), "Loading");
  ServiceLocator* global = ServiceLocator::Global();
  auto* dm = global->Get<DataManager>();
  EXPECT_EQ(dm->SaveType, ESaveType::File);
  ASSERT_EQ(dm->GameDatasList.size(), 8u);
  EXPECT_EQ(dm->GameDatasList[0]->GetName(), "DataUser");
  EXPECT_EQ(dm->GameDatasList[1]->GetName(), "DataLevel");
  EXPECT_EQ(dm->GameDatasList[2]->GetName(), "Decor.DataDecor");
  EXPECT_EQ(dm->GameDatasList[3]->GetName(), "Jelly.JellyData");
  EXPECT_EQ(dm->GameDatasList[4]->GetName(), "Dalgona.DalgonaData");
  EXPECT_EQ(dm->GameDatasList[5]->GetName(), "BubbleTeaGame.DataBubbleTea");
  EXPECT_EQ(dm->GameDatasList[6]->GetName(), "BurgerGame.DataBurger");
  EXPECT_EQ(dm->GameDatasList[7]->GetName(), "Pizza.DataPizza");
  ASSERT_NE(dm->GetAsset<Decor::DecorAsset>(), nullptr);
  // The start-up content the home and the viewer order read.
  EXPECT_NE(dm->GetAsset<LuckyWheelConfigSO>(), nullptr);
  EXPECT_NE(dm->GetAsset<LocalizeAsset>(), nullptr);
  EXPECT_NE(dm->GetAsset<DailyMission::DailyConfig>(), nullptr);
  auto* order = global->Get<InGameMission>();
  EXPECT_EQ(order->_asset.get(), dm->GetAsset<Jelly::JellyAsset>());
  EXPECT_EQ(order->_dalgonaAsset.get(), dm->GetAsset<DalgonaAsset>());
  EXPECT_EQ(order->_liquidMoldAsset.get(), dm->GetAsset<Jelly::LiquidMoldAsset>());
  EXPECT_NE(order->_asset, nullptr);
  EXPECT_TRUE(fs::exists(dir / "Save" / "DataLevel"));  // a first run writes its new level

  auto* session = global->Get<GameSession>();
  ASSERT_NE(session->MainCharacter(), nullptr);
  EXPECT_FALSE(session->MainCharacter()->activeSelf());
  EXPECT_NE(global->Get<SceneLoader>(), nullptr);
  EXPECT_NE(
      ServiceLocator::ForSceneOf(engine->FindObjectOfType<LoadingControl>())->Get<IUIManager>(),
      nullptr);
  EXPECT_NE(PoolManager::Instance()->poolAsset.GetPoolElement(PoolType::Coin), nullptr);
  EXPECT_TRUE(Framework::AudioManager::Instance()->IsMusicPlaying(EMusic::BGM_noel));
  EXPECT_EQ(engine->app().targetFrameRate, 60);
  EXPECT_EQ(engine->app().vSyncCount, 0);

  // The loading screen's selector shows the saved character's animation only.
  int selected = dm->GetData<Decor::DataDecor>()->GetSelectedItem(0);
  Games::CharacterLoadingSelector* shown = nullptr;
  for (auto* s : engine->FindObjectsOfType<Games::CharacterLoadingSelector>())
    if (s->gameObject()->activeInHierarchy()) shown = s;
  ASSERT_NE(shown, nullptr);
  for (const Games::RandomAnimationConfig& c : shown->_randomAnimations)
    EXPECT_EQ(c.RandomAnimation->gameObject()->activeSelf(), c.ID == selected) << c.ID;
  EXPECT_EQ(engine->FindObjectOfType<LoadingControl>()->_loadingText->text, "Loading 0%");

  for (const char* kept : {"DataManager", "GameSession", "SceneLoader", "AudioManager"})
    EXPECT_NE(std::ranges::find_if(engine->keptAliveScene().GetRootGameObjects(),
                                   [&](GameObject* g) { return g->name() == kept; }),
              engine->keptAliveScene().GetRootGameObjects().end())
        << kept;
}

// The whole first run: the loading screen hands over to the home, the quit saves every record,
// and the next run reads them back.
TEST_F(GameRun, FirstRunReachesHomeAndSavesTheRecords) {
  engine->scenes().LoadScene("Loading");
  Seconds(4.2);
  EXPECT_EQ(Active(), "Loading");
  Seconds(0.2);
  EXPECT_EQ(Active(), "Home");
  EXPECT_TRUE(log.Contains("Loading 100%"));
  int character = DataManager::Instance()->GetData<Decor::DataDecor>()->GetSelectedItem(0);
  DataManager::Instance()->GetData<DataUser>()->UpdateMoney(1234);
  Close();
  for (const char* record : {"DataUser", "DataLevel", "Decor.DataDecor"})
    EXPECT_TRUE(fs::exists(dir / "Save" / record)) << record;

  Open();
  engine->scenes().LoadScene("Loading");
  Seconds(4.5);
  ASSERT_EQ(Active(), "Home");
  EXPECT_EQ(DataManager::Instance()->GetData<DataUser>()->GetMoney(), 1234);
  EXPECT_EQ(DataManager::Instance()->GetData<Decor::DataDecor>()->GetSelectedItem(0), character);
  EXPECT_EQ(MoneyManager::Instance()->_moneyText->text, "1,234");
  EXPECT_FALSE(log.Contains("could not be read"));
}

// A record is written when it changed since it was last written: a one-frame run on a folder
// whose records are all as the last run left them writes none, and a changed one is written.
TEST_F(GameRun, AnUnchangedRecordIsNotWrittenAgain) {
  std::vector<std::string> written;
  auto oneFrameRun = [&](const std::function<void()>& change) {
    Open();
    eng::Files::SetFaultHook([&written](eng::Files::Op op, const fs::path& p) {
      if (op == eng::Files::Op::Write && p.parent_path().filename() == "Save")
        written.push_back(p.filename().string().substr(0, p.filename().string().find(".tmp-")));
      return 0;
    });
    engine->scenes().LoadScene("Loading");
    Seconds(1.0 / 60);
    if (change) change();
    Close();
    eng::Files::SetFaultHook(nullptr);
  };
  engine.reset();  // the fixture's first run is replaced by these
  eng::PlayerPrefs::Close();
  oneFrameRun(nullptr);
  ASSERT_FALSE(written.empty()) << "a fresh folder gets its records";
  EXPECT_EQ(std::count(written.begin(), written.end(), "DataLevel"), 1)
      << "written once, not again at quit unchanged";
  for (int run = 0; run < 2; ++run) {
    written.clear();
    oneFrameRun(nullptr);
    EXPECT_TRUE(written.empty()) << "run " << run << " rewrote "
                                 << fmt::format("{}", fmt::join(written, ", "));
  }
  oneFrameRun([] { DataManager::Instance()->GetData<DataUser>()->UpdateMoney(77); });
  EXPECT_EQ(written, std::vector<std::string>{"DataUser"});
  written.clear();
  oneFrameRun(nullptr);
  EXPECT_TRUE(written.empty());
}

TEST_F(GameRun, BubbleTeaStartGoesThroughTheLoadingScreen) {
  Close();
  Open(SceneNames::BubbleTeaGame);
  engine->scenes().LoadScene("Loading");
  Seconds(1);
  EXPECT_EQ(Active(), "Loading");
  Seconds(4);
  EXPECT_EQ(Active(), "BubbleTeaGame");
}

// Until its game is built, every scene other than the loading screen and the home is a
// placeholder with a way home; the character shows in the home only.
TEST_F(GameRun, EveryPlaceholderLeadsBackHome) {
  engine->scenes().LoadScene("Loading");
  Seconds(5);
  ASSERT_EQ(Active(), "Home");
  auto* session = ServiceLocator::Global()->Get<GameSession>();
  EXPECT_TRUE(session->MainCharacter()->activeSelf());
  for (const GameScenes::SceneEntry& scene : GameScenes::AllScenes()) {
    std::string name = scene.name;
    // The scenes already built have their own ways on (their own tests).
    if (name == "Home" || name == "Loading" || name == "BubbleTeaGame" || name == "Jelly" ||
        name == "Dalgona" || name == "Livestream" || name == "Supermarket" ||
        name == "Restaurant" || name == "JobGame")
      continue;
    engine->scenes().LoadSceneAsync(name);
    Seconds(0.5);
    ASSERT_EQ(Active(), name);
    EXPECT_FALSE(session->MainCharacter()->activeSelf()) << name;
    EXPECT_NE(engine->FindObjectOfType<MoneyManager>(), nullptr) << name;
    Click("HomeButton");
    Seconds(0.5);
    ASSERT_EQ(Active(), "Home") << "from " << name;
    EXPECT_TRUE(session->MainCharacter()->activeSelf());
  }
  // Ad and first-run lines go out at error level by design; failures look like these.
  for (const char* failure : {"Object reference", "unknown error", "Missing", "could not"})
    EXPECT_FALSE(log.Contains(failure)) << failure;
}

// Every scene that can be on screen when the audio icon shows (all but the loading screen, which
// hands over long before the first icon) offers it a rectangle on its canvas.
TEST_F(GameRun, EverySceneAfterLoadingHoldsAnAudioAnchor) {
  for (const GameScenes::SceneEntry& scene : GameScenes::AllScenes()) {
    SCOPED_TRACE(scene.name);
    engine->scenes().LoadScene(scene.name);
    Seconds(0.2);
    ASSERT_EQ(Active(), scene.name);
    std::vector<AudioAnchor*> anchors;
    for (AudioAnchor* a : engine->FindObjectsOfType<AudioAnchor>())
      if (a->gameObject()->scene() == engine->scenes().GetActiveScene()) anchors.push_back(a);
    if (std::string(scene.name) == "Loading") {
      EXPECT_TRUE(anchors.empty());
      continue;
    }
    ASSERT_EQ(anchors.size(), 1u);
    ASSERT_TRUE(anchors[0]->_rectTransform);
    ASSERT_TRUE(anchors[0]->_canvas);
    EXPECT_TRUE(anchors[0]->_rectTransform->gameObject()->activeInHierarchy());
  }
}

// A player with coins sees them beside the first price of any scene, before money changes.
TEST_F(GameRun, EveryMoneyPanelShowsTheSavedBalanceFromItsFirstFrame) {
  engine->scenes().LoadScene("Loading");
  Seconds(5);  // on to the home
  DataUser* user = DataManager::Instance()->GetData<DataUser>();
  user->UpdateMoney(12345);
  int panels = 0;
  for (const GameScenes::SceneEntry& scene : GameScenes::AllScenes()) {
    SCOPED_TRACE(scene.name);
    engine->scenes().LoadScene(scene.name);
    for (int i = 0; i < 3 && Active() != scene.name; ++i) engine->Step(1.0 / 60);
    ASSERT_EQ(Active(), scene.name);
    if (std::string(scene.name) == "Loading") continue;
    for (MoneyManager* m : engine->FindObjectsOfType<MoneyManager>()) {
      if (m->gameObject()->scene() != engine->scenes().GetActiveScene()) continue;
      ++panels;
      ASSERT_TRUE(m->_moneyText);
      EXPECT_EQ(m->_moneyText->text, "12,345");
    }
  }
  EXPECT_GE(panels, 6);
}

#ifdef SNACK_HAVE_SDL
// The home as a screenshot shows it: the banner shown at the end of the loading screen is a
// black strip across the bottom with its white label; the home shows above it.
TEST_F(GameRun, ScreenshotOfTheHomeShowsTheBannerStrip) {
  // The start-up as a player sees it: the hand-over waits for the app-open ad, and by then the
  // banner exists to be shown.
  sdk::SimConfig::Current().appOpen.fill = true;
  engine->scenes().LoadScene("Loading");
  Seconds(12);
  ASSERT_EQ(Active(), "Home");
  RgbaImage shot(1080, 1920);
  sdl::RenderOffscreen(*engine, shot);
  const int stripTop =
      1920 - static_cast<int>(sdk::SimAdViews::kBannerHeightDp * sdk::SimMediation::kScreenDensity);
  int black = 0, white = 0;
  for (int y = stripTop + 2; y < 1920; y += 4)
    for (int x = 0; x < 1080; x += 4) {
      const Color8 c = shot.At(x, y);
      if (c.r < 10 && c.g < 10 && c.b < 10) ++black;
      if (c.r > 240 && c.g > 240 && c.b > 240) ++white;
    }
  const int samples = ((1920 - stripTop - 2 + 3) / 4) * (1080 / 4);
  EXPECT_GT(black, samples * 3 / 4);  // the strip, edge to edge
  EXPECT_GT(white, 100);              // its label
  const Color8 above = shot.At(20, stripTop - 20);
  EXPECT_FALSE(above.r < 10 && above.g < 10 && above.b < 10);  // the home's own background
}
#endif

// A scene started directly (a developer's start) still has the services and its way home.
TEST_F(GameRun, ASceneStartedDirectlyStillWorks) {
  engine->scenes().LoadScene("Pizza");
  Seconds(0.2);
  ASSERT_EQ(Active(), "Pizza");
  EXPECT_NE(ServiceLocator::Global()->Get<DataManager>()->GetData<DataUser>(), nullptr);
  Click("HomeButton");
  Seconds(0.5);
  EXPECT_EQ(Active(), "Home");
}

}  // namespace
