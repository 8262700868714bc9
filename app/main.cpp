#include <iostream>

#include "app/options.h"
#include "app/runner.h"
#include "app/scene_registrations.h"
#include "game/scenes/game_scenes.h"
#include "sdk/sim_config.h"

int main(int argc, char** argv) {
  app::CommandLine cl = app::ParseCommandLine(argc, argv, std::cout, std::cerr);
  if (cl.exitCode) return *cl.exitCode;
  // BubbleTeaGame is reached through the loading screen; any other start scene loads directly.
  GameScenes::StartPlan plan = GameScenes::PlanStart(cl.options.startScene);
  cl.options.startScene = plan.firstScene;
  app::SceneRegistrations::Add(
      [target = plan.loadingTarget](eng::Engine& engine, const app::AppOptions& o) {
        // A broken simulation file is logged by the loader; the simulated SDKs keep defaults.
        if (!o.sdkConfig.empty()) sdk::SimConfig::Load(o.sdkConfig);
        GameScenes::RegisterGameScenes(engine, target);
      });
  return app::Run(cl.options);
}
