#include <cmath>

#include "engine/render/particles.h"
#include "render_fixture.h"

using namespace eng;

namespace {
void ExpectCorners(const DrawCommand& c, std::array<Vector2, 4> want) {
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(c.corners[i].x, want[static_cast<size_t>(i)].x, 1e-3f) << "corner " << i;
    EXPECT_NEAR(c.corners[i].y, want[static_cast<size_t>(i)].y, 1e-3f) << "corner " << i;
  }
}
}  // namespace

using PlacementTest = RenderFixture;

TEST_F(PlacementTest, CameraConversionsRoundTrip) {
  camera->transform()->set_position({3, -2, -10});
  camera->orthographicSize = 5;
  // The camera's position is the screen centre; the screen is 2 * size units tall.
  Vector3 centre = camera->WorldToScreenPoint({3, -2, 0});
  EXPECT_NEAR(centre.x, 540, 1e-3f);
  EXPECT_NEAR(centre.y, 960, 1e-3f);
  EXPECT_NEAR(camera->ScreenToWorldPoint({540, 1920, 0}).y, 3, 1e-4f);
  for (Vector3 p : {Vector3{0, 0, 0}, Vector3{-4.5f, 7.25f, 1}, Vector3{100, -30, 0}}) {
    Vector3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
  }
}

TEST_F(PlacementTest, SpriteCornersFollowPositionRotationScaleAndPivot) {
  // 100 px per unit, screen centre (540, 960), y down on screen.
  SpriteRenderer* r = AddSprite("s", {1, 2, 0});
  ExpectCorners(Build()[0], {{{590, 710}, {690, 710}, {690, 810}, {590, 810}}});

  // A quarter turn counter-clockwise takes the picture's top-left to the bottom-left.
  r->transform()->set_eulerAngles({0, 0, 90});
  ExpectCorners(Build()[0], {{{590, 810}, {590, 710}, {690, 710}, {690, 810}}});

  // Scale through the parent, and a pivot at the sprite's bottom-left corner.
  r->transform()->set_eulerAngles({});
  auto* parent = GameObject::Create("parent");
  parent->transform()->set_localScale({2, 3, 1});
  r->transform()->SetParent(parent->transform(), false);
  r->transform()->set_localPosition({});
  Sprite pivoted;
  pivoted.name = "pivoted";
  pivoted.pivot = {0, 0};
  pivoted.size = {50, 100};
  r->set_sprite(&pivoted);
  ExpectCorners(Build()[0], {{{540, 660}, {640, 660}, {640, 960}, {540, 960}}});

  // flipX mirrors around the pivot: the picture's left edge is now on the right.
  r->flipX = true;
  ExpectCorners(Build()[0], {{{540, 660}, {440, 660}, {440, 960}, {540, 960}}});
}

TEST_F(PlacementTest, SlicedStretchesOnceAndTiledRepeats) {
  SpriteRenderer* r = AddSprite("s");
  r->drawMode = SpriteDrawMode::Sliced;
  r->size = {3, 1};
  auto cmds = Build();
  ASSERT_EQ(cmds.size(), 1u);
  ExpectCorners(cmds[0], {{{390, 910}, {690, 910}, {690, 1010}, {390, 1010}}});
  EXPECT_NEAR(cmds[0].cornerRadius, kDefaultCornerFraction * 100, 1e-3f);

  r->drawMode = SpriteDrawMode::Tiled;
  r->size = {2.5f, 1};
  cmds = Build();
  ASSERT_EQ(cmds.size(), 3u);
  ExpectCorners(cmds[0], {{{415, 910}, {515, 910}, {515, 1010}, {415, 1010}}});
  ExpectCorners(cmds[2], {{{615, 910}, {665, 910}, {665, 1010}, {615, 1010}}});
}

TEST_F(PlacementTest, TextMeshIsAnchoredAtItsPosition) {
  auto* t = GameObject::Create("t")->AddComponent<TextMesh>();
  t->transform()->set_position({1, 0, 0});
  t->text = "hi";
  t->characterSize = 0.5f;
  t->fontSize = 20;
  struct Case {
    TextAnchor anchor;
    int edgeX;  // 0: left edge at the point, 1: centred on it, 2: right edge at it
    int edgeY;
  };
  for (Case c : {Case{TextAnchor::UpperLeft, 0, 0}, Case{TextAnchor::MiddleCenter, 1, 1},
                 Case{TextAnchor::LowerRight, 2, 2}}) {
    t->anchor = c.anchor;
    auto cmds = Build();
    ASSERT_EQ(cmds.size(), 1u);
    const DrawCommand& d = cmds[0];
    EXPECT_EQ(d.kind, DrawCommand::Text);
    EXPECT_EQ(d.alignment, c.anchor);
    EXPECT_NEAR(d.fontSize, 100, 1e-3f);  // one world unit at 100 px per unit
    float w = d.corners[1].x - d.corners[0].x, h = d.corners[3].y - d.corners[0].y;
    EXPECT_NEAR(d.corners[0].x + w * 0.5f * c.edgeX, 640, 1e-2f);
    EXPECT_NEAR(d.corners[0].y + h * 0.5f * c.edgeY, 960, 1e-2f);
  }
}

