/*
 * Checks small widget components by stepping the engine and then reading transforms, events and
 * the draw list. The safe-area and frame-rate groups build on WidgetTest and its canvas, while the
 * last two tests create a bare engine of their own. Where a component reads its fields as it
 * wakes, the test fills them in on an inactive object and activates it afterwards. Expected
 * positions are written out as numbers for a 1080 by 1920 screen unless a test changes the size.
 */
#include <string>

#include "engine/core/scene.h"
#include "engine/render/particles.h"
#include "game/core/widgets/widget_fixture.h"
#include "game/framework/utilities/color_helper.h"
#include "game/framework/widgets/cut_out_mask_ui.h"
#include "game/framework/widgets/fps_display.h"
#include "game/framework/widgets/safe_area.h"
#include "game/framework/widgets/utility_components.h"

using namespace Framework;
using eng::Vector2;

namespace {

struct WidgetsSafeArea : WidgetTest {
  // Sim is static and outlives the test, so it is reset here; otherwise a simulated notch would
  // carry over into later tests.
  ~WidgetsSafeArea() override { SafeArea::Sim = SafeArea::SimDevice::None; }
  eng::RectTransform* panel = Box("Panel", nullptr, {0, 0}, {0, 0});
  // Returns a fitter that wakes with its panel and flags already set. Set Sim and the screen size
  // before calling this, because the tests check the anchors straight afterwards without running a
  // frame.
  SafeArea* Fit(bool conformX, bool conformY) {
    auto* go = eng::GameObject::Create("Fitter");
    go->SetActive(false);  // scene data is in place before the component wakes
    auto* s = go->AddComponent<SafeArea>();
    s->_conformX = conformX;
    s->_conformY = conformY;
    s->_panels = {panel};
    go->SetActive(true);
    return s;
  }
  void ExpectAnchors(Vector2 min, Vector2 max) {
    EXPECT_NEAR(panel->anchorMin().x, min.x, 1e-4f);
    EXPECT_NEAR(panel->anchorMin().y, min.y, 1e-4f);
    EXPECT_NEAR(panel->anchorMax().x, max.x, 1e-4f);
    EXPECT_NEAR(panel->anchorMax().y, max.y, 1e-4f);
  }
};

TEST_F(WidgetsSafeArea, PanelsFollowTheSimulatedInsets) {
  SafeArea::Sim = SafeArea::SimDevice::NotchPhone;
  Fit(true, true);
  // The upper inset is 1 - 0.945813 = 0.054187 of the height and the lower one 0.041872; the sides
  // have none.
  ExpectAnchors({0, 0.041872f}, {1, 0.945813f});
}

TEST_F(WidgetsSafeArea, WithoutVerticalConformingOnlyTheSidesMove) {
  eng::Input::Get().screenWidth = 1920;  // landscape
  eng::Input::Get().screenHeight = 1080;
  SafeArea::Sim = SafeArea::SimDevice::NotchPhone;
  Fit(true, false);
  // In landscape the 0.054187 inset applies to both sides: 0.054187 on the left and 1 - 0.054187 =
  // 0.945813 on the right. The vertical anchors stay at 0 and 1 because conformY is off.
  ExpectAnchors({0.054187f, 0}, {0.945813f, 1});
}

TEST_F(WidgetsSafeArea, WithoutPanelsItRemovesItself) {
  auto* go = eng::GameObject::Create("Fitter");
  // Added to an active object with no panels assigned, which is the case being tested.
  go->AddComponent<SafeArea>();
  Frame();
  EXPECT_EQ(go->GetComponent<SafeArea>(), nullptr);
  // The real screen has no insets: a fitted panel fills it.
  Fit(true, true);
  ExpectAnchors({0, 0}, {1, 1});
}

struct WidgetsFrameRate : WidgetTest {
  eng::GameObject* go = eng::GameObject::Create("Overlay");
  // Gives the first label's text, or a marker when nothing is drawn, so that a missing label fails
  // a comparison instead of reading an empty vector.
  std::string Text() {
    auto labels = Labels();
    return labels.empty() ? "<none>" : labels.front().text;
  }
};

TEST_F(WidgetsFrameRate, CounterShowsNothingUntilItHasMeasured) {
  auto* counter = go->AddComponent<FPSCounter>();
  Frames(120);  // the idle start
  EXPECT_EQ(Text(), "<none>");
  // 120 idle frames are 2 s at 60 fps. 59 more stay just short of a further second, and the next 3
  // cross it, so the first figure appears.
  Frames(59);  // most of the first interval: still no made-up figure
  EXPECT_EQ(Text(), "<none>");
  EXPECT_FALSE(counter->fps().has_value());
  Frames(3);
  EXPECT_EQ(Text(), "FPS: 60");
  auto label = Labels().front();
  EXPECT_EQ(label.color, ColorHelper::Lime);
  // Integer division: 1920 / 50 gives 38.
  EXPECT_EQ(label.fontSize, 1920 / 50);
  EXPECT_EQ(label.corners[0], (Vector2{0, 0}));
  EXPECT_EQ(label.corners[2], (Vector2{170, 40}));
}

TEST_F(WidgetsFrameRate, CounterColoursFollowTheRate) {
  struct Case {
    double dt;
    const char* text;
    eng::Color color;
  } cases[] = {{1.0 / 60, "FPS: 60", ColorHelper::Lime},
               {1.0 / 40, "FPS: 40", ColorHelper::Yellow},
               {1.0 / 30, "FPS: 30", ColorHelper::Red}};
  // Each rate gets a new counter. The old one is destroyed at the end of the pass, as a leftover
  // would draw a second label and break the size check.
  for (const Case& c : cases) {
    go->SetActive(false);  // scene data is in place before the component wakes
    auto* counter = go->AddComponent<FPSCounter>();
    counter->_anchor = FPSCounter::Anchor::RightBottom;
    // With no idle time, measuring starts at once and 2.5 s of frames is enough for a figure.
    counter->_idleTime = 0;
    go->SetActive(true);
    eng::Time::set_timeScale(0);  // a paused game still draws frames
    // Simulates 2.5 s at the given rate, about 150, 100 or 75 frames.
    for (int i = 0; i < 2.5 / c.dt; ++i) engine.Step(c.dt);
    auto labels = Labels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, c.text);
    EXPECT_EQ(labels[0].color, c.color);
    // The 170 by 40 label sits in the far corner, so its first corner is at (910, 1880).
    EXPECT_EQ(labels[0].corners[0], (Vector2{1080 - 170, 1920 - 40}));
    eng::Object::DestroyImmediate(counter);
    eng::Time::set_timeScale(1);
  }
}

