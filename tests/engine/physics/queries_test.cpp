/*
 * Checks ray, point and circle queries against small scenes of static boxes, along with the layer
 * masks that filter them. A parameterised suite casts along one row of boxes with varying masks
 * and lengths. The remaining tests look at hit details, triggers, stacking order and layer numbers
 * out of range. Most scenes are queried straight after being built, without stepping the engine,
 * so the queries must see new and changed colliders at once.
 */
#include "physics_fixture.h"

using namespace physics_test;

namespace {

// Three boxes along +x: A on Default at x=2, B on Water at x=4, C on UI at x=6.
struct RayCase {
  const char* name;
  std::vector<std::string_view> layers;  // mask by names; empty means every layer
  float distance;
  const char* first;  // "" for no hit
  size_t all;
};

class RaycastMask : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {
 protected:
  void SetUp() override {
    StaticBox("A", {2, 0}, {1, 1});
    StaticBox("B", {4, 0}, {1, 1})->set_layer(4);
    StaticBox("C", {6, 0}, {1, 1})->set_layer(5);
  }
};

// An empty list has to be handled apart, since GetMask of no names is 0 and would match nothing.
// Otherwise the bits are combined: Water and UI give 16 | 32 = 48. An unknown name adds no bit, so
// on its own it leaves a mask of 0.
uint32_t MaskOf(const std::vector<std::string_view>& names) {
  if (names.empty()) return LayerMask::kEverything;
  uint32_t m = 0;
  for (auto n : names) m |= LayerMask::GetMask({n});
  return m;
}

}  // namespace

TEST_P(RaycastMask, HitsOnlyMaskedLayersWithinDistance) {
  const RayCase& tc = GetParam();
  uint32_t mask = MaskOf(tc.layers);
  // The direction has length 2, yet distance stays in world units. With distance 1 the ray ends at
  // x = 1, short of A's face at 1.5; if the direction's length counted, it would reach 2 and hit.
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0}, tc.distance, mask);
  // The hit is tested before its collider is used, because a miss has no collider to name.
  EXPECT_EQ(hit ? hit.collider->gameObject()->name() : "", tc.first);
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, tc.distance, mask).size(), tc.all);
}

// Box faces on the near side are at 1.5, 3.5 and 5.5. A ray of length 3 therefore meets A alone.
INSTANTIATE_TEST_SUITE_P(
    Physics, RaycastMask,
    ::testing::Values(RayCase{"Everything", {}, Physics2D::kInfinity, "A", 3},
                      RayCase{"WaterOnly", {"Water"}, Physics2D::kInfinity, "B", 1},
                      RayCase{"WaterAndUI", {"Water", "UI"}, Physics2D::kInfinity, "B", 2},
                      RayCase{"UnknownLayerName", {"NoSuchLayer"}, Physics2D::kInfinity, "", 0},
                      RayCase{"ShortRay", {}, 3.0f, "A", 1},
                      RayCase{"StopsShortOfEverything", {}, 1.0f, "", 0},
                      RayCase{"NegativeDistance", {}, -1.0f, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, RaycastReportsWhereAndHowFar) {
  StaticBox("A", {2, 0}, {1, 1});
  StaticBox("B", {4, 0}, {1, 1});
  // The ray meets A's left face at x = 1.5, with the normal pointing back at the origin. Fraction
  // is distance over ray length: 1.5 / 3 = 0.5.
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 3);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.x, 1.5f, 0.02f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
  EXPECT_NEAR(hit.distance, 1.5f, 0.02f);
  EXPECT_NEAR(hit.fraction, 0.5f, 0.01f);
  EXPECT_EQ(hit.transform, hit.collider->transform());

  auto all = Physics2D::RaycastAll({0, 0}, {1, 0});
  ASSERT_EQ(all.size(), 2u);
  // Hits come back nearest first.
  EXPECT_LT(all[0].distance, all[1].distance);

  // A zero direction is a point query; a ray starting inside a collider hits it at once.
  EXPECT_EQ(Physics2D::Raycast({2.2f, 0.1f}, {0, 0}).collider->gameObject()->name(), "A");
  // x = 3 is in the gap between A, which ends at 2.5, and B, which starts at 3.5.
  EXPECT_FALSE(Physics2D::Raycast({3, 0}, {0, 0}));
  RaycastHit2D inside = Physics2D::Raycast({2, 0}, {1, 0});
  EXPECT_EQ(inside.collider->gameObject()->name(), "A");
  EXPECT_EQ(inside.distance, 0);
  // The collider the ray starts in is counted along with B.
  EXPECT_EQ(Physics2D::RaycastAll({2, 0}, {1, 0}).size(), 2u);
}

TEST_F(PhysicsTest, TriggersAreQueriedUnlessTurnedOff) {
  GameObject* zone = StaticBox("Zone", {0, 0}, {1, 1});
  zone->GetComponent<Collider2D>()->set_isTrigger(true);
  EXPECT_TRUE(Physics2D::OverlapPoint({0, 0}));
  EXPECT_TRUE(Physics2D::Raycast({-3, 0}, {1, 0}));
  // One switch governs both point and ray queries.
  Physics2D::set_queriesHitTriggers(false);
  EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}));
  EXPECT_FALSE(Physics2D::Raycast({-3, 0}, {1, 0}));
}

