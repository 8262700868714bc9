/*
 * Checks how a scene is listed for road scripts and how a script decides whether a named object
 * can be tapped. The fixture builds one screen of overlapping UI and world objects, then steps a
 * single frame, and the tests read the result through the object list, the script player and the
 * captured log. Expected values are in top-left reference pixels on a 1080 by 1920 screen, so
 * moving one box in the setup can change the tap result of another that overlaps it.
 */
#include <gtest/gtest.h>

#include <map>

#include "app/dump.h"
#include "app/script.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"

using namespace eng;

namespace {

// A screen with every case a road script meets: a button with its label, a switched-off one,
// one under a popup's shade, a hidden one, one in a group that lets taps through, world objects
// with and without a collider, one under the UI, a kept-alive overlay and a nameless object.
struct DumpTest : ::testing::Test {
  // GoogleTest makes a new fixture for each test, so the scene, clock and captured log start
  // afresh each time.
  Engine engine;
  ScopedLogCapture log;
  Canvas* canvas = nullptr;

  // A box placed in top-left reference pixels.
  RectTransform* Box(const std::string& name, Transform* parent, Rect r) {
    // Anchors and pivot all sit at the bottom-left corner, where y grows upwards, so the top-left
    // y has to be flipped and the height taken off. For PlayButton, y 200 and height 100 give 1920
    // - 200 - 100 = 1620. The Image added at the end gives the box something that can catch a tap.
    RectTransform* rt = UI::CreateElement(name, parent);
    rt->set_anchorMin({0, 0});
    rt->set_anchorMax({0, 0});
    rt->set_pivot({0, 0});
    rt->set_anchoredPosition({r.x, kReferenceHeight - r.y - r.height});
    rt->set_sizeDelta({r.width, r.height});
    rt->gameObject()->AddComponent<Image>();
    return rt;
  }
  Button* ButtonBox(const std::string& name, Transform* parent, Rect r) {
    return Box(name, parent, r)->gameObject()->AddComponent<Button>();
  }
  GameObject* WorldSprite(const std::string& name, Vector2 at, bool collider) {
    // The renderer is handed this sprite's address, so the sprite must outlive the call; being
    // static, it is built once and shared by all world sprites.
    static Sprite square = [] {
      Sprite s;
      s.name = "square";
      s.size = {100, 100};  // one unit at 100 pixels per unit
      return s;
    }();
    GameObject* go = GameObject::Create(name);
    go->transform()->set_position({at.x, at.y, 0});
    go->AddComponent<SpriteRenderer>()->set_sprite(&square);
    if (collider) go->AddComponent<BoxCollider2D>();
    return go;
  }

