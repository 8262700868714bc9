/*
 * Drives buttons, toggles, sliders, scroll views and input fields through simulated input, then
 * checks their state and the events they raised. Each fixture builds its widgets on the root
 * canvas, and listeners append to vectors or counters, so both the order and the number of events
 * can be compared. Input takes effect when the engine steps, so results are read after a frame has
 * run.
 */
#include <string>
#include <vector>

#include "engine/ui/ui_fixture.h"

namespace uitest {

struct WidgetTest : UITest {
  template <typename W>
  W* Widget(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
    RectTransform* rt = Box(name, parent, pos, size);
    // The Image gives the widget something to draw and to be hit by the pointer.
    rt->gameObject()->AddComponent<Image>();
    return rt->gameObject()->AddComponent<W>();
  }
};

TEST_F(WidgetTest, ButtonListenersAddRemoveAndClear) {
  auto* button = Widget<Button>("button", nullptr, {0, 0}, {100, 100});
  std::vector<int> heard;
  Connection one = button->onClick.AddListener([&] { heard.push_back(1); });
  button->onClick.AddListener([&] { heard.push_back(2); });
  Tap({50, 50});
  button->onClick.RemoveListener(one);
  Tap({50, 50});
  // The first tap reaches both listeners, the second only the one that is left.
  EXPECT_EQ(heard, (std::vector<int>{1, 2, 2}));
  button->onClick.RemoveAllListeners();
  Tap({50, 50});
  EXPECT_EQ(heard.size(), 3u);

  // A listener bound to an owner goes away with it; copies start with no listeners.
  GameObject* owner = GameObject::Create("owner");
  button->onClick.AddListener(owner, [&] { heard.push_back(3); });
  GameObject* copy = Instantiate(button->gameObject(), canvas->transform());
  EXPECT_EQ(copy->GetComponent<Button>()->onClick.listenerCount(), 0u);
  Object::DestroyImmediate(owner);
  Tap({50, 50});
  EXPECT_EQ(heard.size(), 3u);
}

TEST_F(WidgetTest, ButtonTintsItsGraphicWhilePressed) {
  auto* button = Widget<Button>("button", nullptr, {0, 0}, {100, 100});
  Graphic* g = button->targetGraphic.get();
  // The test assigns no target graphic; the button is expected to have one from the Image beside
  // it.
  ASSERT_NE(g, nullptr);
  Down({50, 50});
  EXPECT_EQ(g->tint(), button->colors.pressedColor);
  Up({50, 50});
  EXPECT_EQ(g->tint(), button->colors.normalColor);
  button->interactable = false;
  Frame();
  EXPECT_EQ(g->tint(), button->colors.disabledColor);
}

TEST_F(WidgetTest, ToggleFlipsOnClickAndGroupKeepsOneOn) {
  auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
  auto* a = Widget<Toggle>("a", nullptr, {0, 0}, {100, 100});
  auto* b = Widget<Toggle>("b", nullptr, {200, 0}, {100, 100});
  Image* check = ImageBox("check", b->transform(), {0, 0}, {50, 50});
  // The check mark lies over part of "b", so it is kept out of hit testing.
  check->raycastTarget = false;
  b->graphic = check;
  std::vector<std::string> heard;
  a->onValueChanged.AddListener([&](bool on) { heard.push_back(on ? "a+" : "a-"); });
  b->onValueChanged.AddListener([&](bool on) { heard.push_back(on ? "b+" : "b-"); });

  Tap({250, 50});  // no group yet: on -> off
  EXPECT_FALSE(b->isOn());
  EXPECT_FALSE(check->enabled());
  a->SetGroup(group);
  b->SetGroup(group);
  Tap({250, 50});
  EXPECT_TRUE(b->isOn());
  EXPECT_FALSE(a->isOn());
  EXPECT_TRUE(check->enabled());
  Tap({250, 50});  // the only one on stays on
  EXPECT_TRUE(b->isOn());
  // Joining the group raised no event. The tap that turned "b" on switched "a" off first, and the
  // tap on the last active toggle added nothing.
  EXPECT_EQ(heard, (std::vector<std::string>{"b-", "a-", "b+"}));
  group->allowSwitchOff = true;
  Tap({250, 50});
  EXPECT_FALSE(group->AnyTogglesOn());
  a->SetIsOnWithoutNotify(true);
  // The fourth entry is the "b-" from the tap that allowSwitchOff let through; the silent set adds
  // none.
  EXPECT_EQ(heard.size(), 4u);
}

TEST_F(WidgetTest, SliderClampsRoundsAndFollowsThePointer) {
  auto* slider = Widget<Slider>("slider", nullptr, {100, 100}, {400, 40});
  RectTransform* fill = Box("fill", slider->transform(), {0, 0}, {0, 0});
  slider->fillRect = fill;
  slider->set_minValue(0);
  slider->set_maxValue(10);
  std::vector<float> heard;
  slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  // Clamped to the maximum, so the event carries 10 and not 25.
  slider->set_value(25);
  EXPECT_EQ(slider->value(), 10);
  slider->set_value(25);  // unchanged: no event
  slider->set_wholeNumbers(true);
  slider->set_value(3.4f);
  EXPECT_EQ(heard, (std::vector<float>{10, 3}));
  // The fill's right anchor is the value's share of the range: 3 / 10.
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.3f);