TEST_F(PlacementTest, LineRendererDrawsOneQuadPerSegment) {
  auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
  line->width = 0.2f;
  line->points = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}};
  auto cmds = Build();
  ASSERT_EQ(cmds.size(), 2u);
  ExpectCorners(cmds[0], {{{540, 950}, {740, 950}, {740, 970}, {540, 970}}});
  line->loop = true;
  EXPECT_EQ(Build().size(), 3u);
  line->useWorldSpace = false;
  line->transform()->set_position({0, 1, 0});
  EXPECT_NEAR(Build()[0].corners[0].y, 850, 1e-3f);
}

struct MaskTest : RenderFixture {
  SpriteMask* mask = nullptr;
  SpriteRenderer* inside = nullptr;
  SpriteRenderer* outside = nullptr;
  SpriteRenderer* plain = nullptr;
  void SetUp() override {
    RenderFixture::SetUp();
    mask = GameObject::Create("mask")->AddComponent<SpriteMask>();
    mask->set_sprite(square);
    mask->transform()->set_localScale({2, 1, 1});
    inside = AddSprite("in");
    inside->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    outside = AddSprite("out");
    outside->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    plain = AddSprite("plain");
  }
};

TEST_F(MaskTest, InsideIsClippedOutsideHasTheMaskCutOut) {
  auto cmds = Build();
  ASSERT_EQ(cmds.size(), 3u);
  const Rect maskRect{440, 910, 200, 100};
  EXPECT_EQ(cmds[0].clip, maskRect);
  EXPECT_LT(cmds[0].exclude.width, 0);
  EXPECT_EQ(cmds[1].exclude, maskRect);
  EXPECT_LT(cmds[1].clip.width, 0);
  EXPECT_LT(cmds[2].clip.width, 0);
  EXPECT_LT(cmds[2].exclude.width, 0);

  // Without an active mask nothing is inside it, and nothing is cut out.
  mask->gameObject()->SetActive(false);
  cmds = Build();
  ASSERT_EQ(cmds.size(), 2u);
  EXPECT_LT(cmds[0].exclude.width, 0);
}

// Two pieces side by side, each seen through its own mask: a piece is clipped to its own mask,
// never to the union with its neighbour's, and the parent's own sprite is clipped too.
TEST_F(PlacementTest, AMaskClipsOnlyWhatLiesUnderItsParent) {
  auto makePiece = [&](const char* name, float x) {
    GameObject* root = GameObject::Create(name);
    root->transform()->set_position({x, 0, 0});
    auto* base = root->AddComponent<SpriteRenderer>();
    base->set_sprite(square);
    base->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    auto* mask = GameObject::Create("mask", root->transform())->AddComponent<SpriteMask>();
    mask->set_sprite(square);
    SpriteRenderer* topping = AddSprite("topping", {}, root->transform());
    topping->transform()->set_localScale({3, 1, 1});
    topping->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    return root;
  };
  GameObject* left = makePiece("left", -2);
  makePiece("right", 2);
  SpriteRenderer* free = AddSprite("free", {0, 3, 0});
  free->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;  // no mask above it

  auto cmds = Build();
  ASSERT_EQ(cmds.size(), 4u);  // the free sprite has no mask to be seen through
  const Rect leftMask{290, 910, 100, 100}, rightMask{690, 910, 100, 100};
  EXPECT_EQ(cmds[0].clip, leftMask);
  EXPECT_EQ(cmds[1].clip, leftMask);
  EXPECT_EQ(cmds[2].clip, rightMask);
  EXPECT_EQ(cmds[3].clip, rightMask);

  // Eating the left piece leaves the right one as it was.
  left->SetActive(false);
  cmds = Build();
  ASSERT_EQ(cmds.size(), 2u);
  EXPECT_EQ(cmds[1].clip, rightMask);
}

// Round masks over a burger are cut out as discs, each on its own; a square mask beside them
// still cuts its rectangle.
TEST_F(PlacementTest, RoundMasksAreCutOutAsDiscsSquareOnesAsRectangles) {
  Sprite disc;
  disc.name = "test-disc";
  disc.shape = SpriteShape::Ellipse;
  SpriteLibrary::Instance().Add(disc);
  GameObject* burger = GameObject::Create("burger");
  SpriteRenderer* bun = AddSprite("bun", {}, burger->transform());
  bun->transform()->set_localScale({4, 2, 1});
  bun->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
  auto addMask = [&](const char* sprite, float x) {
    GameObject* m = GameObject::Create(sprite, burger->transform());
    m->transform()->set_localPosition({x, 1, 0});
    m->AddComponent<SpriteMask>()->set_sprite(SpriteLibrary::Instance().Get(sprite));
  };
  addMask("test-disc", -1);
  addMask("test-disc", 1);

  auto cmds = Build();
  ASSERT_EQ(cmds.size(), 1u);
  ASSERT_EQ(cmds[0].roundCutCount, 2);
  EXPECT_EQ(cmds[0].roundCuts[0], (Rect{390, 810, 100, 100}));
  EXPECT_EQ(cmds[0].roundCuts[1], (Rect{590, 810, 100, 100}));
  EXPECT_LT(cmds[0].exclude.width, 0);

  addMask("test-square", 0);
  cmds = Build();
  EXPECT_EQ(cmds[0].roundCutCount, 2);
  EXPECT_EQ(cmds[0].exclude, (Rect{490, 810, 100, 100}));
}
