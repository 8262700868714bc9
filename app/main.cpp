#include <csignal>
#include <iostream>
#include <memory>
#include <string_view>

#include "app/options.h"
#include "app/runner.h"
#include "app/scene_registrations.h"
#include "engine/core/log.h"
#include "game/core/config/scene_layout.h"
#include "game/scenes/game_scenes.h"
#include "sdk/network.h"
#include "sdk/sim_config.h"

namespace {

// A scene the game has, by name or by path (with or without its extension).
bool IsGameScene(std::string_view scene) {
  if (scene == app::kPlaceholderScene) return true;
  for (const GameScenes::SceneEntry& e : GameScenes::AllScenes()) {
    std::string_view path = e.path;
    if (scene == e.name || scene == path ||
        (scene.starts_with(path) && scene.substr(path.size()) == ".unity"))
      return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // A write past the file-size limit fails (and its save says so) instead of ending the game.
  std::signal(SIGXFSZ, SIG_IGN);
  app::CommandLine cl = app::ParseCommandLine(argc, argv, std::cout, std::cerr);
  if (cl.exitCode) return *cl.exitCode;
  // An unknown first scene is refused before the data folder is touched.
  if (!cl.options.startScene.empty() && !IsGameScene(cl.options.startScene)) {
    std::cerr << "unknown start scene '" << cl.options.startScene << "'\n";
    return 2;
  }
  // A simulation file that cannot be used stops the run before anything is read or written,
  // as a bad script does.
  if (!cl.options.sdkConfig.empty()) {
    std::string error;
    if (!sdk::SimConfig::Load(cl.options.sdkConfig, &error)) {
      std::cerr << error << '\n';
      return 2;
    }
  }
  // The scene-data choices: the file, then the command line (already checked by the parser).
  // The run's log is not open yet: what reading the file says is told once it is.
  auto layoutLog = std::make_shared<eng::CaptureSink>();
  eng::Log::AddSink(layoutLog);
  Games::SceneLayout layout = Games::SceneLayout::LoadFile();
  eng::Log::RemoveSink(layoutLog);
  if (!cl.options.homeScreen.empty())
    layout.homeScreen = *Games::SceneLayout::ParseHomeScreen(cl.options.homeScreen);
  if (!cl.options.job.empty()) layout.job = *Games::SceneLayout::ParseJob(cl.options.job);
  Games::SceneLayout::SetCurrent(layout);
  // The layout may start the run at BubbleTeaGame; PlanStart says which scenes go through loading.
  std::string requested = cl.options.startScene;
  if (requested.empty() && layout.start == SceneNames::BubbleTeaGame)
    requested = SceneNamesName(SceneNames::BubbleTeaGame);
  GameScenes::StartPlan plan = GameScenes::PlanStart(requested);
  cl.options.startScene = plan.firstScene;
  app::SceneRegistrations::Add(
      [target = plan.loadingTarget, layoutLog](eng::Engine& engine, const app::AppOptions&) {
        for (const eng::CaptureSink::Entry& line : layoutLog->entries())
          eng::Log::Write(line.level, line.text);
        sdk::SimNetwork::Start();
        GameScenes::RegisterGameScenes(engine, target);
      });
  return app::Run(cl.options);
}
