#include <iostream>
#include <memory>

#include "app/options.h"
#include "app/runner.h"
#include "app/scene_registrations.h"
#include "engine/core/log.h"
#include "game/core/config/scene_layout.h"
#include "game/scenes/game_scenes.h"
#include "sdk/network.h"
#include "sdk/sim_config.h"

int main(int argc, char** argv) {
  app::CommandLine cl = app::ParseCommandLine(argc, argv, std::cout, std::cerr);
  if (cl.exitCode) return *cl.exitCode;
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
