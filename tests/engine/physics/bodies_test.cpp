/*
 * Checks that 2D bodies, colliders and the transforms of their objects stay in agreement when any
 * of them is changed at run time. A test typically builds a few objects, changes a body, a
 * collider or a transform, lets time run and compares positions, point queries and contact logs.
 * Simulated motion flows from the body to the transform, a move by code flows the other way.
 * Contact logs are compared through Folded(), in which a run of equal stay calls counts once.
 */
#include "physics_fixture.h"

using namespace physics_test;
using Calls = std::vector<std::string>;

TEST_F(PhysicsTest, BodyTypeSwitchesAtRunTime) {
  StaticBox("Ground", {0, 0}, {10, 1});
  GameObject* ball = Ball("Ball", {0, 3});
  auto* rb = ball->GetComponent<Rigidbody2D>();
  auto* log = ball->AddComponent<Recorder>();
  // The fall of 2 units takes about 0.64 s, so the ball has long landed. It rests at y 1: the
  // ground's top at 0.5 plus the ball's radius of 0.5.
  Seconds(1.5f);
  ASSERT_EQ(log->Folded(), (Calls{"Enter:Ground", "Stay:Ground"}));

  rb->set_isKinematic(true);  // kinematic bodies do not touch static ones
  EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
  rb->set_velocity({1, 0});
  Seconds(1);
  EXPECT_EQ(log->Folded().back(), "Exit:Ground");
  // One unit per second for one second. The height stays at 1 although nothing carries the ball
  // any more.
  EXPECT_NEAR(ball->transform()->position().x, 1.0f, 0.05f);
  EXPECT_NEAR(ball->transform()->position().y, 1.0f, 0.05f) << "no gravity";

  rb->set_bodyType(RigidbodyType2D::Static);
  // A static body takes no velocity: the value is dropped, reads back as zero below and does not
  // come to life when the body turns dynamic again.
  rb->set_velocity({5, 5});
  Vector3 held = ball->transform()->position();
  Seconds(0.5f);
  EXPECT_EQ(ball->transform()->position(), held);
  EXPECT_EQ(rb->velocity(), Vector2{});

  rb->set_bodyType(RigidbodyType2D::Dynamic);
  ball->transform()->set_position({1, 3, 0});
  Seconds(1.5f);
  EXPECT_NEAR(ball->transform()->position().y, 1.0f, 0.05f);
  EXPECT_EQ(log->Folded(),
            (Calls{"Enter:Ground", "Stay:Ground", "Exit:Ground", "Enter:Ground", "Stay:Ground"}));
}

TEST_F(PhysicsTest, GravityIsSettable) {
  EXPECT_EQ(Physics2D::gravity(), Vector2(0, -9.81f));
  GameObject* ball = Ball("Ball", {0, 0});
  Physics2D::set_gravity({2, 0});
  // From rest the ball covers about ½ · 2 · 0.3² = 0.09, so 0.05 leaves room for step size. The
  // exact 0 in y shows that the new gravity replaces the old one and is not added to it.
  engine.Step(0.3);
  EXPECT_GT(ball->transform()->position().x, 0.05f);
  EXPECT_EQ(ball->transform()->position().y, 0);
}

TEST_F(PhysicsTest, TransformsMovedByCodeMoveTheirBodies) {
  GameObject* mover = StaticBox("Mover", {0, 0}, {1, 1});
  mover->AddComponent<Rigidbody2D>()->set_bodyType(RigidbodyType2D::Kinematic);
  // Has a collider but no body, unlike the mover, so both ways of following a transform are
  // covered.
  GameObject* wall = StaticBox("Wall", {-5, 0}, {1, 1});
  Frames(2);
  mover->transform()->set_position({3, 1, 0});
  wall->transform()->set_position({-8, 2, 0});
  // Queries see the move at once, without waiting for a step.
  EXPECT_EQ(Physics2D::OverlapPoint({3, 1}), mover->GetComponent<Collider2D>());
  EXPECT_EQ(Physics2D::OverlapPoint({-8, 2}), wall->GetComponent<Collider2D>());
  // The old place must be empty as well: the shape is moved, not added a second time.
  EXPECT_EQ(Physics2D::OverlapPoint({-5, 0}), nullptr);
  Frames(2);
  EXPECT_NEAR(mover->GetComponent<Rigidbody2D>()->position().x, 3, 1e-5f);
  EXPECT_EQ(mover->transform()->position(), Vector3(3, 1, 0)) << "an idle kinematic body stays put";

  // A kinematic body pushes a dynamic one out of its way.
  GameObject* crate = StaticBox("Crate", {5, 1}, {1, 1});
  crate->AddComponent<Rigidbody2D>()->set_gravityScale(0);
  // The target advances 0.05 per fixed step and ends at 5.95. The mover's right edge reaches the
  // crate's left edge at 4.5 when its centre is at 4, and from there on the crate has to be
  // pushed.
  for (int i = 0; i < 60; ++i) {
    mover->GetComponent<Rigidbody2D>()->MovePosition({3 + 0.05f * static_cast<float>(i), 1});
    engine.Step(0.02);
  }
  EXPECT_GT(crate->transform()->position().x, 5.5f);
}

