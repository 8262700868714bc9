#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/scenes/game_scenes.h"
#include "tests/game/scenes/game_run.h"

namespace {

// A run started at each registered scene, as `--start-scene NAME` starts it (PlanStart, then the
// first scene it names), reaches that scene with the services it needs, and leaves the player a
// way on or home: a button seen on the screen that takes taps.
struct StartScene : GameRun, ::testing::WithParamInterface<std::string> {};

bool OffersAWay(eng::Engine& engine, std::string* seen) {
  for (eng::Button* b : engine.FindObjectsOfType<eng::Button>()) {
    auto* rt = b->GetComponent<eng::RectTransform>();
    if (!rt || !b->IsInteractable()) continue;
    const eng::GroupState group = eng::GroupStateOf(b->gameObject());
    const eng::Rect r = rt->screenRect();
    if (group.alpha <= 0 || !group.blocksRaycasts || r.width < 1 || r.height < 1) continue;
    const eng::Vector2 c = r.center();
    if (c.x < 0 || c.y < 0 || c.x > eng::kReferenceWidth || c.y > eng::kReferenceHeight) continue;
    *seen = b->gameObject()->name();
    return true;
  }
  return false;
}

TEST_P(StartScene, ReachesTheSceneWithAWayOnOrHome) {
  const std::string& scene = GetParam();
  const GameScenes::StartPlan plan = GameScenes::PlanStart(scene);
  Close();
  Open(plan.loadingTarget);
  engine->scenes().LoadScene(plan.firstScene);
  Seconds(10);
  ASSERT_EQ(Active(), scene);
  for (const eng::CaptureSink::Entry& e : log.sink().entries())
    EXPECT_EQ(e.text.find("Could not resolve"), std::string::npos) << e.text;
  std::string way;
  EXPECT_TRUE(OffersAWay(*engine, &way)) << scene << " shows no button to go on or home";
}

std::vector<std::string> RegisteredScenes() {
  std::vector<std::string> names;
  for (const GameScenes::SceneEntry& s : GameScenes::AllScenes())
    if (std::string(s.name) != "Loading") names.emplace_back(s.name);
  return names;
}

INSTANTIATE_TEST_SUITE_P(AllScenes, StartScene, ::testing::ValuesIn(RegisteredScenes()),
                         [](const auto& info) { return info.param; });

}  // namespace