  void SetUp() override {
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    canvas = UI::CreateCanvas("HomeCanvas");
    Transform* root = canvas->transform();
    RectTransform* play =
        UI::RectOf(ButtonBox("PlayButton", root, {100, 200, 300, 100})->gameObject());
    RectTransform* label = UI::CreateElement("Label", play);
    // Stretching gives the label its button's exact rectangle, so it lies on top of the button at
    // the button's own centre.
    label->StretchToParent();
    label->gameObject()->AddComponent<Text>()->text = "Play";
    ButtonBox("OffButton", root, {500, 200, 300, 100})->interactable = false;
    ButtonBox("HiddenButton", root, {100, 400, 300, 100})->gameObject()->SetActive(false);
    RectTransform* group = Box("Group", root, {0, 0, 1080, 1920});
    // This box fills the screen and comes after PlayButton and OffButton, so it would catch their
    // taps if it blocked raycasts. The setting also reaches GhostButton inside it, which is
    // therefore listed as active but not interactable.
    group->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    ButtonBox("GhostButton", group, {100, 600, 300, 100});
    ButtonBox("CoveredButton", root, {100, 1000, 300, 100});
    RectTransform* faded = Box("Faded", root, {0, 0, 1080, 1920});
    faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
    // Alpha 0 hides the group, but its full-screen image must also stop being a raycast target, or
    // it could take the taps meant for the boxes beneath.
    faded->GetComponent<Image>()->raycastTarget = false;
    ButtonBox("FadedButton", faded, {500, 400, 300, 100});
    ButtonBox("OffscreenButton", root, {1100, 1400, 200, 100});
    ButtonBox("ClearButton", root, {500, 1400, 200, 100})->GetComponent<Image>()->color =
        Color::clear();
    // The higher order puts the popup above HomeCanvas. Its shade spans y 900 to 1200 and so
    // covers the centre of CoveredButton at y 1050.
    Canvas* popup = UI::CreateCanvas("PopupCanvas", 10);
    Box("Shade", popup->transform(), {0, 900, 1080, 300});
    UI::CreateElement("", root);  // nameless: left out

    // The screen centre (540, 960) is the world origin and one unit is 100 pixels: x = 540 + 2 *
    // 100 = 740, y = 960 - 3 * 100 = 660.
    WorldSprite("Crate", {2, 3}, true);       // screen centre (740, 660)
    WorldSprite("Cloud", {-2, 3}, false);     // (340, 660)
    WorldSprite("Buried", {-2.9f, 7}, true);  // (250, 260): under PlayButton

    Canvas* ad = UI::CreateCanvas("AdOverlay", 100);
    engine.DontDestroyOnLoad(ad->gameObject());
    ButtonBox("AdCloseButton", ad->transform(), {900, 40, 120, 120});
    // The frame also moves the clock to 1/60 s, about 0.0167, which the dump header prints as
    // 0.02.
    engine.Step(1.0 / 60);
  }

  // Keyed by path for lookup, which loses the listing order and keeps only the last of two entries
  // with the same path. Tests of order or count call DumpObjects directly.
  std::map<std::string, app::DumpEntry> ByPath() {
    std::map<std::string, app::DumpEntry> out;
    for (auto& e : app::DumpObjects(engine)) out[e.path] = e;
    return out;
  }
};

}  // namespace

