#include "engine/render/camera.h"
#include "game/cooking/burger/data_burger.h"
#include "game/cooking/pizza/data_pizza.h"
#include "game/ads/startup/online_services.h"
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
#include "game/home/mission/daily_mission_manager.h"
#include "game/home/order/in_game_mission.h"
#include "game/home/profile/profile_manager.h"
#include "game/scenes/scene_builders.h"

namespace GameScenes {

namespace {

using eng::GameObject;
using eng::Vector2;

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

GameObject* Overlay(const char* name, eng::Transform* parent, const char* sprite, float alpha) {
  eng::RectTransform* rt = ui::FullRect(name, parent);
  ui::AddImage(rt, sprite, {1, 1, 1, alpha});
  rt->gameObject()->SetActive(false);
  return rt->gameObject();
}

void BuildSceneLoader() {
  eng::Canvas* canvas = eng::UI::CreateCanvas("SceneLoader", 1000);
  canvas->gameObject()->AddComponent<DDOL>();
  eng::Transform* t = canvas->transform();
  auto* loader = canvas->gameObject()->AddComponent<SceneLoader>();
  loader->_fadeIn = Overlay("FadeIn", t, "loading/fade", 1);
  loader->_fadeOut = Overlay("FadeOut", t, "loading/fade", 0.85f);
  GameObject* panel = Overlay("LoadingPanel", t, "loading/background", 1);
  ui::AddText(ui::Rect("Text", panel->transform(), {0, -620}, {800, 100}), "Loading...", 56,
              ui::kInk, true);
  loader->_loadingGo = panel;
  Games::CharacterLoadingSelector* character = ui::BuildCharacterSelector(t, {0, 60}, {560, 1000});
  character->gameObject()->SetActive(false);
  loader->_loadingCharacter = character;
}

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
  AddRecord<BurgerGame::DataBurger>(dm, "DataBurger");
  AddRecord<Pizza::DataPizza>(dm, "DataPizza");

  auto* session = KeptAlive<GameSession>("GameSession");
  GameObject* container = GameObject::Create("CharacterContainer", session->transform());
  container->transform()->set_position(kCharacterPosition);
  session->_characterContainer = container;

  BuildSceneLoader();
  KeptAlive<Framework::AudioManager>("AudioManager");
  KeptAlive<Framework::VibrationManager>("VibrationManager");
  auto* pools = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
  if (GameObject* coin = content.coinTemplate.get())
    pools->poolAsset.poolDataList.push_back({PoolType::Coin, coin->transform()});

  KeptAlive<InGameMission>("InGameMission");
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

  eng::Image* background = ui::AddImage(ui::FullRect("Background", root), "loading/background");
  background->gameObject()->AddComponent<Scroller>()->_x = 0.05f;
  ui::AddImage(ui::Rect("Logo", root, {0, 720}, {800, 240}), "loading/logo");

  Games::CharacterLoadingSelector* character =
      ui::BuildCharacterSelector(root, {0, 40}, {560, 1000});
  auto* play = character->gameObject()->AddComponent<Framework::AutoInvokeWithDelay>();
  play->OnInvoke.AddListener(character, [character] { character->PlayAnimation(); });

  eng::RectTransform* jellies = ui::Rect("Jellies", root, {0, -560}, {480, 100});
  auto* bounce = jellies->gameObject()->AddComponent<Loading::LoadingJelly>();
  const char* kJellies[] = {"loading/jelly_pink", "loading/jelly_yellow", "loading/jelly_green",
                            "loading/jelly_blue"};
  for (int i = 0; i < 4; ++i) {
    eng::RectTransform* jelly = ui::Rect("Jelly" + std::to_string(i + 1), jellies,
                                         {-165.0f + 110.0f * static_cast<float>(i), 0}, {90, 90});
    ui::AddImage(jelly, kJellies[i]);
    bounce->_jellyTransforms.emplace_back(jelly);
  }

  eng::RectTransform* bar = ui::Rect("LoadingBar", root, {0, -680}, {820, 60});
  ui::AddImage(bar, "loading/bar_bg");
  eng::RectTransform* fillRect = ui::FullRect("Fill", bar);
  fillRect->set_offsetMin({8, 8});
  fillRect->set_offsetMax({-8, -8});
  eng::Image* fill = ui::AddImage(fillRect, "loading/bar_fill");
  fill->type = eng::ImageType::Filled;
  fill->fillMethod = eng::FillMethod::Horizontal;
  fill->fillAmount = 0;
  eng::Text* text = ui::AddText(ui::Rect("LoadingText", root, {0, -770}, {820, 80}), "Loading 0%",
                                52, ui::kInk, true);

  eng::RectTransform* tipRect = ui::Rect("Tips", root, {0, -860}, {960, 80});
  ui::AddText(tipRect, "", 36);
  auto* tips = tipRect->gameObject()->AddComponent<TextAnim>();
  tips->_contents = kTips;
  tips->_timeInterval = kTipInterval;

  GameObject* control = GameObject::Create("LoadingControl");
  auto* loading = control->AddComponent<LoadingControl>();
  loading->_loadingDuration = kLoadingDuration;
  loading->_targetScene = content.loadingTarget;
  loading->_loadingText = text;
  loading->_loadingFillImage = fill;
  control->AddComponent<LitmitFps>();
}

}  // namespace GameScenes
