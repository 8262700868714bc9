/*
 * Builds the small UI pieces scenes are put together from: placed and stretched rectangles,
 * centred text, labelled buttons and the character animations of the loading screen. The element
 * helpers create an object under a given parent and return a pointer for further setup. MakeButton
 * and BuildCharacterSelector are composed from the smaller helpers, so a change to Rect or
 * FullRect shows in both.
 */
#include "engine/anim/skeleton_graphic.h"
#include "game/core/loading/loading_screen.h"
#include "game/core/service_locator.h"
#include "game/scenes/scene_builders.h"

namespace GameScenes::ui {

// The one anchor serves as both anchors and the pivot, so size is the full size and position is
// measured from that point of the parent to the same point of the element. With anchor {1, 1} and
// position {-20, -20}, the top right corner sits 20 units in from the parent's.
eng::RectTransform* Rect(std::string name, eng::Transform* parent, eng::Vector2 position,
                         eng::Vector2 size, eng::Vector2 anchor) {
  eng::RectTransform* rt = eng::UI::CreateElement(std::move(name), parent);
  rt->set_anchorMin(anchor);
  rt->set_anchorMax(anchor);
  rt->set_pivot(anchor);
  rt->set_sizeDelta(size);
  rt->set_anchoredPosition(position);
  return rt;
}

eng::RectTransform* FullRect(std::string name, eng::Transform* parent) {
  eng::RectTransform* rt = eng::UI::CreateElement(std::move(name), parent);
  rt->StretchToParent();
  return rt;
}

eng::Text* AddText(eng::RectTransform* rt, std::string text, int fontSize, eng::Color color,
                   bool bold) {
  auto* t = rt->gameObject()->AddComponent<eng::Text>();
  t->text = std::move(text);
  t->fontSize = fontSize;
  t->color = color;
  t->bold = bold;
  t->alignment = eng::TextAnchor::MiddleCenter;
  t->raycastTarget = false;
  return t;
}

eng::Button* MakeButton(eng::Transform* parent, std::string name, std::string label,
                        eng::Vector2 position, eng::Vector2 size, std::function<void()> onClick) {
  eng::RectTransform* rt = Rect(name, parent, position, size);
  AddImage(rt, "scenes/button");
  auto* button = rt->gameObject()->AddComponent<eng::Button>();
  // AddText turns raycasts off, so a tap on the words reaches the button behind them.
  AddText(FullRect("Label", rt), std::move(label), 36, eng::Color::white(), true);
  button->onClick.AddListener(button, std::move(onClick));
  return button;
}

void AddSceneLocator() {
  eng::GameObject* go = eng::GameObject::Create(ServiceLocator::k_sceneServiceLocatorName);
  go->AddComponent<ServiceLocator>();
  go->AddComponent<ServiceLocatorScene>();
}

Games::CharacterLoadingSelector* BuildCharacterSelector(eng::Transform* parent,
                                                        eng::Vector2 position, eng::Vector2 size) {
  // Option ids of the character category and the skin of each one's loading animation.
  struct Look {
    int id;
    const char* name;
    const char* skin;
  };
  static constexpr Look kLooks[] = {{0, "Girl", "girl/default"}, {1, "Boy", "boy/default"}};

  eng::RectTransform* root = Rect("LoadingCharacter", parent, position, size);
  auto* selector = root->gameObject()->AddComponent<Games::CharacterLoadingSelector>();
  for (const Look& look : kLooks) {
    eng::RectTransform* rt = FullRect(look.name, root);
    auto* graphic = rt->gameObject()->AddComponent<eng::SkeletonGraphic>();
    graphic->skeletonDataName = "character";
    graphic->initialSkinName = look.skin;
    graphic->startingAnimation = "idle";
    graphic->raycastTarget = false;
    auto* animation = rt->gameObject()->AddComponent<Games::RandomAnimation>();
    animation->_skeletonGraphic = graphic;
    // Keeps the option id next to its animation, in the order of kLooks; nothing is chosen or
    // hidden here.
    selector->_randomAnimations.push_back({look.id, animation});
  }
  return selector;
}

}  // namespace GameScenes::ui
