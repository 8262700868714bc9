/*
 * Builds interface and setup pieces for scene builders: the object that carries the scene's
 * service locator, the character pictures behind a selector, and a panel that leads back home. The
 * selector and panel builders create their objects under the parent they are given and return a
 * handle for the caller to wire up. The locator builder takes no parent and returns nothing.
 */
#include "engine/anim/skeleton_graphic.h"
#include "game/core/config/game_config.h"
#include "game/core/loading/loading_screen.h"
#include "game/core/loading/scene_loader.h"
#include "game/core/service_locator.h"
#include "game/scenes/scene_builders.h"

namespace GameScenes::ui {

void AddSceneLocator() {
  eng::GameObject* go = eng::GameObject::Create(ServiceLocator::k_sceneServiceLocatorName);
  go->AddComponent<ServiceLocator>();
  go->AddComponent<ServiceLocatorScene>();
}

Games::CharacterLoadingSelector* AddCharacterSelector(eng::RectTransform* rt) {
  // Option ids of the character category and the skin of each one's loading animation.
  struct Look {
    int id;
    const char* name;
    const char* skin;
  };
  static constexpr Look kLooks[] = {{0, "Girl", "girl/default"}, {1, "Boy", "boy/default"}};

  auto* selector = rt->gameObject()->AddComponent<Games::CharacterLoadingSelector>();
  for (const Look& look : kLooks) {
    eng::RectTransform* picture = Full(rt, look.name);
    auto* graphic = picture->gameObject()->AddComponent<eng::SkeletonGraphic>();
    graphic->skeletonDataName = "character";
    graphic->initialSkinName = look.skin;
    graphic->startingAnimation = "idle";
    graphic->raycastTarget = false;
    auto* animation = picture->gameObject()->AddComponent<Games::RandomAnimation>();
    animation->_skeletonGraphic = graphic;
    // Each animation is stored beside its option id, so the selector can match by id and the order
    // of kLooks need not equal the ids.
    selector->_randomAnimations.push_back({look.id, animation});
  }
  return selector;
}

eng::GameObject* BuildWayHomePanel(eng::Transform* canvas, std::string name, std::string why) {
  eng::RectTransform* panel = Full(canvas, std::move(name));
  AddImage(panel, "", {0, 0, 0, 0.6f});
  Label(panel, {.name = "Why", .pos = {0, 200}, .size = {900, 200}},
        {.text = std::move(why), .fontSize = 52, .color = eng::Color::white()});
  Button(panel,
         {.name = "HomeButton",
          .pos = {0, -100},
          .size = {440, 150},
          .sprite = "live/home",
          .label = "Home",
          .fontSize = 56,
          .onClick = [] {
            // The loader is looked up on the tap, not while the panel is built.
            ServiceLocator::Global()->Get<SceneLoader>()->FadeIn(Games::GameConfig::HomeScene);
          }});
  // The panel is handed over hidden, so a caller that wants it on screen must activate it.
  panel->gameObject()->SetActive(false);
  return panel->gameObject();
}

}  // namespace GameScenes::ui
