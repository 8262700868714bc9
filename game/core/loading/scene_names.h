#pragma once
#include <string_view>

// Scenes the loading screen can go on to; a scene is loaded by its value's name.
enum class SceneNames { Loading, Home, BubbleTeaGame, BurgerGame, Pizza, Livestream, JobGame };

constexpr std::string_view SceneNamesName(SceneNames scene) {
  switch (scene) {
    case SceneNames::Loading:
      return "Loading";
    case SceneNames::Home:
      return "Home";
    case SceneNames::BubbleTeaGame:
      return "BubbleTeaGame";
    case SceneNames::BurgerGame:
      return "BurgerGame";
    case SceneNames::Pizza:
      return "Pizza";
    case SceneNames::Livestream:
      return "Livestream";
    case SceneNames::JobGame:
      return "JobGame";
  }
  return "";
}
