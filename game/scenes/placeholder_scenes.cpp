/*
 * Builds a minimal scene from just a name: a tinted camera, a canvas titled with that name, the
 * money panel and a Home button. The builder lays these out, then adds a component whose Start
 * passes its character flag to the session and refreshes the balance. Home leaves through the
 * global scene loader's fade.
 */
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
#include "game/scenes/placeholder_scene.h"
#include "game/scenes/scene_builders.h"

namespace GameScenes {

namespace {

using eng::GameObject;

// A background tint per scene, so that a change of scene shows.
eng::Color Tint(size_t index) {
  static const eng::Color kTints[] = {
      {1.0f, 0.87f, 0.9f, 1}, {0.87f, 0.93f, 1.0f, 1}, {0.9f, 1.0f, 0.88f, 1},
      {1.0f, 0.95f, 0.8f, 1}, {0.93f, 0.88f, 1.0f, 1}, {0.85f, 1.0f, 0.97f, 1},
  };
  // The modulo wraps past the six tints: index 7 gives 7 % 6 = 1, the second colour.
  return kTints[index % std::size(kTints)];
}

void GoTo(const char* path) {
  Framework::AudioHelper::PlaySound(ESound::click);
  ServiceLocator::Global()->Get<SceneLoader>()->FadeIn(path);
}

// The way back from every other scene.
const ui::ButtonSpec kHomeButton{
    .name = "HomeButton", .pos = {0, -300}, .size = {420, 140}, .label = "Home", .fontSize = 36};

}  // namespace

void PlaceholderScene::Start() {
  GameSession* session = nullptr;
  // Session and money manager are each optional here; a missing one just skips its step.
  if (ServiceLocator::Global()->TryGet(session)) session->SetActiveCharacter(_showCharacter);
  if (MoneyManager* money = MoneyManager::Instance()) money->RefreshMoney();
}

void BuildPlaceholderScene(const GameContent& content, std::string_view sceneName) {
  EnsureGlobalServices(content);
  ui::AddSceneLocator();
  auto scenes = AllScenes();
  // A name not in the table leaves index at scenes.size(), which Tint still accepts because it
  // wraps.
  size_t index = 0;
  while (index < scenes.size() && scenes[index].name != sceneName) ++index;
  // The tint is the camera's: the world (the home's character) shows through the canvas.
  GameObject::Create("Main Camera")->AddComponent<eng::Camera>()->backgroundColor = Tint(index);

  eng::Canvas* canvas = eng::UI::CreateCanvas(std::string(sceneName) + "Canvas");
  eng::Transform* root = canvas->transform();
  GameObject::Create("UIManager", root)->AddComponent<UIManager>();
  ui::Label(root, {.name = "Title", .pos = {0, 620}, .size = {1000, 200}},
            {.text = std::string(sceneName), .fontSize = 120, .bold = true});
  ui::BuildMoneyPanel(root);
  AudioAnchor::Place(canvas);

  // The shared spec is const, so the click handler goes on a copy.
  ui::ButtonSpec home = kHomeButton;
  home.onClick = [] { GoTo(Games::GameConfig::HomeScene); };
  ui::Button(root, home);

  // _showCharacter keeps its default, so Start passes false to the session.
  GameObject::Create("Placeholder")->AddComponent<PlaceholderScene>();
}

}  // namespace GameScenes
