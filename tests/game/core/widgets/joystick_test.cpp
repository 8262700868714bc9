/*
 * Checks how a drag on the stick area becomes a direction and a handle offset. Make attaches a
 * stick to prepared boxes, then Down, Move and Up feed pointer positions through the engine, and
 * ExpectDir reads the result. Offsets are easy to convert: with a 100 px radius, 50 px is 0.5. The
 * last test leaves the fixture out, because it needs a stick with no canvas above it.
 */
#include "game/framework/widgets/joystick.h"
#include "engine/ui/event_system.h"
#include "game/core/widgets/widget_fixture.h"

using namespace Framework;
using eng::Vector2;

namespace {

// A 600 px stick area at the screen centre; the background has a radius of 100 px.
struct WidgetsJoystick : WidgetTest {
  const Vector2 center{540, 960};
  eng::RectTransform* area = Box("Stick", nullptr, center, {600, 600});
  // Placed from the area's lower-left corner: the area starts at (240, 660), and adding (300, 300)
  // gives the screen centre.
  eng::RectTransform* background = Box("Background", area, {300, 300}, {200, 200});
  eng::RectTransform* handle = Box("Handle", background, {0, 0}, {40, 40});

  // Adds a stick of type T to the area. The fields are set before the first frame because Start
  // runs in that frame; a field changed later would miss it.
  template <typename T = Joystick>
  T* Make(float deadZone = 0, float handleRange = 1) {
    T* j = area->gameObject()->AddComponent<T>();
    j->_background = background;
    j->_handle = handle;
    j->_deadZone = deadZone;
    j->_handleRange = handleRange;
    Frame();  // Start
    return j;
  }
  void ExpectDir(const Joystick* j, float x, float y) {
    EXPECT_NEAR(j->Horizontal(), x, 1e-4f);
    EXPECT_NEAR(j->Vertical(), y, 1e-4f);
  }
};

TEST_F(WidgetsJoystick, DeadZoneScaleAndLimit) {
  Joystick* j = Make(-0.2f, 0.5f);
  EXPECT_FLOAT_EQ(j->DeadZone(), 0.2f);  // stored as its absolute value
  Down(center + Vector2{10, 0});         // 0.1 of the radius: inside the dead zone
  ExpectDir(j, 0, 0);
  Move(center + Vector2{50, 0});
  ExpectDir(j, 0.5f, 0);
  EXPECT_NEAR(handle->anchoredPosition().x, 25, 1e-3f);  // 0.5 * radius * range
  // (300, 400) has length 500, so the direction is (0.6, 0.8). The handle goes to 0.6 * 100 * 0.5
  // = 30 and 0.8 * 100 * 0.5 = 40.
  Move(center + Vector2{300, 400});                      // far outside: the unit direction
  ExpectDir(j, 0.6f, 0.8f);
  EXPECT_NEAR(handle->anchoredPosition().x, 30, 1e-3f);
  EXPECT_NEAR(handle->anchoredPosition().y, 40, 1e-3f);
  Up(center + Vector2{300, 400});
  ExpectDir(j, 0, 0);
  // Releasing clears the direction and also returns the handle to its rest position.
  EXPECT_EQ(handle->anchoredPosition(), Vector2{});
}

TEST_F(WidgetsJoystick, HorizontalOptionIgnoresVerticalDrags) {
  Joystick* j = Make();
  j->SetAxisOption(Joystick::EAxisOptions::Horizontal);
  Down(center);
  Move(center + Vector2{0, 80});
  ExpectDir(j, 0, 0);
  // -40 px over the 100 px radius gives -0.4; the 80 px of vertical drag is dropped.
  Move(center + Vector2{-40, 80});
  ExpectDir(j, -0.4f, 0);
}

TEST_F(WidgetsJoystick, SnappingPicksWholeAxes) {
  Joystick* j = Make();
  j->SetSnapX(true);
  j->SetSnapY(true);
  struct Case {
    Vector2 offset;
    // With both axes snapping, an axis reads -1, 0 or 1. A small sideways part next to a large one
    // becomes 0, while an even diagonal keeps both axes.
    float h, v;
  } cases[] = {{{0, 60}, 0, 1},      // straight up
               {{50, 50}, 1, 1},     // 45 degrees
               {{-60, -10}, -1, 0},  // mostly left
               {{10, -70}, 0, -1}};  // mostly down
  Down(center);
  for (const Case& c : cases) {
    Move(center + c.offset);
    ExpectDir(j, c.h, c.v);
  }
  j->SetAxisOption(Joystick::EAxisOptions::Vertical);
  Move(center + Vector2{20, -5});
  ExpectDir(j, 0, -1);  // one axis: the sign alone
}

// The background stays hidden until a press, moves to the pressed point and is hidden again on
// release.
TEST_F(WidgetsJoystick, FloatingStickAppearsUnderThePointer) {
  auto* j = Make<FloatingJoystick>();
  EXPECT_FALSE(background->gameObject()->activeSelf());
  // (390, 1080) is off centre but still inside the 600 px area.
  Vector2 press = center + Vector2{-150, 120};
  Down(press);
  EXPECT_TRUE(background->gameObject()->activeSelf());
  EXPECT_NEAR(background->position().x, press.x, 1e-3f);
  EXPECT_NEAR(background->position().y, press.y, 1e-3f);
  // The direction is measured from the pressed point, not the area's centre, so a fresh press
  // reads zero and 50 px down from there reads -0.5.
  ExpectDir(j, 0, 0);
  Move(press + Vector2{0, -50});
  ExpectDir(j, 0, -0.5f);
  Up(press + Vector2{0, -50});
  EXPECT_FALSE(background->gameObject()->activeSelf());
  ExpectDir(j, 0, 0);
}

TEST(WidgetsJoystickAlone, OutsideACanvasItLogsAndStaysInert) {
  eng::Engine engine;
  eng::ScopedLogCapture log;
  // Created without a parent, so there is no canvas above the stick.
  eng::RectTransform* area = eng::UI::CreateElement("Stick");
  eng::RectTransform* bg = eng::UI::CreateElement("Background", area);
  eng::RectTransform* handle = eng::UI::CreateElement("Handle", bg);
  auto* j = area->gameObject()->AddComponent<FloatingJoystick>();
  j->_background = bg;
  j->_handle = handle;
  engine.Step(1.0 / 60);
  EXPECT_TRUE(log.Contains("The Joystick is not placed inside a canvas"));
  // Taken after the startup message, so the final comparison shows that the pointer handlers log
  // no further errors.
  int errors = log.sink().Count(eng::LogLevel::Error);

  // The handlers are called directly, since this test has no fixture to send pointer input
  // through.
  eng::PointerEventData e;
  e.position = {700, 700};
  EXPECT_NO_THROW(j->OnPointerDown(e));
  EXPECT_NO_THROW(j->OnDrag(e));
  EXPECT_NO_THROW(j->OnPointerUp(e));
  EXPECT_EQ(j->Direction(), Vector2{});
  EXPECT_FALSE(bg->gameObject()->activeSelf());
  EXPECT_EQ(log.sink().Count(eng::LogLevel::Error), errors);
}

}  // namespace