TEST_F(PhysicsTest, ParentedBodiesAndCollidersWorkInWorldSpace) {
  GameObject* parent = Object("Parent", {10, 5});
  parent->transform()->set_localEulerAngles({0, 0, 90});
  parent->transform()->set_localScale({2, 2, 1});
  GameObject* child = Object("Child", {1, 0}, parent->transform());
  auto* rb = child->AddComponent<Rigidbody2D>();
  rb->set_gravityScale(0);
  child->AddComponent<CircleCollider2D>()->set_radius(0.5f);
  Frames(1);
  // The local point (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and added to (10,
  // 5), which gives (10, 7).
  EXPECT_NEAR(rb->position().x, 10, 1e-4f);
  EXPECT_NEAR(rb->position().y, 7, 1e-4f);
  // The world radius is 0.5 · 2 = 1, so the rim lies at x 11, between the two points asked for.
  EXPECT_TRUE(Physics2D::OverlapPoint({10.9f, 7})) << "the radius follows the parent's scale";
  EXPECT_FALSE(Physics2D::OverlapPoint({11.1f, 7}));

  rb->set_velocity({0, -2});
  engine.Step(0.5);
  Vector3 world = child->transform()->position();
  EXPECT_NEAR(world.x, 10, 1e-3f);
  EXPECT_NEAR(world.y, rb->position().y, 1e-4f);
  EXPECT_LT(world.y, 6.5f);
  // The body falls by about 1 in world y. Under a parent turned by 90 degrees and scaled by 2 this
  // is a change of local x from 1 to about 0.5, so local y must stay 0.
  EXPECT_NEAR(child->transform()->localPosition().y, 0, 1e-3f) << "written back in local space";

  // Moving the parent carries the body along.
  parent->transform()->set_position({0, 0, 0});
  rb->set_velocity({0, 0});
  engine.Step(0.02);
  // The body was at x 10; it has to take the new place from its parent's move and not write its
  // old one back.
  EXPECT_NEAR(rb->position().x, 0, 1e-3f);
}

TEST_F(PhysicsTest, ChildCollidersBelongToTheNearestBodyAndReportToBothObjects) {
  StaticBox("Ground", {0, 0}, {10, 1});
  GameObject* body = Object("Body", {0, 4});
  auto* rb = body->AddComponent<Rigidbody2D>();
  auto* bodyLog = body->AddComponent<Recorder>();
  GameObject* part = Object("Part", {1, 0}, body->transform());
  // The body itself has no collider, so this box on the child is all that can stop its fall and
  // the only source of the contact calls both recorders hear.
  auto* box = part->AddComponent<BoxCollider2D>();
  auto* partLog = part->AddComponent<Recorder>();
  Seconds(2);
  EXPECT_EQ(box->attachedRigidbody(), rb);
  EXPECT_NEAR(part->transform()->position().y, 1.0f, 0.05f);
  EXPECT_EQ(partLog->Folded(), (Calls{"Enter:Ground", "Stay:Ground"}));
  EXPECT_EQ(bodyLog->Folded(), (Calls{"Enter:Ground", "Stay:Ground"}));

  // Without an enabled body the collider stands on its own, in place.
  rb->set_enabled(false);
  Frames(2);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  // The collider is still found where it was, now without a body to move it.
  EXPECT_EQ(Physics2D::OverlapPoint(part->transform()->position()), box);
}

