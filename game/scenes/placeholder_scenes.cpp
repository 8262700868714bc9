#include <string>

#include "engine/render/camera.h"
#include "game/ads/audio_ads/audio_ad_manager.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/config/game_config.h"
#include "game/core/loading/scene_loader.h"
#include "game/core/money/money_manager.h"
#include "game/core/service_locator.h"
#include "game/core/session/game_session.h"
#include "game/core/ui/ui_manager.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/scene_builders.h"

namespace GameScenes {

namespace {

using eng::GameObject;
using eng::Vector2;

constexpr std::string_view kHome = "Home";

// A background tint per scene, so that a change of scene shows.
eng::Color Tint(size_t index) {
  static const eng::Color kTints[] = {
      {1.0f, 0.87f, 0.9f, 1}, {0.87f, 0.93f, 1.0f, 1}, {0.9f, 1.0f, 0.88f, 1},
      {1.0f, 0.95f, 0.8f, 1}, {0.93f, 0.88f, 1.0f, 1}, {0.85f, 1.0f, 0.97f, 1},
  };
  return kTints[index % std::size(kTints)];
}

void GoTo(const char* path) {
  Framework::AudioHelper::PlaySound(ESound::click);
  ServiceLocator::Global()->Get<SceneLoader>()->FadeIn(path);
}

}  // namespace

// The money panel of the scene: balance label, coin icon and the coin flight into it.
void BuildMoneyPanel(eng::Transform* canvas) {
  eng::RectTransform* panel = ui::Rect("MoneyPanel", canvas, {-40, -40}, {360, 110}, {1, 1});
  auto* group = panel->gameObject()->AddComponent<eng::CanvasGroup>();
  ui::AddImage(panel, "money/panel");
  eng::RectTransform* icon = ui::Rect("CoinIcon", panel, {-125, 0}, {80, 80});
  ui::AddImage(icon, "money/coin");
  eng::Text* label = ui::AddText(ui::Rect("MoneyText", panel, {40, 0}, {230, 90}), "0", 48,
                                 eng::Color::white(), true);
  label->alignment = eng::TextAnchor::MiddleRight;

  eng::RectTransform* coins = ui::FullRect("Coins", panel);
  auto* flight = panel->gameObject()->AddComponent<JobGame::CollectingCoin>();
  flight->_coinParent = coins;
  flight->_spawnLocation = ui::Rect("CoinSpawn", coins, {-360, -820}, {10, 10});
  flight->_endPosition = ui::Rect("CoinTarget", coins, {-125, 0}, {10, 10});
  flight->_coinLabel = icon;
  flight->_duration = 0.6f;
  flight->_minX = flight->_minY = -150;
  flight->_maxX = flight->_maxY = 150;

  auto* money = panel->gameObject()->AddComponent<MoneyManager>();
  money->_canvasGroup = group;
  money->_moneyText = label;
  money->_collectingCoin = flight;
}

void PlaceholderScene::Start() {
  GameSession* session = nullptr;
  if (ServiceLocator::Global()->TryGet(session)) session->SetActiveCharacter(_showCharacter);
  if (MoneyManager* money = MoneyManager::Instance()) money->RefreshMoney();
}

void BuildPlaceholderScene(const GameContent& content, std::string_view sceneName) {
  EnsureGlobalServices(content);
  ui::AddSceneLocator();
  auto scenes = AllScenes();
  size_t index = 0;
  while (index < scenes.size() && scenes[index].name != sceneName) ++index;
  // The tint is the camera's: the world (the home's character) shows through the canvas.
  GameObject::Create("Main Camera")->AddComponent<eng::Camera>()->backgroundColor = Tint(index);

  eng::Canvas* canvas = eng::UI::CreateCanvas(std::string(sceneName) + "Canvas");
  eng::Transform* root = canvas->transform();
  GameObject::Create("UIManager", root)->AddComponent<UIManager>();
  ui::AddText(ui::Rect("Title", root, {0, 620}, {1000, 200}), std::string(sceneName), 120, ui::kInk,
              true);
  BuildMoneyPanel(root);
  AudioAnchor::Place(canvas);

  if (sceneName == kHome) {
    // Every other scene of the game, three to a row.
    int slot = 0;
    for (const SceneEntry& scene : scenes) {
      if (scene.name == kHome || scene.name == SceneNamesName(SceneNames::Loading)) continue;
      Vector2 at{-330.0f + 330.0f * static_cast<float>(slot % 3),
                 300.0f - 170.0f * static_cast<float>(slot / 3)};
      ui::MakeButton(root, std::string(scene.name) + "Button", scene.name, at, {320, 130},
                     [path = scene.path] { GoTo(path); });
      ++slot;
    }
  } else {
    ui::MakeButton(root, "HomeButton", "Home", {0, -300}, {420, 140},
                   [] { GoTo(Games::GameConfig::HomeScene); });
  }

  GameObject::Create("Placeholder")->AddComponent<PlaceholderScene>()->_showCharacter =
      sceneName == kHome;
}

}  // namespace GameScenes