  Down({200, 120});  // a quarter along the slider
  // The slider spans x 100 to 500, so x = 200 is 0.25 of the way, or 2.5, which rounds up to 3. At
  // x = 400 it is 7.5, which gives 8.
  EXPECT_EQ(slider->value(), 3);
  Move({350, 120});
  Move({400, 125});  // three quarters
  Up({400, 125});
  EXPECT_FLOAT_EQ(slider->value(), 8);
  slider->direction = SliderDirection::RightToLeft;
  Tap({200, 120});
  EXPECT_FLOAT_EQ(slider->value(), 8);  // 1 - 0.25 of the range, rounded
}

// A 500 px viewport at y 500..1000 over a 1500 px tall content whose top is aligned with it;
// "top" fills the viewport, "middle" lies just below it.
struct ScrollTest : WidgetTest {
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  Button* top = nullptr;
  Button* middle = nullptr;
  void SetUp() override {
    scroll = Widget<ScrollRect>("scroll", nullptr, {0, 500}, {500, 500});
    RectTransform* view = Box("viewport", scroll->transform(), {0, 0}, {500, 500});
    content = Box("content", view, {0, 0}, {500, 1500});
    // Repinned from Box's bottom-left to the viewport's top-left, so anchoredPosition.y is the
    // distance scrolled: 0 at the top and 1500 - 500 = 1000 at the bottom. The normalized position
    // runs the other way, as 1 - y / 1000.
    content->set_anchorMin({0, 1});
    content->set_anchorMax({0, 1});
    content->set_pivot({0, 1});
    content->set_anchoredPosition({0, 0});
    // Children are placed from the content's bottom edge, so y = 1000 is its top third.
    top = Widget<Button>("top", content, {0, 1000}, {500, 500});
    middle = Widget<Button>("middle", content, {0, 500}, {500, 500});
    scroll->viewport = view;
    scroll->content = content;
    scroll->horizontal = false;
    // Off so that the content stays where the drag left it and positions can be compared exactly.
    scroll->inertia = false;
  }
};

TEST_F(ScrollTest, DragMovesContentWithinBoundsAndCancelsItemClick) {
  int clicks = 0;
  top->onClick.AddListener([&] { ++clicks; });
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
  Drag({250, 550}, {250, 1050});  // up by 500: half way
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);
  EXPECT_EQ(clicks, 0);
  // The pointer travels 1380 from an offset of 500, but only 500 of scrolling is left.
  Drag({250, 520}, {250, 1900});  // past the end: held at the bottom
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 1000);
  Tap({250, 700});
  EXPECT_EQ(clicks, 0);  // "top" has scrolled out of the viewport
}

TEST_F(ScrollTest, DraggingDisabledLeavesContentAlone) {
  scroll->dragEnabled = false;
  Drag({250, 550}, {250, 1050});
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
}

TEST_F(ScrollTest, ViewportClipsHitsAndDraws) {
  EXPECT_EQ(TopHit({250, 250}), nullptr);  // "middle" is drawn there but clipped
  auto draws = Draws();
  // One draw for each Image: the scroll view's own background, then "top" and "middle". Viewport
  // and content have no graphic.
  ASSERT_EQ(draws.size(), 3u);
  // A negative width marks a draw without a clip; the background is not cut by its own viewport.
  EXPECT_LT(draws[0].clip.width, 0);
  // Clip rects have their origin at the top-left, so y is the distance from the screen's top down
  // to the viewport's upper edge at 1000.
  for (size_t i = 1; i < draws.size(); ++i)
    EXPECT_EQ(draws[i].clip, (Rect{0, kReferenceHeight - 1000, 500, 500}));
  scroll->set_verticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 500);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);
  // Scrolling by 500 moved "middle" up from y 0..500 to fill the viewport.
  EXPECT_EQ(TopHit({250, 750}), middle->gameObject());
}

TEST_F(ScrollTest, InertiaCarriesOnAfterRelease) {
  scroll->inertia = true;
  Down({250, 550});
  for (int y = 600; y <= 750; y += 50) Move({250, float(y)});
  Up({250, 750});
  // The pointer moved 50 px in each frame before the release, so there is speed left to carry on
  // with.
  float released = content->anchoredPosition().y;
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_GT(content->anchoredPosition().y, released + 50);
  EXPECT_LE(content->anchoredPosition().y, 1000);
}

