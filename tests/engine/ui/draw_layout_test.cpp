/*
 * Builds small UI trees and compares what comes out of drawing, text sizing and layout with
 * numbers worked out by hand. Drawing tests read the list of draw commands, whose corners count
 * pixels from the top left, while the layout tests read screen rectangles measured from the bottom
 * left. Layout runs either through a frame, which also exercises the kept list of groups, or by
 * calling ApplyLayout on one group. The last test changes components between two builds of the
 * draw list to show that the second build follows.
 */
#include "engine/render/draw_list_module.h"
#include "engine/ui/ui_fixture.h"

namespace uitest {

TEST_F(UITest, DrawCommandsCarryGroupAlphaOrderAndScreenCorners) {
  RectTransform* panel = Box("panel", nullptr, {100, 200}, {300, 100});
  // The group sits on the same object as the image and still counts for it: 0.8 x 0.5 = 0.4. The
  // label below has both groups above its opaque colour: 0.5 x 0.5 = 0.25.
  panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Image* back = panel->gameObject()->AddComponent<Image>();
  back->color = {1, 0, 0, 0.8f};
  RectTransform* inner = Box("inner", panel, {0, 0}, {100, 100});
  inner->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Text* label = inner->gameObject()->AddComponent<Text>();
  label->text = "Hi";
  label->fontSize = 30;
  // Sorting order 3 puts this canvas's image last in the list, after the panel and its label.
  Canvas* top = UI::CreateCanvas("Top", 3);
  ImageBox("onTop", top->transform(), {0, 0}, {10, 10});
  ImageBox("hidden", nullptr, {0, 0}, {10, 10})->color.a = 0;  // fully transparent: not drawn

  auto draws = Draws();
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_FLOAT_EQ(draws[0].color.a, 0.4f);
  EXPECT_FLOAT_EQ(draws[1].color.a, 0.25f);
  EXPECT_EQ(draws[1].kind, DrawCommand::Text);
  EXPECT_EQ(draws[1].text, "Hi");
  EXPECT_EQ(draws[1].fontSize, 30);
  // Top-left, top-right, bottom-right, bottom-left in top-left screen pixels.
  float y = kReferenceHeight;
  // The panel spans 200 to 300 from the bottom, so its top edge is y - 300 and its bottom edge y -
  // 200 once counted from the top.
  EXPECT_EQ(draws[0].corners[0], (Vector2{100, y - 300}));
  EXPECT_EQ(draws[0].corners[2], (Vector2{400, y - 200}));
  EXPECT_EQ(draws[0].sortKey, (int64_t{1} << 40));
  // One step of canvas sorting order is worth 1 << 20 in the key, so order 3 adds three of them to
  // the main canvas's key.
  EXPECT_EQ(draws[2].sortKey, (int64_t{1} << 40) + 3 * (1 << 20));
  // The sequence rises along the list, which tells parent from child where their keys do not.
  EXPECT_LT(draws[0].sequence, draws[1].sequence);
  EXPECT_LT(draws[1].sequence, draws[2].sequence);
}

// A label inside a button that pops in from scale 0 must not show before its button does, and
// grows with it when the button pulses.
TEST_F(UITest, TextSizeFollowsTheScaleOfItsTransform) {
  RectTransform* button = Box("button", nullptr, {100, 200}, {300, 100});
  RectTransform* labelRect = Box("label", button, {0, 0}, {300, 100});
  Text* label = labelRect->gameObject()->AddComponent<Text>();
  label->text = "Start live";
  label->fontSize = 40;
  // Scale goes on the button, not on the label, so the label has to pick it up from its parent.
  const struct {
    float scale;
    size_t draws;
    float fontSize;
  } cases[] = {{1, 1, 40}, {0, 0, 0}, {1.1f, 1, 44}, {0.005f, 0, 0}, {-1, 1, 40}};
  // 40 x 1.1 gives 44. At 0.005 the size would be 0.2, too small to draw, so no command is
  // expected, just as at 0. A mirrored scale of -1 counts by its magnitude and stays at 40.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    button->set_localScale({c.scale, c.scale, 1});
    auto draws = Draws();
    ASSERT_EQ(draws.size(), c.draws);
    // With no draws expected the list is empty and must not be indexed.
    if (c.draws) {
      EXPECT_FLOAT_EQ(draws[0].fontSize, c.fontSize);
    }
  }
}