TEST_F(WidgetsFrameRate, DisplayShowsSmoothedTimeAndRate) {
  auto* display = go->AddComponent<FPSDisplay>();
  Frames(200);
  EXPECT_NEAR(display->deltaTime, 1.0f / 60, 1e-4f);
  auto labels = Labels();
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].text, "16.7 ms (60 fps)");
  EXPECT_EQ(labels[0].color, (eng::Color{1, 1, 0, 1}));
  // Evaluated from left to right in integers: 3840 / 50 = 76 here, and 3840 / 100 = 38 for the
  // height below.
  EXPECT_EQ(labels[0].fontSize, 2 * 1920 / 50);
  EXPECT_EQ(labels[0].corners[2], (Vector2{1080, 2 * 1920 / 100}));
  go->SetActive(false);
  EXPECT_TRUE(Labels().empty());
}

TEST_F(WidgetsFrameRate, CutOutImageDrawsOutsideTheMaskAboveIt) {
  eng::RectTransform* view = Box("View", nullptr, {540, 960}, {400, 400});
  // The ScrollRect on the view acts as the mask that the nested image is cut against.
  auto* scroll = view->gameObject()->AddComponent<eng::ScrollRect>();
  eng::RectTransform* holder = eng::UI::CreateElement("Holder", view);
  holder->StretchToParent();
  auto* cut = eng::UI::CreateElement("Cut", holder)->gameObject()->AddComponent<CutOutMaskUI>();
  cut->rectTransform()->set_sizeDelta({800, 800});
  EXPECT_EQ(cut->materialForRendering().GetInt("_StencilComp"), 6);
  Frame();
  int cuts = 0;
  for (const auto& c : eng::DrawList::Get().Build()) {
    // A negative width marks a command without an excluded area, so only cut-out images are
    // counted.
    if (c.exclude.width < 0) continue;
    ++cuts;
    EXPECT_EQ(c.clip.width, -1);  // not kept inside the viewport
    // The view is 400 px square around (540, 960), so it starts at (340, 760). The image is 800 px
    // wide around the same centre and starts at 540 - 400 = 140, well outside the view.
    EXPECT_EQ(c.exclude, (eng::Rect{340, 760, 400, 400}));
    EXPECT_FLOAT_EQ(c.corners[0].x, 140);
  }
  EXPECT_EQ(cuts, 1);
  scroll->set_enabled(false);  // no mask above: a plain image
  Frame();
  for (const auto& c : eng::DrawList::Get().Build()) EXPECT_LT(c.exclude.width, 0);
}

