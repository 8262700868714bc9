/*
 * Covers the shortcut functions that build tweens for a Transform: moves, scales, rotations,
 * punches and shakes. Each test makes fresh transforms, starts shortcuts on them and steps the
 * engine, then reads the transform back instead of a captured value. The main concerns are which
 * space a shortcut works in, which way a rotation turns, and that every effect ends exactly where
 * it should.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/tween_shortcuts.h"
#include "tween_fixture.h"

using namespace eng;

namespace {

struct ShortcutTest : TweenTest {
  Transform* Make(Vector3 local = {}, Transform* parent = nullptr) {
    Transform* t = GameObject::Create("t", parent)->transform();
    t->set_localPosition(local);
    return t;
  }
};

// Maps an angle into [0, 360). fmod keeps the sign of its input, so 360 is added before the second
// fmod: -22.5 becomes 337.5, while 360 becomes 0.
float Normalized(float deg) { return std::fmod(std::fmod(deg, 360.0f) + 360.0f, 360.0f); }

}  // namespace

TEST_F(ShortcutTest, MovesAndScalesInWorldAndLocalSpace) {
  // Linear progress makes the halfway values easy to state. The setting is static, and the
  // fixture's destructor puts OutQuad back.
  Tweens::defaultEase = Ease::Linear;
  Transform* parent = Make({10, 0, 0});
  Transform* t = Make({}, parent);
  DOMove(t, {12, 4, 0}, 1);
  DOScale(t, 2.0f, 1);
  // Four tweens share this transform, each on its own axis or property. If one wrote back a whole
  // vector it had read at the start, it would undo the others.
  Transform* u = Make({1, 1, 1});
  DOScaleY(u, 3, 1);
  DOLocalMoveX(u, 5, 1);
  DOMoveY(u, -1, 1);
  DOMoveZ(u, 3, 1);
  Step(0.5);
  // Under a parent at x = 10, the child starts at world x = 10, so halfway to 12 is 11.
  EXPECT_EQ(t->position(), (Vector3{11, 2, 0}));
  Run(0.5);
  EXPECT_EQ(t->position(), (Vector3{12, 4, 0}));
  EXPECT_EQ(t->localScale(), (Vector3{2, 2, 2}));
  EXPECT_EQ(u->localScale(), (Vector3{1, 3, 1}));
  EXPECT_EQ(u->localPosition(), (Vector3{5, -1, 3}));
  // A null transform yields an inactive handle rather than a crash.
  EXPECT_FALSE(DOMove(nullptr, {}, 1).IsActive());
}

TEST_F(ShortcutTest, SpeedBasedMove) {
  Transform* t = Make();
  // With SetSpeedBased the 5 is a speed. The distance to (6, 8, 0) is 10, so the move takes 2
  // seconds.
  Tween tw = DOLocalMove(t, {6, 8, 0}, 5).SetSpeedBased().SetEase(Ease::Linear);
  Run(1);
  EXPECT_EQ(t->localPosition(), (Vector3{3, 4, 0}));
  EXPECT_FLOAT_EQ(tw.Duration(), 2);
  Run(1);
  EXPECT_FALSE(tw.IsActive());
}

TEST_F(ShortcutTest, RotationModes) {
  struct Case {
    RotateMode mode;
    float from, to;
    float quarter, half;  // orientation in [0, 360) at a quarter and half of the way
  };
  // Fast takes the shorter way round: 0 to 270 turns by -90, passing 337.5 and 315, and 0 to 720
  // doesn't move at all. FastBeyond360 covers the plain difference, so 0 to 720 makes two full
  // turns and is at 360, read as 0, halfway.
  const Case cases[] = {
      {RotateMode::FastBeyond360, 0, 720, 180, 0},   {RotateMode::FastBeyond360, 0, 540, 135, 270},
      {RotateMode::FastBeyond360, 10, 350, 95, 180}, {RotateMode::Fast, 0, 720, 0, 0},
      {RotateMode::Fast, 350, 10, 355, 0},           {RotateMode::Fast, 10, 350, 5, 0},
      {RotateMode::Fast, 0, 270, 337.5f, 315},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.mode) << " " << c.from << " -> " << c.to);
    Transform* t = Make();
    t->set_localEulerAngles({0, 0, c.from});
    DOLocalRotate(t, {0, 0, c.to}, 1, c.mode).SetEase(Ease::Linear);
    Run(0.25);
    EXPECT_NEAR(Normalized(t->localEulerAngles().z), c.quarter, 1e-3f);
    Run(0.25);
    EXPECT_NEAR(Normalized(t->localEulerAngles().z), c.half, 1e-3f);
    Run(0.5);
    // Compared without normalizing: a turn to 720 must end on 720, not 0, even when Fast had
    // nothing to turn.
    EXPECT_EQ(t->localEulerAngles().z, c.to) << "lands on the angles asked for";
  }
}

TEST_F(ShortcutTest, WorldRotationUnderARotatedParent) {
  Transform* parent = Make();
  parent->set_localEulerAngles({0, 0, 90});
  Transform* t = Make({}, parent);
  DORotate(t, {0, 0, 180}, 1).SetEase(Ease::Linear);
  Run(1);
  EXPECT_FLOAT_EQ(t->eulerAngles().z, 180);
  // The world angle of 180 is the parent's 90 plus a local 90, so the shortcut has to convert its
  // target.
  EXPECT_FLOAT_EQ(t->localEulerAngles().z, 90);
}

TEST_F(ShortcutTest, PunchesSwingAndReturnExactlyToTheStart) {
  struct Case {
    const char* name;
    // Function and member pointers let one loop run all three punches, each paired with the getter
    // for the property it changes.
    Tween (*punch)(Transform*, Vector3, float, int, float);
    Vector3 (Transform::*read)() const;
  };
  const Case cases[] = {
      {"position", &DOPunchPosition, &Transform::localPosition},
      {"scale", &DOPunchScale, &Transform::localScale},
      {"rotation", &DOPunchRotation, &Transform::localEulerAngles},
  };
  for (const Case& c : cases) {
    for (float elasticity : {0.0f, 1.0f}) {
      SCOPED_TRACE(testing::Message() << c.name << " elasticity " << elasticity);
      Transform* t = Make({1, 2, 0});
      t->set_localScale({1, 1, 1});
      t->set_localEulerAngles({0, 0, 30});
      const Vector3 start = (t->*c.read)();
      c.punch(t, {0, 4, 0}, 1, 10, elasticity);
      // Offsets from the start. Both begin at 0, so `lowest` goes negative only if the value
      // swings past the start to the other side.
      float lowest = 0, highest = 0;
      for (int i = 0; i < 64; ++i) {
        // 64 steps of 1/64 add up to exactly 1 second, so the last one finishes the punch.
        Step(1.0 / 64);
        Vector3 now = (t->*c.read)();
        EXPECT_EQ(now.x, start.x);
        lowest = std::min(lowest, now.y - start.y);
        highest = std::max(highest, now.y - start.y);
      }
      EXPECT_GT(highest, 3) << "swings out towards the punch";
      if (elasticity == 0)
        EXPECT_GE(lowest, 0) << "no swing past the start";
      else
        EXPECT_LT(lowest, -2);
      EXPECT_EQ((t->*c.read)(), start);
    }
  }
}

TEST_F(ShortcutTest, ShakeIsRepeatableForASeedAndReturnsToTheStart) {
  auto samples = [&](uint64_t seed) {
    // Seeded before the shake is created, so that both runs with 42 begin from the same random
    // state.
    engine.GetModule<TweenManager>().Seed(seed);
    Transform* t = Make({1, 2, 0});
    DOShakePosition(t, 1, Vector3{3, 2, 0});
    std::vector<Vector3> out;
    for (int i = 0; i < 32; ++i) {
      Step(1.0 / 32);
      out.push_back(t->localPosition());
    }
    EXPECT_EQ(t->localPosition(), (Vector3{1, 2, 0}));
    return out;
  };
  auto a = samples(42), b = samples(42), c = samples(43);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  int moved = 0;
  for (Vector3 p : a) {
    // The strength limits each axis separately: 3 on x, 2 on y and nothing on z. The small margin
    // allows for float rounding.
    EXPECT_LE(std::fabs(p.x - 1), 3 + 1e-4f);
    EXPECT_LE(std::fabs(p.y - 2), 2 + 1e-4f);
    EXPECT_EQ(p.z, 0);
    if (Vector3::Distance(p, {1, 2, 0}) > 0.5f) ++moved;
  }
  // Guards against a shake that stays in bounds by barely moving: more than 8 of the 32 samples
  // must be over 0.5 away.
  EXPECT_GT(moved, 8);

  Transform* r = Make();
  DOShakeRotation(r, 0.5f, 45.0f);
  bool turned = false;
  for (int i = 0; i < 8; ++i) {
    // Eight steps of 1/16 cover exactly the 0.5 second duration.
    Step(1.0 / 16);
    Vector3 e = r->localEulerAngles();
    EXPECT_EQ(e.x, 0);
    EXPECT_EQ(e.y, 0);
    turned = turned || std::fabs(e.z) > 5;
  }
  EXPECT_TRUE(turned);
  EXPECT_EQ(r->localEulerAngles(), Vector3{});
}
