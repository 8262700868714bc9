#pragma once
#include <string_view>

class DalgonaController;
class DalgonaCup;
class DalgonaAsset;
class GameSession;
class InGameMission;
namespace Dalgona {
class StepBase;
class ScreenInGame;
class ScreenCompleted;
}  // namespace Dalgona

// The dalgona game as the making frame sees it (game/making/frame/making_game.h).
struct DalgonaGame {
  using Controller = ::DalgonaController;
  using Cup = ::DalgonaCup;
  using Asset = ::DalgonaAsset;
  using StepBase = Dalgona::StepBase;
  using ScreenInGame = Dalgona::ScreenInGame;
  using ScreenCompleted = Dalgona::ScreenCompleted;
  static constexpr std::string_view kName = "dalgona";
  static constexpr std::string_view kCupField = "_dalgonaCup";
  // The plate slides under the candy; nothing is destroyed.
  static void Clean(::DalgonaCup& cup);
  static void HandOver(GameSession& session, ::DalgonaCup& cup);
  static void Report(InGameMission& mission, int itemId, const char* orderName);
};
