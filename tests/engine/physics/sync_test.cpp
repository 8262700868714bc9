// The world is synced only where a transform chain moved. These tests play one scene twice: once
// as it runs, once with every transform stamped as moved before each frame, so every pose and
// shape mapping is worked out again as if nothing were kept. Both runs must agree bit for bit.
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>

#include "physics_fixture.h"

using namespace physics_test;

namespace {

struct Played {
  std::vector<uint32_t> bits;  // every float looked at, frame by frame
  std::vector<std::string> calls;
};

void Note(Played& r, float f) { r.bits.push_back(std::bit_cast<uint32_t>(f)); }
void Note(Played& r, Vector3 v) { Note(r, v.x), Note(r, v.y), Note(r, v.z); }

// Nested bodies under a parent that moves, turns and scales; a body under a body; a compound
// body with a child collider; a static collider under the parent; a body moved out from under
// the parent and back; a collider resized and a child collider scaled.
Played Play(bool restampEveryFrame) {
  Played run;
  auto engine = std::make_unique<Engine>();
  auto object = [](const char* name, Vector3 at, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->set_localPosition(at);
    return go;
  };
  object("Ground", {0, -1, 0})->AddComponent<BoxCollider2D>()->set_size({40, 1});
  GameObject* rig = object("Rig", {0, 2, 0});
  rig->transform()->set_localScale({1.25f, 0.8f, 1});
  GameObject* holder = object("Holder", {0.5f, 0.25f, 0}, rig->transform());
  GameObject* crate = object("Crate", {-1, 0, 0}, rig->transform());
  crate->AddComponent<Rigidbody2D>();
  auto* crateBox = crate->AddComponent<BoxCollider2D>();
  GameObject* arm = object("Arm", {0.6f, 0, 0}, crate->transform());
  arm->AddComponent<BoxCollider2D>()->set_size({0.4f, 0.2f});
  GameObject* rider = object("Rider", {0, 1.5f, 0}, crate->transform());
  rider->AddComponent<Rigidbody2D>();
  rider->AddComponent<CircleCollider2D>()->set_radius(0.3f);
  GameObject* pearl = object("Pearl", {0.1f, 0.2f, 0}, holder->transform());
  pearl->AddComponent<Rigidbody2D>();
  pearl->AddComponent<CircleCollider2D>()->set_radius(0.25f);
  GameObject* shelf = object("Shelf", {2, -0.5f, 0}, rig->transform());
  shelf->AddComponent<BoxCollider2D>()->set_size({1.5f, 0.2f});
  auto* log = crate->AddComponent<Recorder>();
  log->also = &run.calls;
  pearl->AddComponent<Recorder>()->also = &run.calls;

  std::vector<Transform*> all;
  for (GameObject* go : {rig, holder, crate, arm, rider, pearl, shelf})
    all.push_back(go->transform());
  for (int frame = 0; frame < 240; ++frame) {
    Transform* r = rig->transform();
    r->set_localPosition({0.02f * static_cast<float>(frame % 50), 2, 0});
    if (frame >= 40 && frame < 100)
      r->set_localEulerAngles({0, 0, 0.5f * static_cast<float>(frame)});
    if (frame == 80) r->set_localScale({1.5f, 1.1f, 1});
    if (frame == 120) crateBox->set_size({1.2f, 0.7f});
    if (frame == 140) arm->transform()->set_localScale({2, 1, 1});
    if (frame == 150) pearl->transform()->SetParent(nullptr);
    if (frame == 190) pearl->transform()->SetParent(holder->transform());
    if (restampEveryFrame)
      for (Transform* t : all) t->set_localPosition(t->localPosition());
    engine->Step(1.0 / 60);
    for (Transform* t : all) {
      Note(run, t->localPosition());
      Note(run, t->localEulerAngles());
      Note(run, t->localScale());
    }
    for (GameObject* go : {crate, rider, pearl}) {
      auto* rb = go->GetComponent<Rigidbody2D>();
      Note(run, rb->position().x), Note(run, rb->position().y), Note(run, rb->rotation());
    }
  }
  return run;
}

}  // namespace

