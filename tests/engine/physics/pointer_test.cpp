/*
 * Checks how queued pointer input becomes mouse callbacks on colliders. Each test places boxes
 * carrying a Clicker, queues presses, moves and releases at world positions, and steps the engine
 * so the queue is handled. The Clicker logs then show which object was called and in what order.
 * The camera made in SetUp has to exist first, because positions are converted through it.
 */
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "physics_fixture.h"

using namespace physics_test;
using Calls = std::vector<std::string>;

namespace {

class Clicker : public Component, public IMouseHandler2D {
  ENG_COMPONENT(Clicker, "Tests.Clicker")
 public:
  Calls log;
  void OnMouseDown() override { log.push_back("Down"); }
  void OnMouseDrag() override { log.push_back("Drag"); }
  void OnMouseUp() override { log.push_back("Up"); }
  void OnMouseUpAsButton() override { log.push_back("Click"); }
};

struct PointerTest : PhysicsTest {
  Camera* camera = nullptr;
  void SetUp() override { camera = Object("Camera", {0, 0})->AddComponent<Camera>(); }
  Clicker* Button(const std::string& name, Vector2 at) {
    return StaticBox(name, at, {1, 1})->AddComponent<Clicker>();
  }
  // Input takes top-left pixels.
  Vector2 Screen(Vector2 world) {
    // The camera measures y from the bottom, so it is flipped: on a screen 600 high, y 100 becomes
    // 500.
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, Input::Get().screenHeight - s.y};
  }
  void Down(Vector2 w) { Input::Get().QueuePointerDown(Screen(w)); }
  void Move(Vector2 w) { Input::Get().QueuePointerMove(Screen(w)); }
  void Up(Vector2 w) { Input::Get().QueuePointerUp(Screen(w)); }
};

}  // namespace

TEST_F(PointerTest, PressDragReleaseGoToThePressedCollider) {
  Clicker* button = Button("Button", {2, 3});
  Down({2, 3});
  Frames(1);
  Move({2.2f, 3});
  // One move but two frames give two Drag entries, so a held press drags per frame even when the
  // pointer rests. The press frame and the release frame add none.
  Frames(2);
  Move({6, 6});  // off the collider: still dragging it
  Up({6, 6});
  Frames(1);
  EXPECT_EQ(button->log, (Calls{"Down", "Drag", "Drag", "Up"}));

  button->log.clear();
  // Still inside the box, which spans 1.5 to 2.5 in x and 2.5 to 3.5 in y, so Click follows Up.
  Down({2.4f, 2.6f});
  Frames(1);
  Up({2.4f, 2.6f});
  Frames(1);
  EXPECT_EQ(button->log, (Calls{"Down", "Up", "Click"}));

  button->log.clear();
  Down({0, 0});  // pressed elsewhere, then slid over it
  Frames(1);
  Move({2, 3});
  Up({2, 3});
  Frames(2);
  EXPECT_TRUE(button->log.empty());
}

TEST_F(PointerTest, TopmostColliderTakesThePressAndIgnoreRaycastIsSkipped) {
  Clicker* under = Button("Under", {0, 0});
  Clicker* over = Button("Over", {0.2f, 0});
  Clicker* hidden = Button("Hidden", {0.1f, 0});
  hidden->gameObject()->set_layer(2);  // Ignore Raycast
  // x = 0.1 lies inside all three boxes. Hidden was made last, so only its layer keeps it from
  // competing with Over.
  Down({0.1f, 0});
  Frames(1);
  EXPECT_EQ(over->log, (Calls{"Down"}));
  EXPECT_TRUE(under->log.empty());
  EXPECT_TRUE(hidden->log.empty());
}

TEST_F(PointerTest, BlockerStopsPressesWhileItSaysSo) {
  Clicker* button = Button("Button", {0, 0});
  bool overUi = true;
  // Captures overUi by reference, so later assignments change the answer without setting the
  // blocker again.
  Physics2D::SetPointerBlocker([&] { return overUi; });
  Down({0, 0});
  Frames(1);
  Up({0, 0});
  Frames(1);
  EXPECT_TRUE(button->log.empty());

  overUi = false;
  Down({0, 0});
  Frames(1);
  overUi = true;  // only the start of a press is checked
  Up({0, 0});
  Frames(1);
  EXPECT_EQ(button->log, (Calls{"Down", "Up", "Click"}));
}

TEST_F(PointerTest, DestroyedWhilePressedGetsNothingMore) {
  Clicker* button = Button("Button", {0, 0});
  Down({0, 0});
  Frames(1);
  Object::Destroy(button->gameObject());
  Frames(1);
  Up({0, 0});
  Frames(1);  // must not touch the destroyed object
  SUCCEED();
}
