/*
 * Checks how a RectTransform turns anchors, pivot, anchored position and size delta into local
 * rects, world corners and screen rects, and how it gets the anchored position back from a world
 * position. The tests build small trees under the fixture's canvas, mostly with Box, whose
 * positions are plain offsets from the parent's bottom-left corner. Expected values are worked out
 * by hand in pixels with y pointing up.
 */
#include "engine/ui/ui_fixture.h"

namespace uitest {

// One layout and its expected result. The local rect is measured from the pivot, so its x and y
// are minus pivot times size.
struct RectCase {
  const char* what;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expectRect;      // local
  Vector2 expectLower;  // world bottom-left corner
};

// Inside a 1000 x 500 parent whose bottom-left corner is at (40, 100).
TEST_F(UITest, AnchorsPivotAndAnchoredPositionPlaceTheRect) {
  RectTransform* parent = Box("parent", nullptr, {40, 100}, {1000, 500});
  // Size is the anchor span plus sizeDelta. In "bottom strip" the anchors span 1000 x 0, which
  // gives 990 x 40 with its corner at (40 + 5, 100 + 20). In "pivot offset" the pivot lands at
  // (240, 200) and the corner is 20 left of it and 30 below.
  const RectCase cases[] = {
      {"centred",
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {0, 0},
       {100, 50},
       {-50, -25, 100, 50},
       {490, 325}},
      {"stretched with inset",
       {0, 0},
       {1, 1},
       {.5f, .5f},
       {0, 0},
       {-20, -10},
       {-490, -245, 980, 490},
       {50, 105}},
      {"top-right corner",
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -10},
       {100, 100},
       {-100, -100, 100, 100},
       {930, 490}},
      {"bottom strip", {0, 0}, {1, 0}, {0, 0}, {5, 20}, {-10, 40}, {0, 0, 990, 40}, {45, 120}},
      {"pivot offset",
       {0, 0},
       {0, 0},
       {.25f, .75f},
       {200, 100},
       {80, 40},
       {-20, -30, 80, 40},
       {220, 170}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform* rt = UI::CreateElement(c.what, parent);
    rt->set_anchorMin(c.anchorMin);
    rt->set_anchorMax(c.anchorMax);
    rt->set_pivot(c.pivot);
    rt->set_anchoredPosition(c.anchoredPosition);
    rt->set_sizeDelta(c.sizeDelta);
    EXPECT_EQ(rt->rect(), c.expectRect);
    Vector2 lower = rt->GetWorldCorners()[0];
    EXPECT_FLOAT_EQ(lower.x, c.expectLower.x);
    EXPECT_FLOAT_EQ(lower.y, c.expectLower.y);
    EXPECT_EQ(rt->anchoredPosition(), c.anchoredPosition);
  }
}

TEST_F(UITest, RootCanvasSpansTheReferenceScreen) {
  auto* rt = UI::RectOf(canvas->gameObject());
  Frame();
  EXPECT_EQ(rt->screenRect(), (Rect{0, 0, kReferenceWidth, kReferenceHeight}));
  EXPECT_EQ(canvas->gameObject()->layer(), engine.NameToLayer("UI"));
}

TEST_F(UITest, OffsetsMoveOneEdgeAtATime) {
  RectTransform* parent = Box("parent", nullptr, {0, 0}, {400, 200});
  RectTransform* rt = UI::CreateElement("child", parent);
  rt->StretchToParent();
  rt->set_offsetMin({10, 20});    // left 10, bottom 20
  rt->set_offsetMax({-30, -40});  // right 30, top 40
  EXPECT_EQ(rt->screenRect(), (Rect{10, 20, 360, 140}));
  // Reading both offsets back shows that the second write left the first pair of edges in place.
  EXPECT_EQ(rt->offsetMin(), (Vector2{10, 20}));
  EXPECT_EQ(rt->offsetMax(), (Vector2{-30, -40}));
}

TEST_F(UITest, WorldCornersFollowScaledAndResizedParents) {
  RectTransform* parent = Box("parent", nullptr, {100, 100}, {200, 100});
  parent->set_localScale({2, 2, 1});  // scales about its pivot, the bottom-left corner
  RectTransform* child = UI::CreateElement("child", parent);
  child->set_anchorMin({1, 1});
  child->set_anchorMax({1, 1});
  child->set_pivot({1, 1});
  child->set_sizeDelta({50, 20});
  auto c = child->GetWorldCorners();
  // The scale of 2 makes the parent 400 x 200 and the child 100 x 40 in world units, so the child
  // spans (400, 260) to (500, 300).
  EXPECT_EQ(c[0], (Vector2{400, 260}));  // bottom-left
  EXPECT_EQ(c[2], (Vector2{500, 300}));  // top-right = parent's top-right in world
  // Anchored to the parent's top-right: growing the parent carries the child along.
  parent->set_sizeDelta({300, 100});
  // The right edge is now at 100 + 2 * 300.
  EXPECT_EQ(child->GetWorldCorners()[2], (Vector2{700, 300}));
}

TEST_F(UITest, PositionWrittenThroughTransformBecomesAnchoredPosition) {
  RectTransform* a = Box("a", nullptr, {100, 100}, {200, 200});
  RectTransform* b = Box("b", nullptr, {500, 900}, {100, 100});
  RectTransform* child = Box("child", a, {10, 10}, {20, 20});
  child->SetParent(b, true);  // keeps its world position
  EXPECT_EQ(child->GetWorldCorners()[0], (Vector2{110, 110}));
  // The same world corner seen from b's corner: 110 - 500 and 110 - 900.
  EXPECT_EQ(child->anchoredPosition(), (Vector2{-390, -790}));
  child->set_position({520, 930, 0});
  EXPECT_EQ(child->anchoredPosition(), (Vector2{20, 30}));
  EXPECT_TRUE(child->ContainsScreenPoint({525, 935}));
  EXPECT_FALSE(child->ContainsScreenPoint({515, 935}));
}

TEST_F(UITest, InstantiatedElementKeepsItsLayout) {
  RectTransform* parent = Box("parent", nullptr, {100, 100}, {200, 200});
  RectTransform* child = Box("child", parent, {10, 20}, {30, 40});
  GameObject* copy = Instantiate(child->gameObject(), parent);
  RectTransform* rt = UI::RectOf(copy);
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(rt->screenRect(), (Rect{110, 120, 30, 40}));
}

}  // namespace uitest
