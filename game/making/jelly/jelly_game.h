#pragma once
#include <string_view>

class JellyController;
class JellyCup;
class GameSession;
class InGameMission;
namespace Jelly {
class JellyAsset;
class StepBase;
class ScreenInGame;
class ScreenCompleted;
}  // namespace Jelly

// The jelly game as the making frame sees it (game/making/frame/making_game.h).
struct JellyGame {
  using Controller = ::JellyController;
  using Cup = ::JellyCup;
  using Asset = Jelly::JellyAsset;
  using StepBase = Jelly::StepBase;
  using ScreenInGame = Jelly::ScreenInGame;
  using ScreenCompleted = Jelly::ScreenCompleted;
  static constexpr std::string_view kName = "jelly";
  static constexpr std::string_view kCupField = "_jellyCup";
  // The mold, bottle and glitter holders go; the plate slides under the jelly.
  static void Clean(::JellyCup& cup);
  static void HandOver(GameSession& session, ::JellyCup& cup);
  static void Report(InGameMission& mission, int itemId, const char* orderName);
};
