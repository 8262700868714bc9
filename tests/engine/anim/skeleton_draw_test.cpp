/*
 * Checks how skeleton figures end up as draw commands, both in the world and in the UI. Each test
 * loads a small JSON description into the shared SkeletonLibrary, names it on a component, steps
 * the engine and finds the figure's command by the address of its body sprite. The label or
 * drawing on that sprite then shows which animation and skin were chosen, and the corners show
 * where the figure stands.
 */
#include <gtest/gtest.h>

#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/core/engine.h"
#include "engine/render/draw_list_module.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

using namespace eng;

namespace {
constexpr const char* kGirl = R"({"name": "tgirl", "animations": {"wave": {"duration": 1.0,
  "events": [{"name": "hello", "time": 0.25}]}}, "skins": ["default", "girl1"], "size": [200, 300],
  "color": "#e8b4c8"})";

struct SkeletonDrawTest : ::testing::Test {
  Engine engine;
  ScopedLogCapture log;
  void SetUp() override {
    // The library is a singleton that outlives a test, so data left by an earlier one is cleared
    // first.
    SkeletonLibrary::Instance().Clear();
    SkeletonLibrary::Instance().LoadJson("tgirl", kGirl, "test");
  }
  // Compares addresses, not contents. The result points into cmds and is valid while that vector
  // is unchanged; null means the sprite was not drawn.
  static const DrawCommand* Find(const std::vector<DrawCommand>& cmds, const Sprite* s) {
    for (auto& c : cmds)
      if (c.sprite == s) return &c;
    return nullptr;
  }
};
}  // namespace

TEST_F(SkeletonDrawTest, WorldFigureStandsOnItsTransformLabelledWithAnimationAndSkin) {
  GameObject::Create("camera")->AddComponent<Camera>();  // 100 px per unit, origin mid-screen
  auto* s = GameObject::Create("girl")->AddComponent<SkeletonAnimation>();
  s->skeletonDataName = "tgirl";
  s->state().SetAnimation(0, "wave", true);
  s->SetSkin("girl1");
  s->transform()->set_position({1, 0, 0});
  engine.Step(0.25);
  engine.Step(0.25);  // half a loop: the bob is back at zero
  std::vector<DrawCommand> cmds = DrawList::Get().Build();
  // One unit right is 100 px, so the figure is centred on x = 640 and its 200 px width spans 540
  // to 740. Its feet are at y = 960 and its 300 px height ends at 660.
  const DrawCommand* body = Find(cmds, &s->bodySprite());
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(s->bodySprite().label, "tgirl\nwave\ngirl1");
  EXPECT_NEAR(body->corners[0].x, 540 + 100 - 100, 0.5);  // left edge
  EXPECT_NEAR(body->corners[1].x, 540 + 100 + 100, 0.5);
  EXPECT_NEAR(body->corners[3].y, 960, 0.5);        // feet
  EXPECT_NEAR(body->corners[0].y, 960 - 300, 0.5);  // head
}

TEST_F(SkeletonDrawTest, UiFigureKeepsItsProportionsInsideTheRectAndAnimatesLikeTheWorldOne) {
  Canvas* canvas = UI::CreateCanvas("ui");
  RectTransform* rt = UI::CreateElement("girl", canvas->transform());
  rt->set_sizeDelta({400, 400});
  auto* g = rt->gameObject()->AddComponent<SkeletonGraphic>();
  g->skeletonDataName = "tgirl";
  g->startingAnimation = "wave";
  g->Initialize(true);
  std::vector<std::string> events;
  // Connected after Initialize and before the step, so the event at 0.25 s is heard as the step
  // passes it on the way to 0.3 s.
  g->state().Event.Connect([&](TrackEntry*, const SkeletonEvent& e) { events.push_back(e.name); });
  engine.Step(0.3);
  EXPECT_EQ(events, (std::vector<std::string>{"hello"}));

  std::vector<DrawCommand> cmds;
  UISystem::Get().CollectDraws(cmds);
  const DrawCommand* body = Find(cmds, &g->bodySprite());
  ASSERT_NE(body, nullptr);
  // The 200 x 300 figure is scaled by the smaller of 400 / 200 and 400 / 300, so it fills the
  // height of 400 and is 266.7 wide.
  EXPECT_NEAR(body->corners[1].x - body->corners[0].x, 400 * 200 / 300.0f, 0.5);
  EXPECT_NEAR(body->corners[3].y - body->corners[0].y, 400, 0.5);
  EXPECT_NEAR((body->corners[0].x + body->corners[1].x) / 2, 540, 0.5);
  EXPECT_EQ(g->bodySprite().label, "tgirl\nwave\ndefault");
}

