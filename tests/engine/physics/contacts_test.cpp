/*
 * Checks the contact calls an object's handlers receive: enter, stay and exit in order, on both
 * sides of a pair, for solid colliders and for triggers. Most tests let a ball fall on a ground or
 * through a zone and compare what the Recorder components wrote down. The harder cases change the
 * world from inside a handler, by destroying, disabling or throwing, and check who may still be
 * called afterwards. Folded() merges a run of equal calls, while the plain log keeps one entry for
 * each stay call and is used to count steps.
 */
#include "physics_fixture.h"

using namespace physics_test;
using Calls = std::vector<std::string>;

namespace {

struct Thrower : Component, ICollisionHandler2D {
  ENG_COMPONENT(Thrower, "Tests.Thrower")
 public:
  void OnCollisionEnter2D(const Collision2D&) override {
    // The exception must stop at this one handler: the recorder added after it to the same object
    // still has to get its calls.
    throw std::runtime_error("handler broke");
  }
};

// Hears enters and exits only; its stay calls are the interface's own.
struct Greeter : Component, ICollisionHandler2D, ITriggerHandler2D {
  ENG_COMPONENT(Greeter, "Tests.Greeter")
 public:
  int enters = 0, exits = 0;
  void OnCollisionEnter2D(const Collision2D&) override { ++enters; }
  void OnCollisionExit2D(const Collision2D&) override { ++exits; }
  void OnTriggerEnter2D(Collider2D*) override { ++enters; }
  void OnTriggerExit2D(Collider2D*) override { ++exits; }
};

}  // namespace

TEST_F(PhysicsTest, FallingBodyLandsWithEnterStayExitInOrder) {
  GameObject* ground = StaticBox("Ground", {0, 0}, {10, 1});
  ground->set_layer(4);
  ground->set_tag("Floor");
  auto* groundLog = ground->AddComponent<Recorder>();
  GameObject* ball = Ball("Ball", {0, 3});
  ball->set_tag("Player");
  auto* ballLog = ball->AddComponent<Recorder>();

  Seconds(2);
  EXPECT_NEAR(ball->transform()->position().y, 1.0f, 0.05f) << "rests on the ground's top";
  EXPECT_EQ(ballLog->Folded(), (Calls{"Enter:Ground", "Stay:Ground"}));
  EXPECT_EQ(groundLog->Folded(), (Calls{"Enter:Ball", "Stay:Ball"}));

  ASSERT_EQ(ballLog->enters.size(), 1u);
  const Collision2D& hit = ballLog->enters[0];
  // A collision is told from the receiver's side: collider, object, layer and tag are those of the
  // other party, and otherCollider is the receiver's own. The rigidbody is null because the ground
  // has none.
  EXPECT_EQ(hit.collider, ground->GetComponent<Collider2D>());
  EXPECT_EQ(hit.otherCollider, ball->GetComponent<Collider2D>());
  EXPECT_EQ(hit.gameObject, ground);
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.layer, 4);
  EXPECT_EQ(hit.tag, "Floor");
  ASSERT_FALSE(hit.contacts.empty());
  EXPECT_NEAR(hit.contacts[0].point.y, 0.5f, 0.05f);
  EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-3f) << "points away from the ground";
  // A fall of 2 units ends at about 6.3 down. The value is the ground's velocity minus the ball's,
  // hence positive here and negative in the ground's own report below.
  EXPECT_GT(hit.relativeVelocity.y, 3.0f) << "impact speed, seen from the ball";
  ASSERT_EQ(groundLog->enters.size(), 1u);
  EXPECT_EQ(groundLog->enters[0].tag, "Player");
  EXPECT_NEAR(groundLog->enters[0].contacts.at(0).normal.y, -1.0f, 1e-3f);
  EXPECT_LT(groundLog->enters[0].relativeVelocity.y, -3.0f);

  ball->transform()->set_position({0, 8, 0});  // moved by code: the body follows and leaves
  Frames(2);
  EXPECT_EQ(ballLog->Folded(), (Calls{"Enter:Ground", "Stay:Ground", "Exit:Ground"}));
  EXPECT_EQ(groundLog->Folded(), (Calls{"Enter:Ball", "Stay:Ball", "Exit:Ball"}));
}

