#include <gtest/gtest.h>

#include "tests/game/cooking/cooking_run.h"

#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "game/cooking/bubbletea/drag_and_rotate.h"

using namespace BubbleTeaGame;

namespace {

constexpr int kCupLayer = 8;
constexpr eng::Vector2 kCupOnScreen{540, 960};  // top-left pixels: the camera's centre

// A cup body on the "Cup" layer under a holder, with the gesture switched on; presses come
// through the input as the window sends them.
struct ShakeRig {
  CookingRun run;
  eng::Transform* holder = nullptr;
  DragAndRotate* gesture = nullptr;
  std::vector<int> totals;
  eng::ScopedConnection listening;

  ShakeRig() {
    run.engine.SetLayerName(kCupLayer, "Cup");
    run.Open([&](eng::Transform*) {
      eng::GameObject::Create("Main Camera")->AddComponent<eng::Camera>();
      holder = eng::GameObject::Create("Drink")->transform();
      eng::GameObject* cup = eng::GameObject::Create("Cup", holder);
      cup->set_layer(kCupLayer);
      cup->AddComponent<eng::BoxCollider2D>()->set_size({3, 3});
      gesture = cup->AddComponent<DragAndRotate>();
    });
    gesture->SetActiveRotate(true);
    listening =
        DragAndRotate::OnRotationCountChanged.Connect([this](int t) { totals.push_back(t); });
  }
  eng::Input& input() { return eng::Input::Get(); }
  void Frame() { run.engine.Step(1.0 / 60); }
  void Press(eng::Vector2 at = kCupOnScreen) {
    input().QueuePointerDown(at);
    Frame();
  }
  // Moves to dx pixels from the press point and holds there a few frames.
  void To(float dx) {
    input().QueuePointerMove({kCupOnScreen.x + dx, kCupOnScreen.y});
    for (int i = 0; i < 4; ++i) Frame();
  }
  void Release() {
    input().QueuePointerUp(input().mousePosition());
    Frame();
  }
  float Tilt() const { return holder->localEulerAngles().z; }
};

// The counting rule, move by move within one press: (drag positions) -> totals raised.
TEST(ShakeTest, CountingTable) {
  struct Case {
    const char* why;
    std::vector<float> moves;
    std::vector<int> totals;
  };
  const Case cases[] = {
      {"right, left, right, left, right, left", {40, -40, 40, -40, 40, -40}, {1, 2, 3, 4, 5, 6}},
      {"a seventh swing counts no more", {40, -40, 40, -40, 40, -40, 40}, {1, 2, 3, 4, 5, 6}},
      {"three swings right, back to the centre between", {40, 0, 40, 0, 40, 0, 40}, {1, 2, 3}},
      {"exactly 30 pixels is a limit, 29 is not", {29, 0, 30}, {1}},
      {"staying clamped at the limit counts once", {40, 35, 31, 60}, {1}},
      {"the other side clears a side at once", {40, -40, 40}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ShakeRig rig;
    rig.Press();
    for (float dx : c.moves) rig.To(dx);
    EXPECT_EQ(rig.totals, c.totals);
    EXPECT_EQ(rig.gesture->TotalCount(), static_cast<int>(c.totals.size()));
  }
}

TEST(ShakeTest, SwingsAcrossSeveralPressesAddUp) {
  ShakeRig rig;
  for (float dx : {60.0f, -60.0f, 60.0f}) {
    rig.Press();
    rig.To(dx);
    rig.Release();
  }
  EXPECT_EQ(rig.totals, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(rig.gesture->RightCount(), 2);
  EXPECT_EQ(rig.gesture->LeftCount(), 1);
}

TEST(ShakeTest, TheHolderTiltsWithTheDragAndStandsUpOnRelease) {
  ShakeRig rig;
  rig.Press();
  rig.To(15);
  for (int i = 0; i < 10; ++i) rig.Frame();
  // Each frame restarts a short turn towards the drag, so the tilt closes in on it.
  EXPECT_NEAR(rig.Tilt(), -15, 0.2f);  // dragging right turns clockwise
  rig.To(100);
  for (int i = 0; i < 10; ++i) rig.Frame();
  EXPECT_NEAR(rig.Tilt(), -30, 0.2f);  // no further than the limit
  rig.Release();
  for (int i = 0; i < 20; ++i) rig.Frame();
  EXPECT_NEAR(rig.Tilt(), 0, 0.01f);
}

TEST(ShakeTest, PressesOffTheCupOrWhileSwitchedOffDoNothing) {
  {
    ShakeRig rig;
    rig.Press({100, 200});  // off the cup
    rig.To(40);
    EXPECT_TRUE(rig.totals.empty());
    EXPECT_FALSE(rig.gesture->IsRotating());
  }
  {
    ShakeRig rig;
    rig.gesture->SetActiveRotate(false);
    rig.Press();
    rig.To(40);
    EXPECT_TRUE(rig.totals.empty());
    EXPECT_FLOAT_EQ(rig.Tilt(), 0);
  }
}

}  // namespace
