#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "uikit/ui_build.h"
#include "uikit/wiring.h"

using namespace eng;
namespace ui = GameScenes::ui;

namespace {

// A canvas over the reference screen; positions are read back as centres relative to its middle.
struct UiBuild : ::testing::Test {
  Engine engine;
  ScopedLogCapture log;
  Transform* root = UI::CreateCanvas("Canvas")->transform();

  static Vector2 Centre(const RectTransform* rt) {
    Rect r = rt->screenRect();
    return {r.x + r.width / 2 - 540, r.y + r.height / 2 - 960};
  }
  void Frame() { engine.Step(1.0 / 60); }
};

TEST_F(UiBuild, LookRowsGoUnderTheirParentsWithTheirTexts) {
  const ui::LookRow look[] = {
      {"", {.name = "Panel", .pos = {100, 200}, .size = {400, 300}, .sprite = "scenes/button"}},
      {"Panel", {.name = "Title", .pos = {0, 100}, .size = {300, 60}}, ui::TextStyle{.text = "Hi"}},
      {"Panel", {.name = "Fill", .color = {{1, 0, 0, 1}}, .stretch = true, .inset = 10}},
  };
  const ui::Look built = ui::BuildLook(root, look);

  RectTransform* panel = built["Panel"];
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->parent(), root);
  EXPECT_EQ(built["Title"]->parent(), panel);
  EXPECT_EQ(Centre(built["Title"]), (Vector2{100, 300}));
  ASSERT_NE(built.Get<Text>("Title"), nullptr);
  EXPECT_EQ(built.Get<Text>("Title")->text, "Hi");
  EXPECT_FALSE(built.Get<Text>("Title")->raycastTarget);
  EXPECT_EQ(built.Get<Image>("Title"), nullptr);  // neither sprite nor colour
  EXPECT_NE(built.Get<Image>("Panel"), nullptr);
  Rect fill = built["Fill"]->screenRect();
  EXPECT_EQ((Vector2{fill.width, fill.height}), (Vector2{380, 280}));
  EXPECT_EQ(Centre(built["Fill"]), (Vector2{100, 200}));
  EXPECT_FALSE(log.Contains("look:"));
}

// A table mistake is logged and the row still built, so the screen shows what is wrong.
TEST_F(UiBuild, LookTableMistakesAreLogged) {
  const ui::LookRow look[] = {
      {"Later", {.name = "Early"}},
      {"", {.name = "Later"}},
      {"", {.name = "Later"}},
  };
  const ui::Look built = ui::BuildLook(root, look);
  EXPECT_TRUE(log.Contains("look: 'Early' is under 'Later', which is not one earlier row"));
  EXPECT_TRUE(log.Contains("look: two rows at 'Later'"));
  ASSERT_NE(built["Early"], nullptr);
  EXPECT_EQ(built["Early"]->parent(), root);
  EXPECT_EQ(built["Missing"], nullptr);
  EXPECT_TRUE(log.Contains("look: no row named 'Missing'"));
}

// Rows sharing a name (every button's "Label") are told apart by the end of their path.
TEST_F(UiBuild, RowsSharingANameAreFoundByTheirPath) {
  const ui::LookRow look[] = {
      {"", {.name = "Panel"}},       {"Panel", {.name = "Ok"}},
      {"Ok", {.name = "Label"}},     {"Panel", {.name = "Cancel"}},
      {"Cancel", {.name = "Label"}}, {"Cancel/Label", {.name = "Shadow"}},
  };
  const ui::Look built = ui::BuildLook(root, look);
  ASSERT_NE(built["Ok/Label"], nullptr);
  EXPECT_EQ(built["Ok/Label"]->parent(), built["Ok"]);
  EXPECT_EQ(built["Panel/Cancel/Label"]->parent(), built["Cancel"]);
  EXPECT_EQ(built["Shadow"]->parent(), built["Cancel/Label"]);
  EXPECT_FALSE(log.Contains("look:"));
  EXPECT_EQ(built["Label"], nullptr);
  EXPECT_TRUE(log.Contains("look: 2 rows answer to 'Label'; name it by its path"));
  EXPECT_EQ(built["el"], nullptr);  // a path ends at a whole name
}

// The rows and grids of the first screens, as they were placed by hand before.
TEST_F(UiBuild, RowsAndGridsPlaceChildrenWhereTheHandWrittenFormulasDid) {
  RectTransform* row = ui::Rect(root, {.name = "Row", .pos = {0, -560}, .size = {480, 100}});
  for (int i = 0; i < 4; ++i) ui::Rect(row, {.name = "J" + std::to_string(i), .size = {90, 90}});
  ui::Row(row, {.spacing = 20});
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    auto* child = static_cast<RectTransform*>(row->GetChild(i));
    EXPECT_EQ(Centre(child), (Vector2{-165.0f + 110.0f * i, -560}));
    EXPECT_EQ(child->screenRect().width, 90);
  }

  // Nine scene buttons, three to a row, and a tenth starting a fourth row on the left.
  RectTransform* grid = ui::Rect(root, {.name = "Grid", .pos = {0, 130}, .size = {980, 470}});
  for (int i = 0; i < 10; ++i) ui::Rect(grid, {.name = "B" + std::to_string(i), .size = {1, 1}});
  ui::Grid(grid, {.cell = {320, 130}, .spacing = {10, 40}, .columns = 3});
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    auto* child = static_cast<RectTransform*>(grid->GetChild(i));
    EXPECT_EQ(Centre(child), (Vector2{-330.0f + 330.0f * (i % 3), 300.0f - 170.0f * (i / 3)}));
    EXPECT_EQ(child->screenRect().width, 320);
  }
}

// A live row places a child added later; a row placed once leaves its children to their tweens.
TEST_F(UiBuild, RowPlacedOnceLeavesItsChildrenAlone) {
  RectTransform* live = ui::Rect(root, {.name = "Live", .size = {300, 100}});
  RectTransform* once = ui::Rect(root, {.name = "Once", .size = {300, 100}});
  RectTransform* bouncing = ui::Rect(once, {.name = "Bouncing", .size = {100, 100}});
  ui::Rect(live, {.name = "First", .size = {100, 100}});
  ui::Row(live, {});
  ui::Row(once, {.placeOnce = true});

  RectTransform* second = ui::Rect(live, {.name = "Second", .size = {100, 100}});
  Vector2 rest = bouncing->anchoredPosition();
  bouncing->set_anchoredPosition(rest + Vector2{0, 10});
  Frame();
  EXPECT_EQ(Centre(second), (Vector2{50, 0}));
  EXPECT_EQ(bouncing->anchoredPosition(), (rest + Vector2{0, 10}));
}

TEST(CheckWired, NamesEveryMissingReferenceOfItsOwner) {
  ScopedLogCapture log;
  Engine engine;
  Ref<GameObject> set = GameObject::Create("Set");
  Ref<GameObject> unset;
  eng::Text* none = nullptr;
  EXPECT_TRUE(GameScenes::CheckWired("Owner", {{"Set", set}}));
  EXPECT_FALSE(GameScenes::CheckWired("Owner", {{"Set", set}, {"Unset", unset}, {"Raw", none}}));
  EXPECT_TRUE(log.Contains("Owner: 'Unset' not wired"));
  EXPECT_TRUE(log.Contains("Owner: 'Raw' not wired"));
  EXPECT_FALSE(log.Contains("'Set' not wired"));
}

}  // namespace