TEST_F(PhysicsTest, TriggerReportsEnterStayExitAndLetsTheBodyThrough) {
  GameObject* zone = StaticBox("Zone", {0, 0}, {4, 1});
  zone->GetComponent<BoxCollider2D>()->set_isTrigger(true);
  auto* zoneLog = zone->AddComponent<Recorder>();
  GameObject* ball = Ball("Ball", {0, 2}, 0.25f);
  auto* ballLog = ball->AddComponent<Recorder>();

  Seconds(1.5f);
  // Unhindered, the ball drops about 11 units in this time; any resting contact with the zone
  // would have kept it above 0.
  EXPECT_LT(ball->transform()->position().y, -2.0f);
  EXPECT_EQ(zoneLog->Folded(),
            (Calls{"TriggerEnter:Ball", "TriggerStay:Ball", "TriggerExit:Ball"}));
  EXPECT_EQ(ballLog->Folded(),
            (Calls{"TriggerEnter:Zone", "TriggerStay:Zone", "TriggerExit:Zone"}));
}

// The ball's handler makes the ground go away while contact calls are being made.
struct LeaveCase {
  const char* name;
  std::function<void(GameObject*)> act;
  bool groundFirst;  // the ground's side is called first
  // What the ground's recorder must have heard if the ground still exists at the end. When the
  // object itself is destroyed its log goes with it, so those cases leave this empty and it is not
  // compared.
  Calls groundLog;
};

class LeaveDuringEnter : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveDuringEnter, NoCallsAfterLeavingAndExitsAreDelivered) {
  const LeaveCase& tc = GetParam();
  GameObject *ground = nullptr, *ball = nullptr;
  // The order of creation decides which side of the pair is called first, so it places the
  // ground's handler before or after the one that makes the ground go away.
  if (tc.groundFirst) ground = StaticBox("Ground", {0, 0}, {10, 1});
  ball = Ball("Ball", {0, 2});
  if (!tc.groundFirst) ground = StaticBox("Ground", {0, 0}, {10, 1});
  auto* groundLog = ground->AddComponent<Recorder>();
  auto* ballLog = ball->AddComponent<Recorder>();
  ballLog->onEnter = [&](const Collision2D& c) { tc.act(c.gameObject); };
  // Tells after the run whether the ground still exists; the plain pointer cannot, and must not be
  // followed once the object is destroyed.
  Ref<GameObject> groundRef = ground;

  Seconds(2);
  // The ball stays in the world, so it is owed the exit for its enter in every case, and no stay
  // call may come between them.
  EXPECT_EQ(ballLog->Folded(), (Calls{"Enter:Ground", "Exit:Ground"}));
  if (groundRef) {
    EXPECT_EQ(groundLog->Folded(), tc.groundLog);
  }
  EXPECT_LT(ball->transform()->position().y, -3.0f) << "the ground no longer holds the ball";
}

