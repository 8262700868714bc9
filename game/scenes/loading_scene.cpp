#include "engine/render/camera.h"
#include "game/cooking/burger/data_burger.h"
#include "game/cooking/pizza/data_pizza.h"
#include "game/ads/startup/online_services.h"
#include "game/cooking/bubbletea/data_bubble_tea.h"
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

// Scene data of the loading screen.
constexpr float kLoadingDuration = 3;
constexpr float kTipInterval = 2.5f;
const std::vector<std::string> kTips = {
    "Tip: viewers love a colourful jelly!",
    "Tip: meet the viewer's order for a bigger reward.",
    "Tip: spin the lucky wheel every day.",
    "Tip: the eat-fast button finishes a meal at once.",
};
// Feet of the main character, near the bottom of the screen.
constexpr eng::Vector3 kCharacterPosition{0, -9, 0};

template <typename T>
T* KeptAlive(const char* name) {
  GameObject* go = GameObject::Create(name);
  go->AddComponent<DDOL>();
  return go->AddComponent<T>();
}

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

void BuildSceneLoader() {
  eng::Canvas* canvas = eng::UI::CreateCanvas("SceneLoader", 1000);
  canvas->gameObject()->AddComponent<DDOL>();
  const ui::Look look = ui::BuildLook(canvas->transform(), kSceneLoaderLook);

  auto* loader = canvas->gameObject()->AddComponent<SceneLoader>();
  loader->_fadeIn = look["FadeIn"]->gameObject();
  loader->_fadeOut = look["FadeOut"]->gameObject();
  loader->_loadingGo = look["LoadingPanel"]->gameObject();
  loader->_loadingCharacter = ui::AddCharacterSelector(look["LoadingCharacter"]);
  for (const char* hidden : {"FadeIn", "FadeOut", "LoadingPanel", "LoadingCharacter"})
    look[hidden]->gameObject()->SetActive(false);
}

// The loading screen, top to bottom.
const char* const kJellies[] = {"Jelly1", "Jelly2", "Jelly3", "Jelly4"};
const ui::RowSpec kJellyRow{.spacing = 20, .placeOnce = true};  // the jellies bounce in place
const ui::LookRow kLoadingLook[] = {
    {"", {.name = "Background", .sprite = "loading/background", .stretch = true}},
    {"", {.name = "Logo", .pos = {0, 720}, .size = {800, 240}, .sprite = "loading/logo"}},
    {"", {.name = "LoadingCharacter", .pos = {0, 40}, .size = {560, 1000}}},
    {"", {.name = "Jellies", .pos = {0, -560}, .size = {480, 100}}},
    {"Jellies", {.name = kJellies[0], .size = {90, 90}, .sprite = "loading/jelly_pink"}},
    {"Jellies", {.name = kJellies[1], .size = {90, 90}, .sprite = "loading/jelly_yellow"}},
    {"Jellies", {.name = kJellies[2], .size = {90, 90}, .sprite = "loading/jelly_green"}},
    {"Jellies", {.name = kJellies[3], .size = {90, 90}, .sprite = "loading/jelly_blue"}},
    {"", {.name = "LoadingBar", .pos = {0, -680}, .size = {820, 60}, .sprite = "loading/bar_bg"}},
    {"LoadingBar", {.name = "Fill", .sprite = "loading/bar_fill", .stretch = true, .inset = 8}},
    {"",
     {.name = "LoadingText", .pos = {0, -770}, .size = {820, 80}},
     ui::TextStyle{.text = "Loading 0%", .fontSize = 52, .bold = true}},
    {"", {.name = "Tips", .pos = {0, -860}, .size = {960, 80}}, ui::TextStyle{.fontSize = 36}},
};

}  // namespace

void EnsureGlobalServices(const GameContent& content) {
  if (eng::Engine::Current().FindObjectOfType<SceneLoader>(true)) return;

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
  if (GameObject* coin = content.coinTemplate.get())
    pools->poolAsset.poolDataList.push_back({PoolType::Coin, coin->transform()});

  Home::SetOrderCatalogues(*KeptAlive<InGameMission>("InGameMission"), content.assets);
  KeptAlive<Profile::ProfileManager>("ProfileManager");
  KeptAlive<DailyMission::DailyMissionManager>("DailyMissionManager");

  GameObject* online = GameObject::Create("OnlineServices");
  online->AddComponent<DDOL>();
  InstallOnlineServices(online);
}

void BuildLoadingScene(const GameContent& content) {
  EnsureGlobalServices(content);
  ui::AddSceneLocator();
  GameObject::Create("Main Camera")->AddComponent<eng::Camera>();

  eng::Canvas* canvas = eng::UI::CreateCanvas("LoadingCanvas");
  eng::Transform* root = canvas->transform();
  GameObject::Create("UIManager", root)->AddComponent<UIManager>();
  const ui::Look look = ui::BuildLook(root, kLoadingLook);

  look["Background"]->gameObject()->AddComponent<Scroller>()->_x = 0.05f;

  Games::CharacterLoadingSelector* character = ui::AddCharacterSelector(look["LoadingCharacter"]);
  auto* play = character->gameObject()->AddComponent<Framework::AutoInvokeWithDelay>();
  play->OnInvoke.AddListener(character, [character] { character->PlayAnimation(); });

  eng::RectTransform* jellies = look["Jellies"];
  ui::Row(jellies, kJellyRow);
  auto* bounce = jellies->gameObject()->AddComponent<Loading::LoadingJelly>();
  for (const char* jelly : kJellies) bounce->_jellyTransforms.emplace_back(look[jelly]);

  eng::Image* fill = look.Get<eng::Image>("Fill");
  fill->type = eng::ImageType::Filled;
  fill->fillMethod = eng::FillMethod::Horizontal;
  fill->fillAmount = 0;

  auto* tips = look["Tips"]->gameObject()->AddComponent<TextAnim>();
  tips->_contents = kTips;
  tips->_timeInterval = kTipInterval;

  GameObject* control = GameObject::Create("LoadingControl");
  auto* loading = control->AddComponent<LoadingControl>();
  loading->_loadingDuration = kLoadingDuration;
  loading->_targetScene = content.loadingTarget;
  loading->_loadingText = look.Get<eng::Text>("LoadingText");
  loading->_loadingFillImage = fill;
  control->AddComponent<LitmitFps>();
}

}  // namespace GameScenes
