#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "game/scenes/game_scenes.h"
#include "tests/game/scenes/game_run.h"
#include "uikit/wiring.h"

namespace {

// Each scene, started directly as a developer would, is built headless with every reference its
// builder must set: no component reports a missing wire while the scene starts.
struct SceneWiring : GameRun, ::testing::WithParamInterface<std::string> {};

TEST_P(SceneWiring, SceneBuildsWithEveryReferenceWired) {
  const std::string& scene = GetParam();
  engine->scenes().LoadScene(scene);
  Seconds(0.5);
  ASSERT_EQ(Active(), scene);
  // Nor does a look table or a restyling name a rectangle that is not there.
  for (const eng::CaptureSink::Entry& e : log.sink().entries())
    for (std::string_view fault :
         {GameScenes::kNotWired, std::string_view("look:"), std::string_view("ui::Style:")})
      EXPECT_EQ(e.text.find(fault), std::string::npos) << e.text;
}

std::vector<std::string> SceneNames() {
  std::vector<std::string> names;
  for (const GameScenes::SceneEntry& s : GameScenes::AllScenes()) names.emplace_back(s.name);
  return names;
}

INSTANTIATE_TEST_SUITE_P(AllScenes, SceneWiring, ::testing::ValuesIn(SceneNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