// A ground called first has heard its enter before the ball's handler acts. Deactivated, it gets
// no exit, since an inactive object is not called; with only its collider disabled or destroyed
// the object is still active and the exit comes. In the "Later" cases the ground is gone before
// its turn, so it hears neither enter nor exit.
INSTANTIATE_TEST_SUITE_P(
    Physics, LeaveDuringEnter,
    ::testing::Values(
        LeaveCase{"Destroy", [](GameObject* g) { Object::Destroy(g); }, true, {}},
        LeaveCase{"DestroyLater", [](GameObject* g) { Object::Destroy(g); }, false, {}},
        LeaveCase{"DestroyImmediate", [](GameObject* g) { Object::DestroyImmediate(g); }, true, {}},
        LeaveCase{
            "DestroyImmediateLater", [](GameObject* g) { Object::DestroyImmediate(g); }, false, {}},
        LeaveCase{"Deactivate", [](GameObject* g) { g->SetActive(false); }, true, {"Enter:Ball"}},
        LeaveCase{"DeactivateLater", [](GameObject* g) { g->SetActive(false); }, false, {}},
        LeaveCase{"DisableCollider",
                  [](GameObject* g) { g->GetComponent<Collider2D>()->set_enabled(false); },
                  true,
                  {"Enter:Ball", "Exit:Ball"}},
        LeaveCase{"DisableColliderLater",
                  [](GameObject* g) { g->GetComponent<Collider2D>()->set_enabled(false); },
                  false,
                  {}},
        LeaveCase{"DestroyCollider",
                  [](GameObject* g) { Object::DestroyImmediate(g->GetComponent<Collider2D>()); },
                  true,
                  {"Enter:Ball", "Exit:Ball"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ObjectDestroyedByAHandlerGetsNoFurtherCalls) {
  GameObject* ground = StaticBox("Ground", {0, 0}, {10, 1});
  Calls first, second;
  auto* a = ground->AddComponent<Recorder>();
  auto* b = ground->AddComponent<Recorder>();
  // The recorders are destroyed with the ground, so their calls are also written to vectors that
  // belong to the test and can be read afterwards.
  a->also = &first;
  b->also = &second;
  // Destroy is called by the handler added first. The second one on the same object must then be
  // passed over, within the same contact and not just from the next step on.
  a->onEnter = [&](const Collision2D&) { Object::Destroy(ground); };
  Ball("Ball", {0, 2});
  Seconds(1);
  EXPECT_EQ(first, (Calls{"Enter:Ball"}));
  EXPECT_TRUE(second.empty()) << "a handler after the one that destroyed the object";
}

TEST_F(PhysicsTest, HandlersAddedDuringAContactHearTheRestOfIt) {
  StaticBox("Ground", {0, 0}, {10, 1});
  GameObject* ball = Ball("Ball", {0, 1.2f});
  Seconds(0.3f);  // landed, not yet asleep
  auto* late = ball->AddComponent<Recorder>();
  Frames(3);
  ball->transform()->set_position({0, 5, 0});
  Frames(2);
  // No enter is made up for a handler that came too late for it; it joins with the next stay call
  // and gets the exit like the others.
  EXPECT_EQ(late->Folded(), (Calls{"Stay:Ground", "Exit:Ground"}));
}

// Handlers that take no stay calls stop hearing them; one beside them on the same object, and
// one added later, still gets one every step, and the enters and exits still come.
TEST_F(PhysicsTest, StayCallsGoOnForHandlersThatTakeThemBesideOnesThatDoNot) {
  engine.time().fixedDeltaTime = 1.0f / 60;  // one step a frame
  GameObject* ground = StaticBox("Ground", {0, 0}, {10, 1});
  auto* greeter = ground->AddComponent<Greeter>();
  // Covers y 0.5 to 1.5, so a ball resting on the ground at y 1 touches the ground and is inside
  // the zone at once.
  GameObject* zone = StaticBox("Zone", {0, 1}, {10, 1});
  zone->GetComponent<BoxCollider2D>()->set_isTrigger(true);
  auto* zoneGreeter = zone->AddComponent<Greeter>();
  GameObject* ball = Ball("Ball", {0, 1.02f});
  auto* ballGreeter = ball->AddComponent<Greeter>();
  Frames(10);  // landed, not yet asleep
  EXPECT_EQ(greeter->enters, 1);
  EXPECT_EQ(ballGreeter->enters, 2) << "the ground and the zone";
  EXPECT_EQ(zoneGreeter->enters, 1);

  auto* rec = ground->AddComponent<Recorder>();
  auto* zoneRec = zone->AddComponent<Recorder>();
  Frames(5);
  // Until now the ground had no handler that takes stay calls. The new recorder must still get one
  // for each of the five steps, so leaving them out cannot be settled for the whole life of a
  // contact.
  EXPECT_EQ(rec->log, (Calls(5, "Stay:Ball")));
  EXPECT_EQ(zoneRec->log, (Calls(5, "TriggerStay:Ball")));

  for (int i = 0; i < 3; ++i) {  // leaves and lands again: the pairs end and begin anew
    ball->transform()->set_position({0, 5, 0});
    Frames(2);
    ball->transform()->set_position({0, 1.02f, 0});
    // Drops the speed gained in the two frames of free fall, so each landing starts from rest,
    // 0.02 above the ground.
    ball->GetComponent<Rigidbody2D>()->set_velocity({0, 0});
    Frames(5);
  }
  // One landing before the loop and three in it make 4 enters, with 3 exits between them. The ball
  // counts the ground and the zone, so it has 3 · 2 = 6 exits.
  EXPECT_EQ(greeter->enters, 4);
  EXPECT_EQ(greeter->exits, 3);
  EXPECT_EQ(zoneGreeter->enters, 4);
  EXPECT_EQ(ballGreeter->exits, 6);
  EXPECT_EQ(rec->Folded(),
            (Calls{"Stay:Ball", "Exit:Ball", "Enter:Ball", "Stay:Ball", "Exit:Ball", "Enter:Ball",
                   "Stay:Ball", "Exit:Ball", "Enter:Ball", "Stay:Ball"}));
  rec->log.clear();
  Frames(4);
  EXPECT_EQ(rec->log, (Calls(4, "Stay:Ball"))) << "a stay call every step";
}

TEST_F(PhysicsTest, ThrowingHandlerIsLoggedAndPlayGoesOn) {
  ScopedLogCapture logs;
  GameObject* ground = StaticBox("Ground", {0, 0}, {10, 1});
  ground->AddComponent<Thrower>();
  auto* rec = ground->AddComponent<Recorder>();
  GameObject* ball = Ball("Ball", {0, 2});
  Seconds(1);
  EXPECT_TRUE(logs.Contains("handler broke"));
  // The recorder comes after the thrower on the ground and still hears both the enter and the
  // stays.
  EXPECT_EQ(rec->Folded(), (Calls{"Enter:Ball", "Stay:Ball"}));
  EXPECT_NEAR(ball->transform()->position().y, 1.0f, 0.05f);
}

TEST_F(PhysicsTest, IgnoredLayerPairsPassThroughAndBadLayersAreRefused) {
  GameObject* ground = StaticBox("Ground", {0, 0}, {10, 1});
  GameObject* ball = Ball("Ball", {0, 2});
  ball->set_layer(4);
  Physics2D::IgnoreLayerCollision(0, 4);
  // Asked with the layers swapped: a pair is ignored whichever of the two is named first.
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(4, 0));
  Seconds(1);
  EXPECT_LT(ball->transform()->position().y, -0.5f);

  Physics2D::IgnoreLayerCollision(0, 4, false);
  ball->transform()->set_position({0, 2, 0});
  // The ball has fallen through the ground and is still moving fast; without this it would not
  // start its second fall from rest.
  ball->GetComponent<Rigidbody2D>()->set_velocity({0, 0});
  Seconds(1);
  EXPECT_NEAR(ball->transform()->position().y, 1.0f, 0.05f);

  ball->set_layer(5);  // a layer change takes effect at the next step
  // The ball is already resting on the ground when its pair becomes ignored, so a contact that
  // exists has to be given up too, not only new ones prevented.
  Physics2D::IgnoreLayerCollision(5, 0);
  Seconds(1);
  EXPECT_LT(ball->transform()->position().y, -0.5f);
  (void)ground;

  ScopedLogCapture logs;
  // One below and one above the valid layers 0 to 31. Each is refused with an error and changes
  // nothing, and asking about such a layer answers false.
  Physics2D::IgnoreLayerCollision(-1, 3);
  Physics2D::IgnoreLayerCollision(0, 32);
  EXPECT_EQ(logs.sink().Count(LogLevel::Error), 2);
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(-1, 0));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, 40));
}