TEST_F(UITest, FilledImagePassesItsFillAndPreserveAspectNarrowsTheQuad) {
  Image* img = ImageBox("img", nullptr, {0, 0}, {400, 100});
  Sprite s;
  s.name = "square";
  s.size = {50, 50};
  // The sprite has to be in the library before SetSprite looks it up by name.
  SpriteLibrary::Instance().Add(s);
  img->SetSprite("square");
  img->type = ImageType::Filled;
  img->fillMethod = FillMethod::Radial360;
  img->fillAmount = 0.3f;
  img->preserveAspect = true;
  // at() throws on an empty list, so an image that was not drawn fails the test instead of reading
  // past the end.
  auto d = Draws().at(0);
  EXPECT_EQ(d.sprite, SpriteLibrary::Instance().Get("square"));
  EXPECT_EQ(d.fill, FillMethod::Radial360);
  EXPECT_FLOAT_EQ(d.fillAmount, 0.3f);
  EXPECT_EQ(d.corners[0].x, 150);  // 100 x 100, centred in the 400 x 100 rectangle
  EXPECT_EQ(d.corners[1].x, 250);
}

TEST_F(UITest, TextBestFitPicksTheLargestSizeThatFits) {
  // Text, the box it must fit, and the size expected. Each expected size is the last whole one
  // that fits: for two lines in 80 px, 34 would need 2 x 1.2 x 34 = 81.6.
  struct Case {
    const char* text;
    Vector2 box;
    int expect;
  };
  // 0.55 em per glyph, 1.2 em per line; sizes 10..40.
  const Case cases[] = {
      {"abcd", {1000, 1000}, 40},           // roomy: the maximum
      {"abcdefghij", {110, 1000}, 20},      // 10 glyphs in 110 px: 11 px each
      {"aaaa bbbb", {100, 80}, 33},         // two lines of 4: 2 x 1.2 x 33 = 79.2
      {"aaaa bbbb cccc", {100, 100}, 27},   // three lines: 3 x 1.2 x 27 = 97.2
      {"line\nline", {1000, 48}, 20},       // explicit break: 2 x 24 = 48
      {"unbreakable-word", {50, 500}, 10},  // never fits: the minimum
  };
  RectTransform* rt = Box("label", nullptr, {0, 0}, {100, 100});
  Text* t = rt->gameObject()->AddComponent<Text>();
  t->resizeTextForBestFit = true;
  t->resizeTextMinSize = 10;
  t->resizeTextMaxSize = 40;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    t->text = c.text;
    // The box is passed in, so the label's own 100 x 100 rectangle plays no part in these cases.
    EXPECT_EQ(t->FinalFontSize(c.box), c.expect);
  }
  t->text = "abcd";
  t->resizeTextForBestFit = false;
  // Lies above the best-fit maximum of 40 on purpose: with best fit off, the limits do not apply
  // and 55 comes back unchanged.
  t->fontSize = 55;
  EXPECT_EQ(t->finalFontSize(), 55);
}

TEST_F(UITest, HorizontalLayoutPlacesChildrenInSiblingOrder) {
  RectTransform* row = Box("row", nullptr, {100, 100}, {500, 100});
  auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  h->spacing = 10;
  // Left 20 and top 5. The first child starts at x = 100 + 20, and its top is at 200 - 5 = 195, so
  // a height of 50 puts its bottom at 145.
  h->padding = {20, 0, 5, 0};
  h->childForceExpandWidth = false;
  h->childForceExpandHeight = false;
  RectTransform* a = Box("a", row, {0, 0}, {100, 50});
  RectTransform* b = Box("b", row, {0, 0}, {60, 50});
  RectTransform* off = Box("off", row, {0, 0}, {60, 50});
  // An inactive child takes neither a place nor spacing.
  off->gameObject()->SetActive(false);
  Frame();
  EXPECT_EQ(a->screenRect(), (Rect{120, 145, 100, 50}));
  // 120 + 100 + 10 spacing = 230.
  EXPECT_EQ(b->screenRect(), (Rect{230, 145, 60, 50}));
  // Control plus expand: the free width is shared and the height filled.
  h->childControlWidth = h->childControlHeight = true;
  h->childForceExpandWidth = h->childForceExpandHeight = true;
  b->SetAsFirstSibling();
  Frame();
  // Free width is 500 - 20 padding - 10 spacing - 160 for both children = 310, so each gets 155
  // more. Height is 100 - 5 = 95. As first sibling b now starts the row, and a follows at 120 +
  // 215 + 10 = 345.
  EXPECT_EQ(b->screenRect(), (Rect{120, 100, 60 + 155, 95}));
  EXPECT_EQ(a->screenRect(), (Rect{345, 100, 100 + 155, 95}));
}

TEST_F(UITest, VerticalLayoutAlignsTheColumn) {
  RectTransform* col = Box("col", nullptr, {0, 0}, {200, 400});
  auto* v = col->gameObject()->AddComponent<VerticalLayoutGroup>();
  v->spacing = 20;
  v->childForceExpandWidth = v->childForceExpandHeight = false;
  v->childAlignment = TextAnchor::LowerCenter;
  RectTransform* a = Box("a", col, {0, 0}, {100, 100});
  RectTransform* b = Box("b", col, {0, 0}, {50, 100});
  v->ApplyLayout();
  // The column is 100 + 20 + 100 = 220 high and rests on the bottom edge, so the first child sits
  // at 120 and the last at 0. Each is centred by its own width: (200 - 100) / 2 = 50 and (200 -
  // 50) / 2 = 75.
  EXPECT_EQ(a->screenRect(), (Rect{50, 120, 100, 100}));
  EXPECT_EQ(b->screenRect(), (Rect{75, 0, 50, 100}));
}