TEST_F(PhysicsTest, MassForcesConstraintsAndMovePosition) {
  GameObject* go = StaticBox("Box", {0, 10}, {1, 1});
  auto* rb = go->AddComponent<Rigidbody2D>();
  rb->set_mass(4);
  rb->AddForce({8, 0}, ForceMode2D::Impulse);
  EXPECT_FLOAT_EQ(rb->mass(), 4);
  // The impulse acts at once, with no step in between: 8 / 4 = 2.
  EXPECT_NEAR(rb->velocity().x, 2, 1e-4f);

  // Freezing x also has to cancel the velocity of 2 the body already has, and freezing rotation
  // the spin set next. Only y stays free, and half a second of fall takes it about 1.2 down.
  rb->set_constraints(RigidbodyConstraints2D::FreezePositionX |
                      RigidbodyConstraints2D::FreezeRotation);
  rb->set_angularVelocity(90);
  Seconds(0.5f);
  EXPECT_NEAR(go->transform()->position().x, 0, 1e-4f);
  EXPECT_LT(go->transform()->position().y, 9.5f);
  EXPECT_EQ(go->transform()->eulerAngles().z, 0);
  EXPECT_EQ(rb->velocity().x, 0);

  GameObject* k = StaticBox("Kinematic", {-5, 0}, {1, 1});
  auto* kb = k->AddComponent<Rigidbody2D>();
  kb->set_isKinematic(true);
  Frames(1);
  kb->MovePosition({-4, 0.5f});
  engine.Step(0.02);  // one fixed step
  EXPECT_NEAR(k->transform()->position().x, -4, 1e-4f);
  EXPECT_NEAR(k->transform()->position().y, 0.5f, 1e-4f);
  EXPECT_EQ(kb->velocity(), Vector2{}) << "the move does not keep going";
  // 44 units in a step of 0.02 s would need a speed of 2200, so the move cannot rely on velocity
  // alone; the body must still arrive in this one step.
  kb->MovePosition({40, 0});  // farther than a step may travel
  engine.Step(0.02);
  EXPECT_NEAR(k->transform()->position().x, 40, 1e-4f);
}

TEST_F(PhysicsTest, SimulatedOffTakesTheBodyOutOfTheWorld) {
  StaticBox("Ground", {0, 0}, {10, 1});
  GameObject* ball = Ball("Ball", {0, 1});
  auto* log = ball->AddComponent<Recorder>();
  auto* rb = ball->GetComponent<Rigidbody2D>();
  Seconds(0.5f);
  rb->set_simulated(false);
  Seconds(0.5f);
  // Leaving the world ends the contact with a proper exit call, although neither object moved or
  // was destroyed.
  EXPECT_EQ(log->Folded(), (Calls{"Enter:Ground", "Stay:Ground", "Exit:Ground"}));
  EXPECT_EQ(Physics2D::OverlapPoint(ball->transform()->position()), nullptr);
  rb->set_simulated(true);
  Seconds(0.5f);
  // The ball did not fall while it was out, or it would now be below the ground and have nothing
  // to touch.
  EXPECT_EQ(log->Folded().back(), "Stay:Ground");
}

TEST_F(PhysicsTest, ShapeChangesRebuildWithoutSpuriousCalls) {
  GameObject* ground = StaticBox("Ground", {0, 0}, {10, 1});
  auto* box = ground->GetComponent<BoxCollider2D>();
  GameObject* ball = Ball("Ball", {0, 2});
  auto* log = ball->AddComponent<Recorder>();
  Seconds(1);
  // Both this and the scale change give the ground a new shape under a resting ball. The log must
  // not show the swap as an exit followed by an enter.
  box->set_size({12, 1});
  ground->transform()->set_localScale({1.5f, 1, 1});
  Seconds(0.5f);
  EXPECT_EQ(log->Folded(), (Calls{"Enter:Ground", "Stay:Ground"})) << "still touching throughout";
  // The scale of 1.5 applies to the offset too: the box is now centred at x 30 and 18 wide, so it
  // starts at 21 and no longer supports the ball at 0.
  box->set_offset({20, 0});
  Seconds(1);
  EXPECT_EQ(log->Folded(), (Calls{"Enter:Ground", "Stay:Ground", "Exit:Ground"}));
  EXPECT_LT(ball->transform()->position().y, -1);
}

