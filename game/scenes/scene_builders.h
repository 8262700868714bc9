#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "game/core/data/game_data.h"
#include "game/core/loading/scene_names.h"
#include "game/scenes/build/ui_build.h"

namespace Games {
class CharacterLoadingSelector;
}

namespace GameScenes {

// What the scene builders share: loaded once per run, before the first scene is built.
struct GameContent {
  std::vector<std::shared_ptr<GameAsset>> assets;
  eng::Ref<eng::GameObject> coinTemplate;
  SceneNames loadingTarget = SceneNames::Home;
};

void BuildLoadingScene(const GameContent& content);
void BuildPlaceholderScene(const GameContent& content, std::string_view sceneName);
// The money panel of a scene: balance, coin icon, the coin flight and the MoneyManager.
void BuildMoneyPanel(eng::Transform* canvas);
void BuildBurgerScene(const GameContent& content);
void BuildPizzaScene(const GameContent& content);
// The kept-alive global services (locator, data, session, scene loader, audio, haptics, pools),
// unless an earlier scene made them: a scene started directly still has them.
void EnsureGlobalServices(const GameContent& content);

// Stands in for a scene not built yet: shows the character in the home only and shows the balance.
class PlaceholderScene : public eng::Component {
  ENG_COMPONENT(PlaceholderScene, "GameScenes.PlaceholderScene")
 public:
  bool _showCharacter = false;
  void Start() override;
};

// UI building blocks. Positions are anchored positions around `anchor` (also the pivot).
namespace ui {
eng::RectTransform* Rect(std::string name, eng::Transform* parent, eng::Vector2 position,
                         eng::Vector2 size, eng::Vector2 anchor = {0.5f, 0.5f});
eng::RectTransform* FullRect(std::string name, eng::Transform* parent);
eng::Text* AddText(eng::RectTransform* rt, std::string text, int fontSize, eng::Color color = kInk,
                   bool bold = false);
eng::Button* MakeButton(eng::Transform* parent, std::string name, std::string label,
                        eng::Vector2 position, eng::Vector2 size, std::function<void()> onClick);
// The per-scene locator, for the scene's own services.
void AddSceneLocator();
// A character picture per loading animation of the character category (hidden by Setup).
Games::CharacterLoadingSelector* BuildCharacterSelector(eng::Transform* parent,
                                                        eng::Vector2 position, eng::Vector2 size);
}  // namespace ui

}  // namespace GameScenes