TEST_F(DumpTest, ListsWhatIsOnScreenWithRectanglesAndWhetherATapReachesIt) {
  auto entries = ByPath();
  struct Case {
    const char* path;
    Rect rect;
    bool active, interactable;
  } cases[] = {
      {"HomeCanvas", {0, 0, 1080, 1920}, true, false},
      {"HomeCanvas/PlayButton", {100, 200, 300, 100}, true, true},
      {"HomeCanvas/PlayButton/Label", {100, 200, 300, 100}, true, false},  // its taps go up
      {"HomeCanvas/OffButton", {500, 200, 300, 100}, true, false},
      {"HomeCanvas/HiddenButton", {100, 400, 300, 100}, false, false},
      {"HomeCanvas/Group/GhostButton", {100, 600, 300, 100}, true, false},
      {"HomeCanvas/CoveredButton", {100, 1000, 300, 100}, true, false},
      {"PopupCanvas/Shade", {0, 900, 1080, 300}, true, false},
      {"Crate", {690, 610, 100, 100}, true, true},
      {"Cloud", {290, 610, 100, 100}, true, false},
      {"Buried", {200, 210, 100, 100}, true, false},
      {"AdOverlay/AdCloseButton", {900, 40, 120, 120}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Stops the test on a missing path, since the lookup below would otherwise insert a blank
    // entry and compare that.
    ASSERT_TRUE(entries.count(c.path));
    const app::DumpEntry& e = entries[c.path];
    EXPECT_NEAR(e.rect.x, c.rect.x, 0.5f);
    EXPECT_NEAR(e.rect.y, c.rect.y, 0.5f);
    EXPECT_NEAR(e.rect.width, c.rect.width, 0.5f);
    EXPECT_NEAR(e.rect.height, c.rect.height, 0.5f);
    EXPECT_EQ(e.active, c.active);
    EXPECT_EQ(e.interactable, c.interactable);
  }
  // Objects with no place on screen and nameless ones are not listed.
  EXPECT_FALSE(entries.count("Main Camera"));
  // A nameless child would show up as a path ending in a slash, such as "HomeCanvas/".
  for (auto& [path, e] : entries) EXPECT_FALSE(path.ends_with("/")) << path;
}

TEST_F(DumpTest, KeptAliveObjectsComeAfterTheActiveScene) {
  auto entries = app::DumpObjects(engine);
  ASSERT_FALSE(entries.empty());
  // The camera was created first but has no place on screen, so the canvas leads the list.
  EXPECT_EQ(entries.front().path, "HomeCanvas");
  EXPECT_EQ(entries.back().path, "AdOverlay/AdCloseButton");
}

TEST_F(DumpTest, ScriptCommandLogsAHeaderAndOneLinePerObject) {
  auto parsed = app::ParseScript("at 0 dump\n", "road.txt");
  ASSERT_TRUE(parsed.script) << parsed.error;
  app::ScriptPlayer player(engine, *parsed.script);
  // The line is due at 0 and the clock is already past that, so this one call runs it without
  // another frame.
  player.BeforeFrame();
  EXPECT_TRUE(player.failures().empty());
  std::string scene = engine.scenes().GetActiveScene()->name();
  EXPECT_TRUE(log.Contains(
      fmt::format("dump at 0.02 s, scene {}: {} objects", scene, app::DumpObjects(engine).size())));
  EXPECT_TRUE(
      log.Contains("dump: HomeCanvas/PlayButton x=100 y=200 w=300 h=100 active=1 interactable=1"));
  EXPECT_TRUE(log.Contains(
      "dump: HomeCanvas/HiddenButton x=100 y=400 w=300 h=100 active=0 interactable=0"));
  // A word after dump makes the whole script fail to parse.
  EXPECT_FALSE(app::ParseScript("at 0 dump now\n", "road.txt").script);
}

// A road taps only what a person could: drawn, on screen, and the topmost target at its centre.
TEST_F(DumpTest, TapReachNamesWhyAnObjectCannotBeTapped) {
  // Objects are looked up by bare name, not by path, and a hidden object gets the same refusal as
  // one that does not exist. PlayButton passes although its label lies over it, because the
  // label's taps go up to the button; for Buried, the same label counts as a cover.
  struct Case {
    const char* name;
    const char* refusal;  // empty: it can be tapped
  } cases[] = {
      {"PlayButton", ""},
      {"ClearButton", ""},  // an invisible hit area still takes the tap
      {"Crate", ""},
      {"AdCloseButton", ""},
      {"HiddenButton", "no active object of that name"},
      {"FadedButton", "it is not drawn"},
      {"OffscreenButton", "it is off screen at 1200 1450"},
      {"CoveredButton", "PopupCanvas/Shade covers its centre 250 1050"},
      {"Buried", "HomeCanvas/PlayButton/Label covers its centre 250 260"},
      {"Cloud", "nothing takes a tap at its centre 340 660"},
      {"Nobody", "no active object of that name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app::TapReach r = app::ScriptPlayer::DefaultLocator(c.name);
    EXPECT_EQ(r.refusal, c.refusal);
    // A point is given exactly when there is no refusal.
    EXPECT_EQ(r.point.has_value(), std::string_view(c.refusal).empty());
  }
  // The script fails at the line and sends no press.
  auto parsed = app::ParseScript("at 0 tap-object CoveredButton\n", "road.txt");
  ASSERT_TRUE(parsed.script) << parsed.error;
  app::ScriptPlayer player(engine, *parsed.script);
  player.BeforeFrame();
  // Must hold before the first failure is read below.
  ASSERT_EQ(player.failures().size(), 1u);
  EXPECT_EQ(player.failures()[0],
            "road.txt:1: tap-object CoveredButton failed: PopupCanvas/Shade covers its centre 250 "
            "1050");
  // Runs a frame after the refused tap, so the check looks at input as it stands once the game has
  // moved on.
  engine.Step(1.0 / 60);
  EXPECT_FALSE(Input::Get().GetMouseButtonDown(0));
}