TEST_F(PhysicsTest, CopiesGetTheirOwnBodies) {
  GameObject* ball = Ball("Ball", {0, 5});
  Frames(1);
  GameObject* copy = Instantiate(ball, Vector3(4, 5, 0));
  // With the original gone, the fall and the query hit below can only come from a body and a shape
  // that belong to the copy.
  Object::Destroy(ball);
  Seconds(0.5f);
  EXPECT_NEAR(copy->transform()->position().x, 4, 1e-4f);
  EXPECT_LT(copy->transform()->position().y, 4.5f);
  EXPECT_EQ(Physics2D::OverlapPoint(copy->transform()->position()),
            copy->GetComponent<Collider2D>());
}

TEST_F(PhysicsTest, PolygonAndEdgeColliders) {
  // A concave "L": the notch is empty.
  GameObject* l = Object("L", {0, 0});
  l->AddComponent<PolygonCollider2D>()->set_points(
      {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  EXPECT_TRUE(Physics2D::OverlapPoint({0.5f, 1.5f}));
  EXPECT_TRUE(Physics2D::OverlapPoint({1.5f, 0.5f}));
  EXPECT_FALSE(Physics2D::OverlapPoint({1.5f, 1.5f}));

  GameObject* floor = Object("Floor", {10, 0});
  floor->AddComponent<EdgeCollider2D>()->set_points({{-3, 0}, {0, -1}, {3, 0}});
  GameObject* ball = Ball("Ball", {10, 2}, 0.25f);
  Seconds(2);
  // The outline's lowest point is at (10, -1) in world space. A ball of radius 0.25 touches both
  // slopes and so rests a little higher than -0.75, near -0.74.
  EXPECT_NEAR(ball->transform()->position().x, 10, 0.05f) << "rolls into the valley";
  EXPECT_NEAR(ball->transform()->position().y, -0.7f, 0.1f);

  ScopedLogCapture logs;
  // Three points on one line enclose no area.
  Object("Flat", {0, 0})->AddComponent<PolygonCollider2D>()->set_points({{0, 0}, {1, 0}, {2, 0}});
  Frames(2);
  EXPECT_TRUE(logs.Contains("skipped")) << "a degenerate outline is refused, not fed to Box2D";
}

TEST_F(PhysicsTest, CentreOfMassCanBeSetAndSurvivesMassChanges) {
  auto* rb = Ball("ball", {0, 0})->GetComponent<Rigidbody2D>();
  Frames(1);
  EXPECT_NEAR(rb->centerOfMass().x, 0, 1e-5);
  rb->set_centerOfMass({0.25f, -0.5f});
  // Computing the centre from the circle again would put it back at 0, so the value set by hand
  // has to hold through a mass change and through automatic mass.
  rb->set_mass(3);
  EXPECT_NEAR(rb->centerOfMass().x, 0.25f, 1e-5);
  EXPECT_NEAR(rb->centerOfMass().y, -0.5f, 1e-5);
  rb->set_useAutoMass(true);
  EXPECT_NEAR(rb->centerOfMass().x, 0.25f, 1e-5);
}

// A box popping in from scale 0 is no malformed shape: no warning while it grows, and it takes
// hits once grown. A box too small at full scale is still reported.
TEST_F(PhysicsTest, ABoxGrowingFromScaleZeroIsNotReportedAsMalformed) {
  ScopedLogCapture log;
  GameObject* pet = Object("Pet", {0, 0});
  pet->AddComponent<BoxCollider2D>()->set_size({1, 1});
  pet->transform()->set_localScale({0, 0, 1});
  Frames(1);
  for (float s : {0.001f, 0.01f, 0.2f, 1.0f}) {
    pet->transform()->set_localScale({s, s, 1});
    Frames(1);
  }
  EXPECT_FALSE(log.Contains("too small or malformed"));
  // The point lies inside the box only near full size: at scale 0.2 it reaches just 0.1 from its
  // centre. A hit proves that the shape followed the last change of scale.
  EXPECT_EQ(Physics2D::OverlapPoint({0.3f, 0.3f}), pet->GetComponent<BoxCollider2D>());

  GameObject* speck = Object("Speck", {5, 0});
  // Here the scale is 1 and the size itself is tiny, so no later growth is to be expected and the
  // warning is due.
  speck->AddComponent<BoxCollider2D>()->set_size({0.0001f, 0.0001f});
  Frames(1);
  EXPECT_TRUE(log.Contains("BoxCollider2D on 'Speck': shape too small or malformed, skipped"));
}