TEST_F(SkeletonDrawTest, ArtRulesPickTheDrawingBySkinFolderAndAnimationPrefix) {
  SkeletonLibrary::Instance().SetRoot("/assets");
  const SkeletonData& d = SkeletonLibrary::Instance().LoadJson("tart", R"({"name": "tart",
    "animations": {"idle": {"duration": 1}, "eat": {"duration": 1}, "eat2": {"duration": 1}},
    "skins": ["girl/chef", "boy/default"], "size": [180, 340],
    "art": [{"skin": "girl", "animations": ["eat", "drink"], "art": "p/girl_eat.svg"},
            {"skin": "girl/chef", "art": "p/girl_chef.svg"},
            {"art": "p/anyone.svg"}],
    "points": {"mouth": [0, 270]}})",
                                                               "test");
  // Paths are joined to the root while loading: the expected ones below still start with /assets
  // after this reset.
  SkeletonLibrary::Instance().SetRoot("");
  struct Case {
    const char* animation;
    std::vector<std::string> skins;
    const char* art;
  };
  const Case cases[] = {
      {"eat2", {"girl/chef"}, "/assets/art/p/girl_eat.svg"},  // prefix and folder
      {"idle", {"girl/chef"}, "/assets/art/p/girl_chef.svg"},
      {"eat", {"boy/default"}, "/assets/art/p/anyone.svg"},
      {"idle", {"girls/x"}, "/assets/art/p/anyone.svg"},  // not the folder "girl"
  };
  // The first matching rule wins. eat2 with girl/chef fits all three and takes the first; idle
  // fails its animation list and takes the second; boy/default fits just the last, which has no
  // conditions.
  for (const Case& c : cases) EXPECT_EQ(d.ArtFor(c.animation, c.skins), c.art) << c.animation;
  // Data points are in pixels at 100 per unit, so 270 becomes 2.7. A name that is not in the data
  // gives back the second argument.
  EXPECT_EQ(d.Point("mouth", {}), (Vector2{0, 2.7f}));
  EXPECT_EQ(d.Point("hand", {1, 1}), (Vector2{1, 1}));

  // A figure with a drawing is not labelled and not tinted by the data colour.
  SkeletonLibrary::Instance().LoadJson("tart2", R"({"name": "tart2",
    "animations": {"idle": {"duration": 1}, "wave": {"duration": 1}}, "skins": ["default"],
    "color": "#ff0000", "art": [{"animations": ["wave"], "art": "wave.svg"}]})",
                                       "test");
  auto* s = GameObject::Create("fig")->AddComponent<SkeletonAnimation>();
  s->skeletonDataName = "tart2";
  s->state().SetAnimation(0, "idle", true);
  // The one art rule is for wave, so idle has no drawing and falls back to the labelled box.
  engine.Step(0.1);
  EXPECT_FALSE(s->bodySprite().label.empty());
  EXPECT_TRUE(s->bodySprite().art().empty());
  s->state().SetAnimation(0, "wave", true);
  // The drawing is chosen again when the animation changes: the same sprite loses its label and
  // turns white, although the data colour is red.
  engine.Step(0.1);
  EXPECT_TRUE(s->bodySprite().label.empty());
  EXPECT_TRUE(s->bodySprite().art().ends_with("wave.svg"));
  EXPECT_EQ(s->bodySprite().color, Color::white());
}
