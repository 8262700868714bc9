#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "game/core/data/game_data.h"
#include "game/core/loading/scene_names.h"
#include "game/scenes/build/ui_build.h"

namespace Games {
class CharacterLoadingSelector;
}
class MoneyManager;

// What the scene builders share. The UI helpers every builder uses (ui::Rect, ui::Button,
// ui::BuildLook, ui::Row, ui::Grid ...) are in game/scenes/build/ui_build.h; add new ones there,
// so that popups in the other game libraries find them too.
namespace GameScenes {

// Loaded once per run, before the first scene is built.
struct GameContent {
  std::vector<std::shared_ptr<GameAsset>> assets;
  eng::Ref<eng::GameObject> coinTemplate;
  SceneNames loadingTarget = SceneNames::Home;
};

void BuildLoadingScene(const GameContent& content);
void BuildPlaceholderScene(const GameContent& content, std::string_view sceneName);
void BuildJellyScene(const GameContent& content);
void BuildLivestreamScene(const GameContent& content);
void BuildBurgerScene(const GameContent& content);
void BuildPizzaScene(const GameContent& content);
// The kept-alive global services (locator, data, session, scene loader, audio, haptics, pools),
// unless an earlier scene made them: a scene started directly still has them.
void EnsureGlobalServices(const GameContent& content);

// Parts that several scenes build.
namespace ui {
// The per-scene locator, for the scene's own services.
void AddSceneLocator();
// A character picture per loading animation of the character category, made children of `rt`
// (hidden by Setup).
Games::CharacterLoadingSelector* AddCharacterSelector(eng::RectTransform* rt);
// The money panel in the top right corner of `canvas`: balance label, coin icon and the coin
// flight into it, with the scene's MoneyManager (returned).
MoneyManager* BuildMoneyPanel(eng::Transform* canvas);
// A hidden full-screen panel that says why a scene cannot play and leads home: the way out of a
// scene whose content could not be read.
eng::GameObject* BuildWayHomePanel(eng::Transform* canvas, std::string name, std::string why);
// The cooking scenes' Home button in the top-left corner, and the audio icon's place under it.
void AddCornerHomeButton(eng::Canvas* canvas);
}  // namespace ui

}  // namespace GameScenes
