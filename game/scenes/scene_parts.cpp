#include "engine/anim/skeleton_graphic.h"
#include "game/core/loading/loading_screen.h"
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
    selector->_randomAnimations.push_back({look.id, animation});
  }
  return selector;
}

}  // namespace GameScenes::ui