TEST(PhysicsSync, NestedBodiesGetTheSamePosesAsWhenEveryChainIsWorkedOutAgain) {
  Played kept = Play(false), redone = Play(true);
  ASSERT_EQ(kept.bits.size(), redone.bits.size());
  size_t first = 0;
  while (first < kept.bits.size() && kept.bits[first] == redone.bits[first]) ++first;
  EXPECT_EQ(first, kept.bits.size()) << "first differing value: #" << first;
  EXPECT_EQ(kept.calls, redone.calls);
  // The scene did what it is there for: bodies touched things and moved with the parent.
  EXPECT_FALSE(kept.calls.empty());
}

// Writing a simulated pose back under a chain without rotations or z offsets may use the
// parent's mapping instead of walking the chain: the local values come out the same, bit for
// bit, signed zeros and a tilted or raised child included.
TEST(PhysicsSync, SimulatedPoseUnderAFlatChainMatchesTheWalkedOne) {
  Engine engine;
  struct Case {
    Vector3 rootPos, rootScale, childPos, childEuler;
    float x, y, angle;
  };
  const Case cases[] = {
      {{1, 2, 0}, {1, 1, 1}, {0.5f, 0.5f, 0}, {0, 0, 10}, 3.3f, -1.7f, 42.5f},
      {{-0.3f, 7.1f, -0.0f},
       {1.5f, 0.75f, 2},
       {0.1f, 0.2f, 0.3f},
       {-0.0f, 0, 0},
       0.1f,
       0.2f,
       -0.0f},
      {{1e-3f, -5, 0}, {-2, 0.5f, 1}, {-0.0f, 0, -0.7f}, {12, -30, 359}, -8.25f, 1e-7f, 720.1f},
      {{100, 100, 0}, {0.01f, 3, 1}, {2, -2, 0}, {0, 45, -0.0f}, 99.9f, 100.1f, -180},
  };
  for (const Case& c : cases) {
    Vector3 locals[2][2];
    for (int flat = 0; flat < 2; ++flat) {
      GameObject* root = GameObject::Create("Root");
      root->transform()->set_localPosition(c.rootPos);
      root->transform()->set_localScale(c.rootScale);
      GameObject* mid = GameObject::Create("Mid", root->transform());
      mid->transform()->set_localPosition({0.25f, -0.5f, 0});
      GameObject* child = GameObject::Create("Child", mid->transform());
      Transform* t = child->transform();
      t->set_localPosition(c.childPos);
      t->set_localEulerAngles(c.childEuler);
      Affine2 inverse = mid->transform()->worldToLocal();
      t->SetSimulatedPose(c.x, c.y, c.angle, flat ? &inverse : nullptr);
      locals[flat][0] = t->localPosition();
      locals[flat][1] = t->localEulerAngles();
      Object::DestroyImmediate(root);
    }
    for (int k = 0; k < 2; ++k)
      for (int i = 0; i < 3; ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>((&locals[0][k].x)[i]),
                  std::bit_cast<uint32_t>((&locals[1][k].x)[i]))
            << "case at (" << c.x << ", " << c.y << "), value " << k << "." << i;
  }
}

// A pose written back stamps what lies below (a body under the body follows) but not the
// transform itself; a value set by code stamps the whole subtree.
TEST(PhysicsSync, MoveStampsReachTheSubtree) {
  Engine engine;
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B", a->transform());
  GameObject* c = GameObject::Create("C", b->transform());
  uint64_t s = Transform::Stamp();
  EXPECT_LT(c->transform()->movedAt(), s);
  a->transform()->set_localScale({2, 2, 1});
  EXPECT_GE(b->transform()->movedAt(), s);
  EXPECT_GE(c->transform()->movedAt(), s);
  s = Transform::Stamp();
  b->transform()->SetSimulatedPose(1, 1, 30);
  EXPECT_LT(b->transform()->movedAt(), s);
  EXPECT_GE(c->transform()->movedAt(), s);
  s = Transform::Stamp();
  c->transform()->SetParent(nullptr);
  EXPECT_GE(c->transform()->movedAt(), s);
  EXPECT_LT(a->transform()->movedAt(), s);
}
