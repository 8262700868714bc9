#include <iostream>

#include "app/options.h"
#include "app/runner.h"
#include "app/scene_registrations.h"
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
  // BubbleTeaGame is reached through the loading screen; any other start scene loads directly.
  GameScenes::StartPlan plan = GameScenes::PlanStart(cl.options.startScene);
  cl.options.startScene = plan.firstScene;
  app::SceneRegistrations::Add(
      [target = plan.loadingTarget](eng::Engine& engine, const app::AppOptions&) {
        sdk::SimNetwork::Start();
        GameScenes::RegisterGameScenes(engine, target);
      });
  return app::Run(cl.options);
}
