#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/loading/scene_names.h"

namespace Games {

// The choices the game leaves to scene data, read from assets/config/layout.json; each has a
// command-line option of the same meaning that wins over the file.
enum class HomeScreenKind { Hub, Older };
enum class JobKind { Toppings, Quiz };

struct SceneLayout {
  SceneNames start = SceneNames::Home;  // where the loading screen goes: Home or BubbleTeaGame
  HomeScreenKind homeScreen = HomeScreenKind::Hub;
  JobKind job = JobKind::Toppings;

  static constexpr const char* kFileName = "layout.json";

  // The settings of the shipped file; a value that cannot be used is logged and its default kept.
  static SceneLayout LoadFile();
  static SceneLayout LoadJson(std::string_view text, std::string_view origin);

  // The allowed values of each key, in their file and command-line spelling.
  static constexpr std::array<std::string_view, 2> kStartValues{"Home", "BubbleTeaGame"};
  static constexpr std::array<std::string_view, 2> kHomeScreenValues{"hub", "older"};
  static constexpr std::array<std::string_view, 2> kJobValues{"toppings", "quiz"};

  // One value in its spelling; nullopt when it is not one of the allowed values.
  static std::optional<SceneNames> ParseStart(std::string_view value);
  static std::optional<HomeScreenKind> ParseHomeScreen(std::string_view value);
  static std::optional<JobKind> ParseJob(std::string_view value);

  // The layout of this run: set once at start (the file, then the command line), read by the
  // scene builders.
  static const SceneLayout& Current();
  static void SetCurrent(const SceneLayout& layout);
};

}  // namespace Games
