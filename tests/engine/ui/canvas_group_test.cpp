// What canvas groups allow is cached per subtree; these pin that every change reaches the
// buttons below at once, never a stale answer from the cache.
#include <functional>
#include <string>

#include "engine/ui/ui_fixture.h"

namespace uitest {

// A button two panels below the canvas: canvas > outer > inner > button.
struct Chain {
  RectTransform *outer, *inner, *buttonRt;
  Image* image;
  Button* button;
};

// Gives each test a ready chain with no groups on it, so a test adds just the groups it needs. The
// constructor runs one frame after the listener is attached, before the test body starts.
struct GroupTest : UITest {
  Chain MakeChain() {
    Chain c;
    c.outer = Box("outer", nullptr, {0, 0}, {400, 400});
    c.inner = Box("inner", c.outer, {0, 0}, {400, 400});
    c.buttonRt = Box("button", c.inner, {0, 0}, {200, 100});
    c.image = c.buttonRt->gameObject()->AddComponent<Image>();
    c.button = c.buttonRt->gameObject()->AddComponent<Button>();
    return c;
  }
  static CanvasGroup* GroupOn(RectTransform* rt) {
    return rt->gameObject()->AddComponent<CanvasGroup>();
  }

  // Must stay declared before the pointers below: members are initialised in declaration order,
  // and those pointers are copied out of it.
  Chain chain = MakeChain();
  RectTransform *outer = chain.outer, *inner = chain.inner, *buttonRt = chain.buttonRt;
  Image* image = chain.image;
  Button* button = chain.button;
  int clicks = 0;

