#include "physics_fixture.h"

using namespace physics_test;

TEST_F(PhysicsTest, BuoyancyHoldsABodyAtTheSurfaceAndFollowsIt) {
  GameObject* water = StaticBox("Water", {0, -5}, {20, 14});  // top at y 2
  water->GetComponent<Collider2D>()->set_isTrigger(true);
  auto* fluid = water->AddComponent<BuoyancyEffector2D>();
  fluid->surfaceLevel = 5;  // world y 0
  fluid->density = 2;       // twice the crate's: it floats half under
  GameObject* crate = StaticBox("Crate", {0, 3}, {1, 1});
  auto* rb = crate->AddComponent<Rigidbody2D>();

  Seconds(10);
  EXPECT_NEAR(crate->transform()->position().y, 0, 0.15f);
  EXPECT_LT(rb->velocity().Magnitude(), 0.2f);

  fluid->surfaceLevel = 6.5f;  // the tide comes in
  Seconds(8);
  EXPECT_NEAR(crate->transform()->position().y, 1.5f, 0.15f);

  fluid->set_enabled(false);
  Seconds(2);
  EXPECT_LT(crate->transform()->position().y, -5);
}