TEST_F(UITest, GridFillsRowsFromTheUpperLeft) {
  RectTransform* grid = Box("grid", nullptr, {0, 0}, {400, 400});
  auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 50};
  g->spacing = {10, 20};
  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 2;
  std::vector<RectTransform*> cells;
  // The 1 x 1 size is a throwaway; the grid sets its children to cellSize.
  for (int i = 0; i < 3; ++i) cells.push_back(Box("cell", grid, {0, 0}, {1, 1}));
  Frame();
  EXPECT_EQ(cells[0]->screenRect(), (Rect{0, 350, 100, 50}));
  EXPECT_EQ(cells[1]->screenRect(), (Rect{110, 350, 100, 50}));
  // The third cell wraps to a second row: 350 - 50 - 20 = 280.
  EXPECT_EQ(cells[2]->screenRect(), (Rect{0, 280, 100, 50}));
  g->constraint = GridLayoutGroup::Constraint::Flexible;  // 400 px holds 3 columns
  g->childAlignment = TextAnchor::UpperRight;
  g->ApplyLayout();
  // Three columns take 3 x 100 + 2 x 10 = 320, leaving 80 on the left when aligned right. Cells
  // still fill from left to right, so the third is at 80 + 2 x 110 = 300.
  EXPECT_EQ(cells[0]->screenRect(), (Rect{80, 350, 100, 50}));
  EXPECT_EQ(cells[2]->screenRect(), (Rect{300, 350, 100, 50}));
}

// The pass keeps its list of layout groups between frames; every change that adds a group to it
// or takes one out shows in the next frame.
TEST_F(UITest, LayoutGroupsComeAndGoWithTheFrameAfterAChange) {
  RectTransform* row = Box("row", nullptr, {0, 0}, {400, 100});
  RectTransform* a = Box("a", row, {0, 0}, {100, 50});
  RectTransform* b = Box("b", row, {0, 0}, {100, 50});
  Frame();  // the list is made, with no group in it
  auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  h->childForceExpandWidth = h->childForceExpandHeight = false;
  Frame();
  EXPECT_EQ(b->screenRect().x, 100) << "a group added later is applied";

  // Moved away from the place the group gave it, so a group that still ran would pull it back to
  // 100.
  b->set_anchoredPosition({300, 0});
  h->set_enabled(false);
  Frame();
  EXPECT_EQ(b->screenRect().x, 300) << "a disabled group leaves its children alone";
  h->set_enabled(true);
  row->gameObject()->SetActive(false);
  // Takes the child out and back while the row is inactive, so the next layout has to cope with a
  // tree that changed unseen.
  b->SetParent(canvas->transform());
  b->SetParent(row, false);
  row->gameObject()->SetActive(true);
  Frame();
  EXPECT_EQ(b->screenRect().x, 100) << "enabled again and reactivated";

  // Under a disabled nested canvas the group waits; moved out from under it, it applies again.
  RectTransform* holder = Box("holder", nullptr, {0, 0}, {400, 400});
  auto* nested = holder->gameObject()->AddComponent<Canvas>();
  row->SetParent(holder, false);
  nested->set_enabled(false);
  // Again a position the group would overwrite with 0 if it ran under the disabled canvas.
  a->set_anchoredPosition({250, 0});
  Frame();
  EXPECT_EQ(a->anchoredPosition().x, 250);
  row->SetParent(canvas->transform(), false);
  Frame();
  EXPECT_EQ(a->screenRect().x, 0);
}

}  // namespace uitest

namespace uitest {

TEST_F(UITest, ComponentChangesReachTheNextPassAndTheDrawList) {
  Image* img = ImageBox("img", nullptr, {0, 0}, {100, 100});
  ASSERT_EQ(Draws().size(), 1u);
  GameObject* go = img->gameObject();
  // Swaps the graphic on an object the draw list has already seen; the next build must drop the
  // image and pick up the text and the group's alpha.
  Object::DestroyImmediate(img);
  go->AddComponent<Text>()->text = "now a label";
  go->AddComponent<CanvasGroup>()->alpha = 0.5f;
  auto draws = DrawList::Get().Build();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].kind, DrawCommand::Text);
  EXPECT_FLOAT_EQ(draws[0].color.a, 0.5f);
  // A graphic on a plain object gets a rectangle of its own.
  GameObject* plain = GameObject::Create("plain", canvas->transform());
  plain->AddComponent<Image>();
  ASSERT_NE(UI::RectOf(plain), nullptr);
  EXPECT_EQ(Draws().size(), 2u);
  EXPECT_EQ(GroupStateOf(go).alpha, 0.5f);
}

}  // namespace uitest
