/*
 * Drives swipe zones and hold buttons with simulated pointer input and counts the events they
 * raise. Each Down, Move or Up from the fixture also runs one frame, so gesture timing is
 * expressed as a number of frames. Listeners write into counters that the tests compare after the
 * release.
 */
#include <vector>

#include "game/core/widgets/widget_fixture.h"
#include "game/framework/widgets/hold_buttons.h"
#include "game/framework/widgets/swipe_zone.h"

using namespace Framework;
using eng::Vector2;
using Dir = SwipeZone::ESwipeDirection;

namespace {

// The zone covers the whole 1080 by 1920 screen, so every gesture in these tests starts and ends
// inside it.
struct WidgetsSwipe : WidgetTest {
  SwipeZone* zone =
      Box("Zone", nullptr, {540, 960}, {1080, 1920})->gameObject()->AddComponent<SwipeZone>();
  int presses = 0;
  std::vector<Dir> swipes;
  WidgetsSwipe() {
    zone->OnZonePressed.AddListener([this] { ++presses; });
    zone->OnZoneSwiped.AddListener([this](Dir d) { swipes.push_back(d); });
  }
  void Gesture(Vector2 from, Vector2 to) {
    Down(from);
    Move(to);
    Up(to);
  }
};

TEST_F(WidgetsSwipe, ReleasesAreSwipesPressesOrNeither) {
  // Moves of 0 and 5 px count as presses, 30 px as neither, and those of 99 px or more as swipes.
  // The last two are diagonals, decided by the quarter their angle falls in.
  struct Case {
    Vector2 move;
    int presses;
    std::vector<Dir> swipes;
  } cases[] = {{{30, 0}, 0, {}},
               {{5, 0}, 1, {}},
               {{0, 0}, 1, {}},
               {{0, -100}, 0, {Dir::Down}},
               {{0, 100}, 0, {Dir::Up}},
               {{-100, 0}, 0, {Dir::Left}},
               {{100, 0}, 0, {Dir::Right}},
               {{80, 70}, 0, {Dir::Right}},    // 41 degrees
               {{-70, -80}, 0, {Dir::Down}}};  // 229 degrees
  const Vector2 start{540, 960};
  for (const Case& c : cases) {
    presses = 0;
    swipes.clear();
    Gesture(start, start + c.move);
    EXPECT_EQ(presses, c.presses) << c.move.x << "," << c.move.y;
    EXPECT_EQ(swipes, c.swipes) << c.move.x << "," << c.move.y;
  }
}

TEST_F(WidgetsSwipe, AnglesMapToDirections) {
  struct Case {
    float angle;
    // Each quarter includes its lower bound: 45 is already Up while 44.9 is still Right. Right
    // wraps around zero, covering 315 up to 360 and 0 up to 45.
    Dir dir;
  } cases[] = {{0, Dir::Right},   {44.9f, Dir::Right}, {45, Dir::Up},    {134.9f, Dir::Up},
               {135, Dir::Left},  {224.9f, Dir::Left}, {225, Dir::Down}, {314.9f, Dir::Down},
               {315, Dir::Right}, {359.9f, Dir::Right}};
  for (const Case& c : cases)
    EXPECT_EQ(SwipeZone::AngleToSwipeDirection(c.angle), c.dir) << c.angle;
}

TEST_F(WidgetsSwipe, KeepsWorkingAfterALongSession) {
  // Past 2^24 frames a float frame number no longer tells neighbouring frames apart; at 2^30
  // the next 64 frames all read as the same one.
  engine.time().frameCount = int64_t{1} << 30;
  const Vector2 start{540, 960};
  // Floats near 2^30 are 128 apart, so all the frames of these two gestures would round to one
  // number. The swipe and the press must still be told apart.
  Gesture(start, start + Vector2{0, 100});
  Down(start);
  Up(start);
  EXPECT_EQ(swipes, std::vector<Dir>{Dir::Up});
  EXPECT_EQ(presses, 1);
}

struct WidgetsHold : WidgetTest {
  eng::RectTransform* box = Box("Button", nullptr, {540, 960}, {300, 120});
  // The box spans x 390 to 690 and y 900 to 1020, so `on` is its centre and `off` lies clear of
  // it.
  const Vector2 on{540, 960}, off{100, 100};
};

TEST_F(WidgetsHold, ShortPressClicksLongPressHoldClicks) {
  auto* b = box->gameObject()->AddComponent<HoldClickableButton>();
  b->_holdDuration = 0.5f;
  int clicks = 0, holds = 0;
  b->OnClicked.AddListener([&] { ++clicks; });
  b->OnHoldClicked.AddListener([&] { ++holds; });

  // About 11 frames, or 0.18 s, is under the 0.5 s hold time, so the release clicks.
  Down(on);
  Frames(10);
  Up(on);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(holds, 0);

  Down(on);
  // 41 frames are about 0.68 s. The hold is reported while the pointer is still down, before the
  // release.
  Frames(40);
  EXPECT_EQ(holds, 1);
  Up(on);
  EXPECT_EQ(clicks, 1);  // the completed hold is not also a click
  EXPECT_EQ(holds, 1);
}

TEST_F(WidgetsHold, HoldToTriggerRepeatsTheClick) {
  auto* button = box->gameObject()->AddComponent<eng::Button>();
  box->gameObject()->AddComponent<HoldToTriggerButton>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });

  Down(on);              // 1 frame held
  Frames(29);            // 0.5 s in all
  EXPECT_EQ(clicks, 3);  // at 0.15, 0.30 and 0.45 s
  // Leaving adds only a frame or two, so the time held stays short of a fourth trigger at 0.60 s.
  Move(off);
  Up(off);  // released away from the button: no click of its own
  Frames(30);
  EXPECT_EQ(clicks, 3);

  // A button that isn't interactable gets neither the repeats nor the click on release, even
  // though the pointer stays on it.
  button->interactable = false;
  Down(on);
  Frames(30);
  Up(on);
  EXPECT_EQ(clicks, 3);
}

}  // namespace