// The wheel over the view moves the content a notch at a time within its bounds, whatever child
// is under the pointer; beside the view, or with dragging off, it moves nothing.
TEST_F(ScrollTest, WheelOverTheViewMovesTheContentWithinBounds) {
  scroll->scrollSensitivity = 100;
  // Negative notches scroll towards the end: one notch moves the content up by scrollSensitivity,
  // here 100 px.
  auto wheel = [&](Vector2 at, float notches) {
    Input::Get().QueueWheel(TopLeft(at), {0, notches});
    Frame();
  };
  wheel({800, 700}, -1);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0) << "beside the view";
  wheel({250, 700}, -1);  // over "top", which takes no wheel: the view does
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 100);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.9f, 1e-5);
  Input::Get().QueueWheel(TopLeft({250, 700}), {0, -2});
  Input::Get().QueueWheel(TopLeft({250, 700}), {0, -1.5f});
  Frame();
  // 100 + (2 + 1.5) * 100 = 450.
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 450) << "turns in one frame add up";
  Frame();
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 450) << "a turn acts once";
  wheel({250, 700}, -20);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 1000) << "held at the bottom";
  wheel({250, 700}, 30);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0) << "held at the top";
  scroll->dragEnabled = false;
  wheel({250, 700}, -1);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
}

// An input field fully covered by its label, with every change and every finished edit recorded in
// order.
struct FieldTest : WidgetTest {
  InputField* field = nullptr;
  Text* label = nullptr;
  std::vector<std::string> edits, ends;
  void SetUp() override {
    field = Widget<InputField>("field", nullptr, {0, 0}, {600, 100});
    RectTransform* l = Box("label", field->transform(), {0, 0}, {600, 100});
    label = l->gameObject()->AddComponent<Text>();
    field->textComponent = label;
    field->onValueChanged.AddListener([&](std::string s) { edits.push_back(s); });
    field->onEndEdit.AddListener([&](std::string s) { ends.push_back(s); });
  }
};

TEST_F(FieldTest, TypingNeedsFocusAndStopsAtTheLimitInCodePoints) {
  field->characterLimit = 4;
  EXPECT_FALSE(field->ReceiveText("x"));
  Tap({100, 50});  // on the label: bubbles up to the field
  ASSERT_TRUE(field->isFocused());
  EXPECT_TRUE(field->ReceiveText("h\xC3\xA9"));  // "hé": 2 code points, 3 bytes
  EXPECT_TRUE(field->ReceiveText("\xE2\x82\xAC\xF0\x9F\x8D\xA9!"));  // euro, doughnut, '!'
  // Four code points in ten bytes fill the limit, so the '!' is dropped and no character is cut in
  // half.
  EXPECT_EQ(field->text(), "h\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8D\xA9");
  EXPECT_EQ(label->text, field->text());
  field->ReceiveText("more");
  // At the limit "more" changes nothing, so it raises no event.
  EXPECT_EQ(edits.size(), 2u);
  field->SubmitEdit();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{field->text()}));
  field->set_text("abcdef");
  // Text set from code is cut to the same limit, even without focus.
  EXPECT_EQ(field->text(), "abcd");
}

TEST_F(FieldTest, PressElsewhereEndsTheEdit) {
  Tap({100, 50});
  field->ReceiveText("hi");
  Tap({900, 1500});
  EXPECT_FALSE(field->isFocused());
  // Losing focus reports the text once, as submitting does.
  EXPECT_EQ(ends, (std::vector<std::string>{"hi"}));
  EXPECT_FALSE(field->ReceiveText("x"));
}

// What the platform types reaches the focused field: text, Backspace by code point (then no
// back key), Enter to end the edit. Without focus the keys are the game's again.
TEST_F(FieldTest, TypedTextBackspaceAndEnterReachTheFocusedField) {
  Input& in = Input::Get();
  in.QueueText("Zo\xC3\xAB");  // "Zoë"
  engine.Step(1.0 / 60);
  EXPECT_EQ(field->text(), "") << "no focus, no typing";
  Tap({100, 50});
  ASSERT_TRUE(field->isFocused());
  in.QueueText("Zo\xC3\xAB");
  engine.Step(1.0 / 60);
  // Only the second batch is there: text typed without focus was dropped, not kept for later.
  EXPECT_EQ(field->text(), "Zo\xC3\xAB");
  in.QueueKey(Key::Backspace, true);
  engine.Step(1.0 / 60);
  // One Backspace removes both bytes of the last character.
  EXPECT_EQ(field->text(), "Zo");
  EXPECT_FALSE(in.BackPressed()) << "the field took the Backspace";
  // The key must be up before it can count as pressed again further down.
  in.QueueKey(Key::Backspace, false);
  in.QueueText("e");
  engine.Step(1.0 / 60);
  in.QueueKey(Key::Return, true);
  engine.Step(1.0 / 60);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"Zoe"}));
  in.QueueKey(Key::Return, false);
  engine.Step(1.0 / 60);
  in.QueueKey(Key::Backspace, true);
  engine.Step(1.0 / 60);
  // With the edit over, the same key counts as back and leaves the text alone.
  EXPECT_TRUE(in.BackPressed());
  EXPECT_EQ(field->text(), "Zoe");
}

}  // namespace uitest