  GroupTest() {
    button->onClick.AddListener([this] { ++clicks; });
    Frame();
  }
};

// Switches the group off from inside a frame, in Update; Selectable's tint runs later that frame.
class GroupSwitch : public Component {
  ENG_COMPONENT(GroupSwitch, "Test.GroupSwitch")
 public:
  CanvasGroup* group = nullptr;
  // One-shot trigger. Update clears it before acting, so a later frame does not undo the test when
  // it turns the group back on.
  bool armed = false;
  // Starts true so that an Update that never acted fails the test's EXPECT_FALSE instead of
  // passing it.
  bool seenInteractable = true;
  Button* watched = nullptr;
  void Update() override {
    if (!armed) return;
    armed = false;
    group->interactable = false;
    // Asks in the same call that changed the group, with no frame boundary between the write and
    // the read.
    seenInteractable = watched->IsInteractable();
  }
};

TEST_F(GroupTest, GroupSwitchedOffInAParentStopsTheButtonInTheSameFrame) {
  CanvasGroup* group = GroupOn(outer);
  ASSERT_TRUE(button->IsInteractable());  // the cache is warm from here on
  Tap({50, 50});
  ASSERT_EQ(clicks, 1);

  auto* sw = GameObject::Create("switch")->AddComponent<GroupSwitch>();
  sw->group = group;
  sw->watched = button;
  Frame();  // Start
  // Armed only after a first frame, so the switch happens in an Update of an already running
  // component.
  sw->armed = true;
  Frame();
  EXPECT_FALSE(sw->seenInteractable) << "asked right after the switch, in the same Update";
  EXPECT_EQ(image->tint(), button->colors.disabledColor) << "tinted in that frame's LateUpdate";
  Tap({50, 50});
  EXPECT_EQ(clicks, 1);

  group->interactable = true;
  EXPECT_TRUE(button->IsInteractable());
  Tap({50, 50});
  EXPECT_EQ(clicks, 2);
}

// Each change to what lies above the button, made after its state was cached, is seen at once.
TEST_F(GroupTest, EveryChangeAboveTheButtonIsSeenAtOnce) {
  // One change applied to a fresh chain, with the answer the button must give afterwards. The
  // lambdas return void because the ASSERT macros inside them need that; a failing one leaves the
  // lambda, not the whole test.
  struct Case {
    const char* what;
    std::function<void(Chain&)> change;
    bool interactable;
  };
  const Case cases[] = {
      {"a blocking group added to a grandparent",
       [](Chain& c) { GroupOn(c.outer)->interactable = false; }, false},
      {"the blocking group disabled",
       [](Chain& c) {
         CanvasGroup* g = GroupOn(c.outer);
         g->interactable = false;
         // Asking here stores the blocked answer, so the step that follows has to replace a cached
         // false and not just fill an empty cache.
         ASSERT_FALSE(c.button->IsInteractable());
         g->set_enabled(false);
       },
       true},
      {"the blocking group destroyed",
       [](Chain& c) {
         CanvasGroup* g = GroupOn(c.outer);
         g->interactable = false;
         ASSERT_FALSE(c.button->IsInteractable());
         Object::DestroyImmediate(g);
       },
       true},
      {"a group below the blocking one ignores its parents",
       [](Chain& c) {
         GroupOn(c.outer)->interactable = false;
         ASSERT_FALSE(c.button->IsInteractable());
         // The inner group keeps its own default of interactable and cuts off the outer one, so
         // the outer false no longer reaches the button.
         GroupOn(c.inner)->ignoreParentGroups = true;
       },
       true},
      {"the button moved under a blocking group",
       [](Chain& c) {
         // Created beside outer, so the button starts with no group above it and gets one purely
         // through the change of parent.
         RectTransform* other = UI::CreateElement("other", c.outer->parent());
         GroupOn(other)->interactable = false;
         ASSERT_TRUE(c.button->IsInteractable());
         c.buttonRt->SetParent(other, false);
       },
       false},
      {"the button moved out from under one",
       [](Chain& c) {
         GroupOn(c.inner)->interactable = false;
         ASSERT_FALSE(c.button->IsInteractable());
         // Moves the button one level up, past the group on inner. Outer carries no group, so
         // nothing blocks it any more.
         c.buttonRt->SetParent(c.outer, false);
       },
       true},
      {"a group switched while its object is inactive",
       [](Chain& c) {
         CanvasGroup* g = GroupOn(c.outer);
         c.outer->gameObject()->SetActive(false);
         // Written while the subtree is inactive. The value has to survive until reactivation,
         // after which the button must read false.
         g->interactable = false;
         c.outer->gameObject()->SetActive(true);
       },
       false},
      {"a group disabled while its object is inactive",
       [](Chain& c) {
         CanvasGroup* g = GroupOn(c.outer);
         g->interactable = false;
         ASSERT_FALSE(c.button->IsInteractable());
         c.outer->gameObject()->SetActive(false);
         // The reverse case: a blocked answer is already cached, and the group that caused it is
         // disabled while inactive. Reactivation must not bring the old answer back.
         g->set_enabled(false);
         c.outer->gameObject()->SetActive(true);
       },
       true},
      {"a plain transform between the group and the button",
       [](Chain& c) {
         // Puts an object without a rectangle of its own making into the chain, so a change on
         // outer has to travel through it to reach the button.
         GameObject* plain = GameObject::Create("plain", c.inner);
         c.buttonRt->SetParent(plain->transform(), false);
         ASSERT_TRUE(c.button->IsInteractable());
         GroupOn(c.outer)->interactable = false;
       },
       false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Chain c = MakeChain();
    // Confirms that a new chain is interactable and caches that answer before the change is made.
    ASSERT_TRUE(c.button->IsInteractable());
    k.change(c);
    EXPECT_EQ(c.button->IsInteractable(), k.interactable);
    // The button and the direct query must agree; a stale copy behind either one would show here.
    EXPECT_EQ(GroupStateOf(c.buttonRt->gameObject()).interactable, k.interactable);
    Object::DestroyImmediate(c.outer->gameObject());
  }
}

TEST_F(GroupTest, AlphaAndRaycastBlockingFollowTheGroupsToo) {
  CanvasGroup* a = GroupOn(outer);
  CanvasGroup* b = GroupOn(inner);
  EXPECT_FLOAT_EQ(GroupStateOf(buttonRt->gameObject()).alpha, 1);
  // Alphas multiply down the chain: 0.5 on outer times 0.5 on inner gives 0.25 at the button.
  a->alpha = 0.5f;
  b->alpha = 0.5f;
  EXPECT_FLOAT_EQ(GroupStateOf(buttonRt->gameObject()).alpha, 0.25f);
  // One group that does not block is enough to turn the flag off for what lies below it, even
  // though the outer group still blocks. The button's image is the only graphic at this point, so
  // the hit test then finds nothing.
  b->blocksRaycasts = false;
  EXPECT_FALSE(GroupStateOf(buttonRt->gameObject()).blocksRaycasts);
  EXPECT_EQ(TopHit({50, 50}), nullptr);
  b->blocksRaycasts = true;
  EXPECT_EQ(TopHit({50, 50}), buttonRt->gameObject());
}

// A copy's group is its own: changing it reaches the copy's buttons, not the original's.
TEST_F(GroupTest, ACopiedGroupAnswersForTheCopyOnly) {
  CanvasGroup* group = GroupOn(outer);
  group->interactable = false;
  // The group is switched off before copying, so the copy has to start out blocked too.
  GameObject* copy = Instantiate(outer->gameObject(), canvas->transform());
  auto* copiedButton = copy->GetComponentInChildren<Button>();
  auto* copiedGroup = copy->GetComponent<CanvasGroup>();
  ASSERT_NE(copiedButton, nullptr);
  // Also caches the copy's answer, so switching its group on must refresh it.
  EXPECT_FALSE(copiedButton->IsInteractable());
  copiedGroup->interactable = true;
  EXPECT_TRUE(copiedButton->IsInteractable());
  // The original's group is still off; sharing state with the copy would make this true.
  EXPECT_FALSE(button->IsInteractable());
  float alpha = copiedGroup->alpha;  // settings read as their values
  EXPECT_FLOAT_EQ(alpha, 1);
}

}  // namespace uitest
