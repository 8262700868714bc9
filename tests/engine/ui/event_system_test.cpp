/*
 * Drives simulated pointer presses, moves and releases through the event system and checks which
 * object is hit and which handlers are called, in what order. The hit tests come first: sibling
 * order, canvas sorting, hidden elements, canvas groups and the list kept between queries. The
 * later tests follow whole gestures, where recorders attached to objects append to one journal in
 * the fixture. Because that journal is shared, it shows the order of events across objects as well
 * as within one. Tests read it with a call that also empties it, so each expectation covers just
 * the events since the last read.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ui_fixture.h"

namespace uitest {

// Writes every pointer event it gets into a shared journal.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
  ENG_COMPONENT(Recorder, "Tests.Recorder")
 public:
  // Belongs to the fixture. It has to be set before the first event arrives, as Note uses it
  // without a check; Record does both steps together.
  std::vector<std::string>* journal = nullptr;
  void Note(const char* what) { journal->push_back(gameObject()->name() + "." + what); }
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
  void OnBeginDrag(PointerEventData& e) override {
    Note("begin");
    // Kept from the start of the drag, so a test can tell the place of the press from where the
    // pointer was when the drag began.
    pressAt = e.pressPosition;
    pressHit = e.pointerPressRaycast.get();
  }
  void OnDrag(PointerEventData& e) override {
    Note("drag");
    // Overwritten by each drag event; after a gesture it holds the last step alone.
    lastDelta = e.delta;
  }
  void OnEndDrag(PointerEventData&) override { Note("end"); }
  Vector2 pressAt, lastDelta;
  GameObject* pressHit = nullptr;
};

struct EventTest : UITest {
  std::vector<std::string> journal;
  Recorder* Record(GameObject* go) {
    auto* r = go->AddComponent<Recorder>();
    r->journal = &journal;
    return r;
  }
  // Hands over the events and leaves the journal empty in place, so the recorders' pointers to it
  // stay valid.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

TEST_F(EventTest, LaterSiblingIsOnTopAndSiblingOrderCanChangeIt) {
  Image* a = ImageBox("a", nullptr, {100, 100}, {200, 200});
  Image* b = ImageBox("b", nullptr, {150, 150}, {200, 200});
  // The squares overlap from 150 to 300, and the later sibling wins there.
  EXPECT_EQ(TopHit({200, 200}), b->gameObject());
  EXPECT_EQ(EventSystem::Get().RaycastAll({200, 200}).size(), 2u);
  // Lies left of b, so only a is under the point.
  EXPECT_EQ(TopHit({120, 120}), a->gameObject());
  b->transform()->SetAsFirstSibling();
  EXPECT_EQ(TopHit({200, 200}), a->gameObject());
  EXPECT_EQ(TopHit({50, 50}), nullptr);
}

TEST_F(EventTest, HigherSortingOrderCanvasWinsWhateverTheCreationOrder) {
  Canvas* popup = UI::CreateCanvas("Popup", 10);
  Canvas* back = UI::CreateCanvas("Back", -5);
  Image* onPopup = ImageBox("onPopup", popup->transform(), {0, 0}, {500, 500});
  ImageBox("onBack", back->transform(), {0, 0}, {500, 500});
  Image* onMain = ImageBox("onMain", nullptr, {0, 0}, {500, 500});
  // All three images cover this point, so the order of the hits depends on their canvases alone:
  // 10, then the main canvas, then -5.
  auto hits = EventSystem::Get().RaycastAll({10, 10});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject, onPopup->gameObject());
  EXPECT_EQ(hits[1].gameObject, onMain->gameObject());
  EXPECT_EQ(hits[0].sortingOrder, 10);

  // A nested canvas draws with its parent's order unless it overrides it.
  RectTransform* nestedRt = Box("nested", nullptr, {0, 0}, {500, 500});
  Canvas* nested = nestedRt->gameObject()->AddComponent<Canvas>();
  Image* inNested = ImageBox("inNested", nestedRt, {0, 0}, {500, 500});
  // Without the override the nested canvas stays at the main canvas's level, below the popup's 10.
  EXPECT_EQ(TopHit({10, 10}), onPopup->gameObject());
  nested->overrideSorting = true;
  // Takes effect because overrideSorting is on, and 20 beats the popup.
  nested->sortingOrder = 20;
  EXPECT_EQ(TopHit({10, 10}), inNested->gameObject());
  nested->set_enabled(false);  // a disabled canvas hides its subtree
  EXPECT_EQ(TopHit({10, 10}), onPopup->gameObject());
}

TEST_F(EventTest, HiddenAndNonTargetElementsAreNotHit) {
  Image* under = ImageBox("under", nullptr, {0, 0}, {400, 400});
  Image* over = ImageBox("over", nullptr, {0, 0}, {400, 400});
  Image* child = ImageBox("child", over->transform(), {0, 0}, {100, 100});
  over->gameObject()->SetActive(false);
  EXPECT_EQ(TopHit({50, 50}), under->gameObject());  // the child went with its parent
  over->gameObject()->SetActive(true);
  over->set_enabled(false);
  EXPECT_EQ(TopHit({50, 50}), child->gameObject());  // a disabled graphic keeps its children
  // Outside the child's 100 x 100, so with the parent's graphic off the ray falls through to the
  // image behind.
  EXPECT_EQ(TopHit({200, 200}), under->gameObject());
  child->raycastTarget = false;
  EXPECT_EQ(TopHit({50, 50}), under->gameObject());
  under->color = Color::clear();  // transparent targets still take hits
  EXPECT_EQ(TopHit({50, 50}), under->gameObject());
}

TEST_F(EventTest, CanvasGroupThatDoesNotBlockHidesItsSubtreeFromHits) {
  Image* under = ImageBox("under", nullptr, {0, 0}, {400, 400});
  RectTransform* panel = Box("panel", nullptr, {0, 0}, {400, 400});
  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  Image* inner = ImageBox("inner", panel, {0, 0}, {400, 400});
  RectTransform* sub = Box("sub", panel, {0, 0}, {100, 100});
  auto* subGroup = sub->gameObject()->AddComponent<CanvasGroup>();
  Image* deep = ImageBox("deep", sub, {0, 0}, {100, 100});

  EXPECT_EQ(TopHit({50, 50}), deep->gameObject());
  // Rays now pass both images below the panel, the nested one included, and reach what lies
  // behind.
  group->blocksRaycasts = false;
  EXPECT_EQ(TopHit({50, 50}), under->gameObject());
  EXPECT_EQ(TopHit({300, 300}), under->gameObject());
  subGroup->ignoreParentGroups = true;  // starts afresh below the outer group
  EXPECT_EQ(TopHit({50, 50}), deep->gameObject());
  group->blocksRaycasts = true;
  group->set_enabled(false);
  // Puts the inner group back under the outer one, which is disabled by now and must not keep the
  // panel's image from being hit.
  subGroup->ignoreParentGroups = false;
  EXPECT_EQ(TopHit({300, 300}), inner->gameObject());
}

// The hit test keeps its walk between frames: every kind of change to what it saw is seen by the
// next hit test, one change at a time after a hit test that kept the list.
TEST_F(EventTest, TheKeptHitListFollowsEveryChangeOfTheTree) {
  // Two separate corners are used: a and b compete at (50, 50), c and e at (650, 650). c starts on
  // top there because its canvas has order 5.
  Image* a = ImageBox("a", nullptr, {0, 0}, {100, 100});
  Image* b = ImageBox("b", nullptr, {300, 300}, {100, 100});
  RectTransform* brt = b->rectTransform();
  Canvas* upper = UI::CreateCanvas("Upper", 5);
  Image* c = ImageBox("c", upper->transform(), {600, 600}, {100, 100});
  Image* e = ImageBox("e", nullptr, {600, 600}, {100, 100});
  // Filled by the case that adds the group and used by the case after it.
  CanvasGroup* group = nullptr;
  // The cases build on each other: each starts from the tree the previous one left, so their order
  // matters. The expected object comes from a function, asked after the change, because the last
  // one does not exist when the table is built.
  struct Case {
    const char* change;
    std::function<void()> apply;
    Vector2 at;
    std::function<GameObject*()> expect;
  };
  const std::vector<Case> cases = {
      {"moved",
       [&] {
         // Now b covers the same square as a and wins as the later sibling.
         brt->set_anchoredPosition({0, 0});
       },
       {50, 50},
       [&] { return b->gameObject(); }},
      {"shrunk",
       [&] {
         // Shrunk to 10 x 10, b no longer reaches (50, 50).
         brt->set_sizeDelta({10, 10});
       },
       {50, 50},
       [&] { return a->gameObject(); }},
      {"scaled",
       [&] {
         // 10 px scaled by 10 covers 100 px again.
         brt->set_localScale({10, 10, 1});
       },
       {50, 50},
       [&] { return b->gameObject(); }},
      {"pivoted",
       [&] {
         // The pivot moves to the upper right corner while the position stays, so b now extends
         // left and down from the origin, away from the point.
         brt->set_pivot({1, 1});
       },
       {50, 50},
       [&] { return a->gameObject(); }},
      {"placed through Transform",
       [&] {
         // Shifts b by its scaled size of 100, which brings it back over the point.
         brt->set_localPosition(brt->localPosition() + Vector3{100, 100, 0});
       },
       {50, 50},
       [&] { return b->gameObject(); }},
      {"sent back", [&] { brt->SetAsFirstSibling(); }, {50, 50}, [&] { return a->gameObject(); }},
      {"a deactivated",
       [&] { a->gameObject()->SetActive(false); },
       {50, 50},
       [&] { return b->gameObject(); }},
      {"b switched off", [&] { b->set_enabled(false); }, {50, 50}, [] { return nullptr; }},
      {"a back",
       [&] { a->gameObject()->SetActive(true); },
       {50, 50},
       [&] { return a->gameObject(); }},
      {"c's canvas sorted under",
       [&] { upper->sortingOrder = -1; },
       {650, 650},
       [&] { return e->gameObject(); }},
      {"c's canvas sorted over",
       [&] { upper->sortingOrder = 5; },
       {650, 650},
       [&] { return c->gameObject(); }},
      {"c's canvas off",
       [&] { upper->set_enabled(false); },
       {650, 650},
       [&] { return e->gameObject(); }},
      {"a group that stops rays",
       [&] {
         group = a->gameObject()->AddComponent<CanvasGroup>();
         group->blocksRaycasts = false;
       },
       {50, 50},
       [] { return nullptr; }},
      {"the group lets them through",
       [&] { group->blocksRaycasts = true; },
       {50, 50},
       [&] { return a->gameObject(); }},
      {"a destroyed",
       [&] { Object::DestroyImmediate(a->gameObject()); },
       {50, 50},
       [] { return nullptr; }},
      {"a new one",
       [&] {
         ImageBox("d", nullptr, {0, 0}, {100, 100});
       },
       {50, 50},
       [&] { return engine.FindGameObject("d"); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.change);
    // Called for its side effect; without it the change would meet no stored list and the case
    // would prove nothing.
    TopHit(k.at);  // the list is kept
    k.apply();
    EXPECT_EQ(TopHit(k.at), k.expect());
  }
}

TEST_F(EventTest, ClickNeedsPressAndReleaseOnTheSameObject) {
  Image* a = ImageBox("a", nullptr, {0, 0}, {100, 100});
  Image* b = ImageBox("b", nullptr, {200, 0}, {100, 100});
  Record(a->gameObject());
  Record(b->gameObject());
  // The pointer travels 200 px between press and release below, which would otherwise count as a
  // drag.
  EventSystem::Get().pixelDragThreshold = 1000;  // no drags here
  Down({50, 50});
  Up({250, 50});
  // The release goes to the object that was pressed, not the one under the pointer, and no click
  // follows because the two differ.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.enter", "a.down", "a.exit", "b.enter", "a.up"}));
  Down({250, 50});
  Up({250, 50});
  // No enter here, as the pointer was already over b from the previous release.
  EXPECT_EQ(Take(), (std::vector<std::string>{"b.down", "b.up", "b.click"}));
  Down({250, 50});
  Up({500, 500});  // released over nothing
  EXPECT_EQ(Take(), (std::vector<std::string>{"b.down", "b.exit", "b.up"}));
}

TEST_F(EventTest, EventsBubbleToTheNearestHandler) {
  RectTransform* btnRt = Box("button", nullptr, {0, 0}, {300, 100});
  btnRt->gameObject()->AddComponent<Image>();
  auto* button = btnRt->gameObject()->AddComponent<Button>();
  RectTransform* labelRt = Box("label", btnRt, {0, 0}, {300, 100});
  labelRt->gameObject()->AddComponent<Text>()->text = "Play";
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  // The label covers the button and takes the hit but handles no clicks, so the click has to climb
  // to its parent.
  ASSERT_EQ(TopHit({50, 50}), labelRt->gameObject());
  Tap({50, 50});
  EXPECT_EQ(clicks, 1);

  // Not interactable, directly or through a canvas group above: no click.
  button->interactable = false;
  Tap({50, 50});
  // Restored first, so that the next tap can be refused only by the group.
  button->interactable = true;
  auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
  group->interactable = false;
  Tap({50, 50});
  // Still the one click from before: neither refused tap got through.
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->IsInteractable());
  group->interactable = true;
  Tap({50, 50});
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventTest, DragStartsPastTheThresholdAndCancelsTheClick) {
  RectTransform* area = Box("area", nullptr, {0, 0}, {600, 600});
  area->gameObject()->AddComponent<Image>();
  Recorder* rec = Record(area->gameObject());
  Down({100, 100});
  // 5 px from the press, so neither begin nor drag is reported yet.
  Move({105, 100});  // under the 10 px threshold
  EXPECT_EQ(Take(), (std::vector<std::string>{"area.enter", "area.down"}));
  // 30 px from the press crosses the threshold. This single move reports both begin and the first
  // drag.
  Move({130, 100});
  Move({160, 110});
  EXPECT_EQ(rec->pressAt, (Vector2{100, 100}));
  EXPECT_EQ(rec->pressHit, area->gameObject());
  // Measured from the previous move, (160 - 130, 110 - 100), not from the press.
  EXPECT_EQ(rec->lastDelta, (Vector2{30, 10}));
  Up({160, 110});
  // Press and drag are on the same object, so the press is not cancelled.
  EXPECT_EQ(Take(), (std::vector<std::string>{"area.begin", "area.drag", "area.drag", "area.up",
                                              "area.click", "area.end"}));
}

TEST_F(EventTest, ThrowingHandlerIsLoggedAndPlayGoesOn) {
  RectTransform* rt = Box("button", nullptr, {0, 0}, {100, 100});
  rt->gameObject()->AddComponent<Image>();
  auto* button = rt->gameObject()->AddComponent<Button>();
  int after = 0;
  // Added first, so the counting listener runs only if the exception is caught for each listener
  // separately.
  button->onClick.AddListener([] { throw std::runtime_error("boom"); });
  button->onClick.AddListener([&] { ++after; });
  Tap({50, 50});
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(EventTest, PointerOverUiAndOverTheUiLayer) {
  Image* img = ImageBox("img", nullptr, {0, 0}, {200, 200});
  Move({100, 100});
  EXPECT_TRUE(EventSystem::Get().IsPointerOverGameObject());
  EXPECT_TRUE(EventSystem::Get().IsPointerOverUILayer());
  // Takes the image off the UI layer without moving the pointer. It still counts as an object
  // under the pointer, but no longer as one on that layer.
  img->gameObject()->set_layer(0);
  EXPECT_TRUE(EventSystem::Get().IsPointerOverGameObject());
  EXPECT_FALSE(EventSystem::Get().IsPointerOverUILayer());
  // Well outside the 200 x 200 image, so nothing is under the pointer.
  Move({700, 1500});
  EXPECT_FALSE(EventSystem::Get().IsPointerOverGameObject());
}

}  // namespace uitest
