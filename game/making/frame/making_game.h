#pragma once
#include <string_view>

// The making frame: one controller, step base, in-game and completed screen, item strip,
// progress dots and bar, order card, pop animation and idle hint, shared by the jelly and the
// dalgona games. Each game names its own classes (the UI manager keys on full type names) and
// describes itself to the frame with a small struct:
//
//   struct JellyGame {
//     using Controller = ::JellyController;     // the scene singleton, a ControllerT<JellyGame>
//     using Cup = ::JellyCup;                   // the food being built
//     using Asset = Jelly::JellyAsset;          // the catalogue list, one per step position
//     using StepBase = Jelly::StepBase;         // a StepBaseT<JellyGame>
//     using ScreenInGame = Jelly::ScreenInGame;
//     using ScreenCompleted = Jelly::ScreenCompleted;
//     static constexpr std::string_view kName = "jelly";          // log lines
//     static void Clean(Cup&);                   // strips the making props at completion
//     static void HandOver(GameSession&, Cup&);  // the session's food slot
//     static void Report(InGameMission&, int itemId, const char* orderName);
//   };
//
// The record, the strip's cell pool and the music are given by the game's strip and screen
// classes (ItemPanel::Record, ItemPanel::CellPool, ScreenInGame::Music).
namespace Making {

enum class Status { Off = 0, On = 1, Progress = 2 };

// The making games' shared first-play flag: true while the preference "IsTutorial" is 0 or
// absent. The jelly glitter and the dalgona stir set it.
inline constexpr const char* kIsTutorialKey = "IsTutorial";
bool IsTutorial();
void SetIsTutorial(bool value);

// The ad gates of the step machine.
inline constexpr const char* kNextPlacement = "nex_step";
inline constexpr const char* kCompletedPlacement = "completed_jelly";
inline constexpr const char* kStartLivePlacement = "start_live";

}  // namespace Making