TEST_F(PhysicsTest, OverlapQueriesPickTheTopmostAndFilterByLayer) {
  GameObject* low = StaticBox("Low", {0, 0}, {2, 2});
  GameObject* high = StaticBox("High", {0.5f, 0}, {2, 2});
  high->set_layer(4);
  // Low covers x from -1 to 1 and High from -0.5 to 1.5, so 0.2 is in both while -0.8 is in Low
  // alone.
  EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0})->gameObject(), high) << "the later one";
  auto all = Physics2D::OverlapPointAll({0.2f, 0});
  ASSERT_EQ(all.size(), 2u);
  // The list runs from topmost down, so the older box is last.
  EXPECT_EQ(all[1]->gameObject(), low);
  EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0}, LayerMask::Bit(0))->gameObject(), low);
  EXPECT_EQ(Physics2D::OverlapPoint({-0.8f, 0})->gameObject(), low);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);

  // Depth outranks creation order: at equal z High won, and now Low does.
  low->transform()->set_localPosition({0, 0, -1});  // nearer the camera
  EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0})->gameObject(), low);

  // The circle's centre is 0.5 above the boxes' top edge at y = 1, so radius 0.6 reaches them and
  // 0.4 does not.
  EXPECT_EQ(Physics2D::OverlapCircle({0, 1.5f}, 0.6f, LayerMask::Bit(0)),
            low->GetComponent<Collider2D>());
  EXPECT_EQ(Physics2D::OverlapCircle({0, 1.5f}, 0.4f), nullptr);
  EXPECT_EQ(Physics2D::OverlapCircle({0, 1.5f}, 0.6f, LayerMask::Bit(5)), nullptr);

  low->GetComponent<Collider2D>()->set_enabled(false);
  EXPECT_EQ(Physics2D::OverlapPointAll({0.2f, 0}).size(), 1u);
}

TEST_F(PhysicsTest, LayerMaskEdgeCases) {
  EXPECT_EQ(LayerMask::GetMask({"Default", "UI"}), (1u << 0) | (1u << 5));
  EXPECT_EQ(LayerMask::GetMask({"Water", "NoSuchLayer"}), 1u << 4);
  EXPECT_EQ(LayerMask::GetMask({}), 0u);
  engine.SetLayerName(31, "Top");
  EXPECT_EQ(LayerMask::GetMask({"Top"}), 0x80000000u);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::LayerToName(4), "Water");
  // Shifting a 32-bit value by a negative count or by 32 and more is undefined in C++, so such
  // layers must yield 0 without a shift.
  for (int bad : {-1, 32, 100, -100}) {
    EXPECT_EQ(LayerMask::Bit(bad), 0u) << bad;
    EXPECT_FALSE(LayerMask::Contains(LayerMask::kEverything, bad)) << bad;
  }
  // An object on an out-of-range layer is outside every mask.
  StaticBox("Odd", {0, 0}, {1, 1})->set_layer(40);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}
