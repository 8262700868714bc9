// The kept-alive global services every scene stands on (locator, data and its records, session,
// scene loader, audio, haptics, pools, the viewer's order, profile, daily missions, the online
// services), made by the first scene a run builds.
#include "engine/render/camera.h"
#include "game/ads/startup/online_services.h"
#include "game/cooking/bubbletea/data_bubble_tea.h"
#include "game/cooking/burger/data_burger.h"
#include "game/cooking/pizza/data_pizza.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration_manager.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/decor/decor_data.h"
#include "game/core/loading/loading_control.h"
#include "game/core/loading/loading_screen.h"
#include "game/core/loading/scene_loader.h"
#include "game/core/pool/pool_manager.h"
#include "game/core/service_locator.h"
#include "game/core/session/game_session.h"
#include "game/core/ui/ui_manager.h"
#include "game/framework/components.h"
#include "game/home/common/home_content.h"
#include "game/home/mission/daily_mission_manager.h"
#include "game/home/order/in_game_mission.h"
#include "game/home/profile/profile_manager.h"
#include "game/live/livestream/stand_in_burger.h"
#include "game/scenes/scene_builders.h"

namespace GameScenes {

namespace {

using eng::GameObject;

// Feet of the main character, near the bottom of the screen.
constexpr eng::Vector3 kCharacterPosition{0, -9, 0};

// Makes a new root object carrying DDOL and the service T, and returns the service so the caller
// can go on wiring it. DDOL is added first, so the object is already marked when T arrives.
template <typename T>
T* KeptAlive(const char* name) {
  GameObject* go = GameObject::Create(name);
  go->AddComponent<DDOL>();
  return go->AddComponent<T>();
}

// Hangs a data record under the manager and lists it in GameDatasList. As a child of the
// kept-alive manager the record needs no DDOL of its own, and the list keeps the order of the
// calls.
template <typename T>
T* AddRecord(DataManager* dm, const char* name) {
  T* record = GameObject::Create(name, dm->transform())->AddComponent<T>();
  dm->GameDatasList.emplace_back(record);
  return record;
}

// The overlays of the scene changes, over every scene; each is shown by the scene loader.
const ui::LookRow kSceneLoaderLook[] = {
    {"", {.name = "FadeIn", .sprite = "loading/fade", .stretch = true}},
    {"",
     {.name = "FadeOut", .sprite = "loading/fade", .color = {{1, 1, 1, 0.85f}}, .stretch = true}},
    {"", {.name = "LoadingPanel", .sprite = "loading/background", .stretch = true}},
    {"LoadingPanel",
     {.name = "Text", .pos = {0, -620}, .size = {800, 100}},
     ui::TextStyle{.text = "Loading...", .fontSize = 56, .bold = true}},
    {"", {.name = "LoadingCharacter", .pos = {0, 60}, .size = {560, 1000}}},
};

// Puts DDOL and the loader on the canvas object itself, so the overlays below it survive a scene
// change together with the component that shows them.
void BuildSceneLoader() {
  eng::Canvas* canvas = eng::UI::CreateCanvas("SceneLoader", 1000);
  canvas->gameObject()->AddComponent<DDOL>();
  const ui::Look look = ui::BuildLook(canvas->transform(), kSceneLoaderLook);

  // Each overlay is looked up by the name its row gives it, so a name changed in kSceneLoaderLook
  // must be changed here and in the loop below too.
  auto* loader = canvas->gameObject()->AddComponent<SceneLoader>();
  loader->_fadeIn = look["FadeIn"]->gameObject();
  loader->_fadeOut = look["FadeOut"]->gameObject();
  loader->_loadingGo = look["LoadingPanel"]->gameObject();
  loader->_loadingCharacter = ui::AddCharacterSelector(look["LoadingCharacter"]);
  // Everything is switched off only after it is wired. The fades and the panel stretch over the
  // whole screen, so one left active would cover the first scene.
  for (const char* hidden : {"FadeIn", "FadeOut", "LoadingPanel", "LoadingCharacter"})
    look[hidden]->gameObject()->SetActive(false);
}

}  // namespace

// The result of Instance() is dropped. The call comes second because the manager and its records
// must exist by then.
void EnsureGlobalServices(const GameContent& content) {
  MakeGlobalServices(content);
  DataManager::Instance();
}

void MakeGlobalServices(const GameContent& content) {
  // The scene loader stands for the whole set: if one is found, nothing is made, so a second scene
  // of the run adds no duplicate services.
  if (eng::Engine::Current().FindObjectOfType<SceneLoader>(true)) return;

  // The locator goes ahead of the other services, so it is already there while each of them is
  // being added.
  GameObject* locator = GameObject::Create(ServiceLocator::k_globalServiceLocatorName);
  locator->AddComponent<ServiceLocator>();
  locator->AddComponent<ServiceLocatorGlobal>();

  auto* dm = KeptAlive<DataManager>("DataManager");
  dm->SaveType = ESaveType::File;
  dm->AssetsList = content.assets;
  AddRecord<DataUser>(dm, "DataUser");
  AddRecord<DataLevel>(dm, "DataLevel");
  AddRecord<Decor::DataDecor>(dm, "DataDecor");
  AddRecord<Jelly::JellyData>(dm, "JellyData");
  AddRecord<Dalgona::DalgonaData>(dm, "DalgonaData");
  AddRecord<BubbleTeaGame::DataBubbleTea>(dm, "DataBubbleTea");
  AddRecord<BurgerGame::DataBurger>(dm, "DataBurger");
  AddRecord<Pizza::DataPizza>(dm, "DataPizza");

  // The character's container and both burgers are children of the session, so they stay with it
  // from scene to scene. The position set here is only a start: BuildHomeScene moves the container
  // to its own height.
  auto* session = KeptAlive<GameSession>("GameSession");
  GameObject* container = GameObject::Create("CharacterContainer", session->transform());
  container->transform()->set_position(kCharacterPosition);
  session->_characterContainer = container;
  // The first game's own burgers, eaten on stream until the burger game makes one.
  session->_burgerTutorial =
      Livestream::StandInBurger::Build(session->transform(), "BurgerTutorial");
  session->_burgerAds = Livestream::StandInBurger::Build(session->transform(), "BurgerAds");

  BuildSceneLoader();
  KeptAlive<Framework::AudioManager>("AudioManager");
  KeptAlive<Framework::VibrationManager>("VibrationManager");
  auto* pools = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
  // Without a coin template the pool list simply gets no Coin entry here, and the remaining
  // services are still made.
  if (GameObject* coin = content.coinTemplate.get())
    pools->poolAsset.poolDataList.push_back({PoolType::Coin, coin->transform()});

  // The order catalogues come from the same asset list that the data manager received above.
  Home::SetOrderCatalogues(*KeptAlive<InGameMission>("InGameMission"), content.assets);
  KeptAlive<Profile::ProfileManager>("ProfileManager");
  KeptAlive<DailyMission::DailyMissionManager>("DailyMissionManager");

  // The object is marked with DDOL before it is handed over, so whatever is installed on it
  // outlives the scene that made it.
  GameObject* online = GameObject::Create("OnlineServices");
  online->AddComponent<DDOL>();
  InstallOnlineServices(online);
}

}  // namespace GameScenes