TEST(WidgetsComponents, CircleLayoutAndDragRotation) {
  eng::Engine engine;
  auto* layout = eng::GameObject::Create("Ring")->AddComponent<SpawnInCircle>();
  layout->radius = 2;
  for (int i = 0; i < 4; ++i) {
    auto* t = eng::GameObject::Create("Seat")->transform();
    // The seats start away from the ring at height 1.5, which shows that Spawn replaces x and z
    // but keeps y.
    t->set_position({9, 1.5f, 9});
    layout->tfList.push_back(t);
  }
  layout->Spawn();
  // Four seats are 90 degrees apart on a radius of 2, starting on the x axis.
  const Vector2 expected[] = {{2, 0}, {0, 2}, {-2, 0}, {0, -2}};  // x and z
  for (int i = 0; i < 4; ++i) {
    eng::Vector3 p = layout->tfList[static_cast<size_t>(i)]->position();
    EXPECT_NEAR(p.x, expected[i].x, 1e-5f);
    EXPECT_NEAR(p.z, expected[i].y, 1e-5f);
    EXPECT_FLOAT_EQ(p.y, 1.5f);
  }

  auto* spin = eng::GameObject::Create("Spinner")->AddComponent<RotateByDrag>();
  spin->axis = RotateByDrag::Axis::Z;
  spin->rotationSpeed = 2;
  spin->rotationDamping = 60;
  eng::PointerEventData e;
  spin->OnBeginDrag(e);
  e.delta = {5, 0};
  // A 5 px drag at speed 2 turns the object by 5 * 2 = 10 degrees.
  spin->OnDrag(e);  // 10 degrees about -z
  EXPECT_NEAR(spin->transform()->eulerAngles().z, 10, 1e-4f);
  spin->OnEndDrag(e);
  // Damping of 60 per second takes 60 / 60 = 1 off the speed in each frame. The first frame after
  // release therefore adds 9 degrees, and the total comes to 10 + 45 = 55.
  for (int i = 0; i < 30; ++i) engine.Step(1.0 / 60);  // slows by 1 degree per frame, to rest
  EXPECT_FLOAT_EQ(spin->velocity(), 0);
  EXPECT_NEAR(spin->transform()->eulerAngles().z, 10 + 9 + 8 + 7 + 6 + 5 + 4 + 3 + 2 + 1, 1e-3f);
}

TEST(WidgetsComponents, KeepAliveCentreOfMassAndParticleStop) {
  eng::Engine engine;
  eng::ScopedLogCapture log;
  // The target scene builds nothing, so an object found after the load must have been carried
  // over.
  engine.scenes().Register("Next", "Next", [] {});
  auto* kept = eng::GameObject::Create("Kept");
  kept->AddComponent<KeepAliveAcrossScenes>();
  auto* com = kept->AddComponent<CenterOfMass>();  // no body: it only removes itself
  engine.scenes().LoadScene("Next");
  engine.Step(1.0 / 60);
  engine.Step(1.0 / 60);
  EXPECT_EQ(engine.FindGameObject("Kept"), kept);
  EXPECT_EQ(kept->GetComponent<CenterOfMass>(), nullptr);
  (void)com;

  auto* fx = eng::GameObject::Create("Fx");
  auto* ps = fx->AddComponent<eng::ParticleSystem>();
  ps->loop = false;
  ps->duration = 0.1f;
  ps->startLifetime = 0.1f;
  auto* cb = fx->AddComponent<ParticleSystemCallback>();
  EXPECT_EQ(cb->ParticleSystem(), ps);
  int stops = 0;
  cb->EventOnParticleSystemStopped.AddListener([&] { ++stops; });
  // One second is well beyond the 0.1 s duration plus the 0.1 s particle lifetime, so the stop has
  // been reported by then.
  for (int i = 0; i < 60; ++i) engine.Step(1.0 / 60);
  EXPECT_EQ(stops, 1);
  cb->OnParticleSystemStopped();  // once per enable
  EXPECT_EQ(stops, 1);
  // Disabling and enabling the object arms the callback again, so the next stop report counts.
  fx->SetActive(false);
  fx->SetActive(true);
  cb->OnParticleSystemStopped();
  EXPECT_EQ(stops, 2);
}

}  // namespace
