/*
 * Tests the UI layer: the manager's screens and popups, tabs, the hold-to-scale button and the
 * adaptive resolution component. UI elements are created in one build together with the manager,
 * whose arrays are filled before the build ends, and are then looked up by type. Probe elements
 * count their hooks and write back-key calls to a list shared through g_calls, which the fixture
 * sets and clears. Visibility is read from each element's CanvasGroup, not from its active state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "game/core/service_locator.h"
#include "game/core/ui/adaptive_resolution.h"
#include "game/core/ui/hold_to_scale_button.h"
#include "game/core/ui/tabs.h"
#include "game/core/ui/ui_manager.h"

using namespace eng;

namespace {

// Points at the running fixture's list. SetUp sets it and TearDown clears it, because the list
// dies with the fixture; while it is null, Note drops its text.
std::vector<std::string>* g_calls = nullptr;
void Note(const std::string& s) {
  if (g_calls) g_calls->push_back(s);
}

// Counts its hooks; answers the back key as told (the game's elements never handle it).
template <typename Base>
struct Probe : Base {
  int inits = 0, shows = 0, hides = 0, releases = 0;
  bool handlesBack = false;
  // Counts first, then forwards to Base, so the real element behaviour still takes place. OnShow
  // and OnHide do the same, while OnRelease and OnBack do not call Base.
  void OnInit(UIManager* m) override {
    ++inits;
    Base::OnInit(m);
  }
  void OnShow() override {
    ++shows;
    Base::OnShow();
  }
  void OnHide() override {
    ++hides;
    Base::OnHide();
  }
  void OnRelease() override { ++releases; }
  bool OnBack() override {
    // Records the object's name as it is at that moment, so a shown element appears with its " -
    // [Showing]" suffix.
    Note("back:" + this->gameObject()->name());
    return handlesBack;
  }
};

namespace Jelly {
// Shares its short name with the class in BubbleTeaGame below, so a lookup by short name alone
// would mix the two up.
class ScreenInGame : public Probe<ScreenBase> {
  ENG_COMPONENT(ScreenInGame, "Jelly.ScreenInGame")
};
}  // namespace Jelly
namespace BubbleTeaGame {
class ScreenInGame : public Probe<ScreenBase> {
  ENG_COMPONENT(ScreenInGame, "BubbleTeaGame.ScreenInGame")
};
}  // namespace BubbleTeaGame
class ScreenCompleted : public Probe<ScreenBase> {
  ENG_COMPONENT(ScreenCompleted, "Tests.ScreenCompleted")
};
class PopupSetting : public Probe<PopupBase> {
  ENG_COMPONENT(PopupSetting, "Tests.PopupSetting")
};
class PopupReward : public Probe<PopupBase> {
  ENG_COMPONENT(PopupReward, "Tests.PopupReward")
};
// Never put into the manager's arrays, so every lookup of it has to miss.
class PopupUnlisted : public PopupBase {
  ENG_COMPONENT(PopupUnlisted, "Tests.PopupUnlisted")
};

// A screen that, like a real one might, asks the manager for a popup while it starts.
class ScreenAsking : public ScreenBase {
  ENG_COMPONENT(ScreenAsking, "Tests.ScreenAsking")
 public:
  bool asked = false;
  PopupBase* seen = nullptr;
  void OnInit(UIManager* m) override {
    ScreenBase::OnInit(m);
    asked = true;
    seen = m->GetPopup<PopupSetting>();
  }
};

// Reaches the manager from its own creation hook, which may run before the manager's.
class EarlyCaller : public Component {
  ENG_COMPONENT(EarlyCaller, "Tests.EarlyCaller")
 public:
  UIManager* got = nullptr;
  void Awake() override { got = UIManager::Instance(); }
};

// Holds the engine, the log and the call list for one test. Member order matters little to the
// tests, but the manager pointer stays null until Build or the test itself sets it.
struct UiTest : ::testing::Test {
  Engine engine;
  ScopedLogCapture log;
  std::vector<std::string> calls;
  UIManager* manager = nullptr;

  void SetUp() override {
    ServiceLocator::ResetStatics();
    g_calls = &calls;
  }
  void TearDown() override { g_calls = nullptr; }

  // Adds the CanvasGroup before the element, so it is there when the element's hooks run and when
  // Shown and Hidden read it without a null check.
  template <typename T>
  static T* Element(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<CanvasGroup>();
    return go->AddComponent<T>();
  }
  // Elements and the manager are made in one build, as scene data is, then one frame runs.
  template <typename F>
  void Build(F&& makeElements) {
    // Creation hooks wait for EndBuild. This lets makeElements fill the manager's arrays after the
    // manager was added and still have them complete when it initialises.
    engine.BeginBuild(nullptr);
    manager = GameObject::Create("UIManager")->AddComponent<UIManager>();
    makeElements();
    engine.EndBuild();
    engine.Step(1.0 / 60);
  }
  static bool Shown(const Component* c) {
    auto* g = c->GetComponent<CanvasGroup>();
    return g->alpha == 1 && g->blocksRaycasts;
  }
  // Not the opposite of Shown: a group with alpha 0.5 is neither. Both alpha and raycast blocking
  // must agree, so a half-applied change fails either check.
  static bool Hidden(const Component* c) {
    auto* g = c->GetComponent<CanvasGroup>();
    return g->alpha == 0 && !g->blocksRaycasts;
  }
  // Sends press and release in separate frames. The frame with the release must not count as
  // another back press.
  void PressBack() {
    Input::Get().QueueKey(Key::Escape, true);
    engine.Step(1.0 / 60);
    Input::Get().QueueKey(Key::Escape, false);
    engine.Step(1.0 / 60);
  }
};

}  // namespace

TEST_F(UiTest, UnlistedLookupsReturnNullAndOnlyShowScreenLogs) {
  Build([&] { manager->_arrScreens = {Element<Jelly::ScreenInGame>("Jelly")}; });
  EXPECT_EQ(manager->ShowScreen<BubbleTeaGame::ScreenInGame>(), nullptr);
  EXPECT_EQ(log.sink().Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("Invalid screen BubbleTeaGame.ScreenInGame"));

  // Clears the one expected error, so that the final check proves the remaining lookups log
  // nothing at all.
  log.sink().Clear();
  EXPECT_EQ(manager->HideScreen<BubbleTeaGame::ScreenInGame>(), nullptr);
  EXPECT_EQ(manager->GetScreen<BubbleTeaGame::ScreenInGame>(), nullptr);
  EXPECT_EQ(manager->ShowPopup<PopupUnlisted>(), nullptr);
  EXPECT_EQ(manager->HidePopup<PopupUnlisted>(), nullptr);
  EXPECT_EQ(manager->GetPopup<PopupUnlisted>(), nullptr);
  EXPECT_TRUE(log.sink().entries().empty());
}

TEST_F(UiTest, KeysAreFullTypeNamesAndTheSceneLocatorServesTheManager) {
  Jelly::ScreenInGame* jelly = nullptr;
  BubbleTeaGame::ScreenInGame* tea = nullptr;
  Build([&] {
    jelly = Element<Jelly::ScreenInGame>("Jelly");
    tea = Element<BubbleTeaGame::ScreenInGame>("Tea");
    manager->_arrScreens = {jelly, tea};
  });
  // The manager is registered under its interface, and the scene's locator finds it there.
  IUIManager* ui = ServiceLocator::ForSceneOf(jelly)->Get<IUIManager>();
  ASSERT_EQ(ui, static_cast<IUIManager*>(manager));
  EXPECT_EQ(ui->ShowScreen<BubbleTeaGame::ScreenInGame>(), tea);
  EXPECT_TRUE(Shown(tea));
  EXPECT_TRUE(Hidden(jelly));
  EXPECT_EQ(ui->GetScreen<Jelly::ScreenInGame>(), jelly);
  // Lookups match the exact type: asking for the base class does not return one of the screens
  // derived from it.
  EXPECT_EQ(ui->GetScreen<ScreenBase>(), nullptr);
}

TEST_F(UiTest, DuplicateScreenLogsOnceFirstServesBothHiddenAndInitialised) {
  Jelly::ScreenInGame *first = nullptr, *second = nullptr;
  Build([&] {
    first = Element<Jelly::ScreenInGame>("First");
    second = Element<Jelly::ScreenInGame>("Second");
    manager->_arrScreens = {first, second};
  });
  EXPECT_EQ(log.sink().Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("Invalid screen name Jelly.ScreenInGame of gameObject Second"));
  EXPECT_EQ(manager->GetScreen<Jelly::ScreenInGame>(), first);
  // A duplicate loses only its place in the lookup. It is still initialised and hidden; otherwise
  // it would stay visible with nothing able to reach it by type.
  EXPECT_EQ(first->inits, 1);
  EXPECT_EQ(second->inits, 1);
  EXPECT_TRUE(Hidden(first) && Hidden(second));
  EXPECT_FALSE(first->isShowing || second->isShowing);
}

TEST_F(UiTest, DuplicatePopupIsSkippedSilently) {
  PopupSetting *first = nullptr, *second = nullptr;
  Build([&] {
    first = Element<PopupSetting>("First");
    second = Element<PopupSetting>("Second");
    manager->_arrPopups = {first, second};
  });
  EXPECT_TRUE(log.sink().entries().empty());
  EXPECT_EQ(manager->ShowPopup<PopupSetting>(), first);
  // The skipped popup gets the same treatment as a duplicate screen, but without a log entry.
  EXPECT_EQ(second->inits, 1);
  EXPECT_TRUE(Hidden(second));
}

TEST_F(UiTest, ShowingOneScreenHidesNoOtherAndHideIsPerScreen) {
  Jelly::ScreenInGame* a = nullptr;
  ScreenCompleted* b = nullptr;
  GameObject* ads = nullptr;
  Build([&] {
    a = Element<Jelly::ScreenInGame>("ScreenA");
    b = Element<ScreenCompleted>("ScreenB");
    ads = GameObject::Create("NativeAds");
    // The holder follows its screen: hiding ScreenA deactivates it, while the screen's own object
    // stays active.
    a->_nativeAds = ads;
    manager->_arrScreens = {a, b};
  });
  EXPECT_TRUE(ads->activeSelf()) << "the holder is left as scene data has it until shown/hidden";
  manager->ShowScreen<Jelly::ScreenInGame>();
  manager->ShowScreen<ScreenCompleted>();
  EXPECT_TRUE(Shown(a) && Shown(b));
  EXPECT_TRUE(a->isShowing && b->isShowing);
  EXPECT_EQ(a->gameObject()->name(), "ScreenA - [Showing]");

  EXPECT_EQ(manager->HideScreen<Jelly::ScreenInGame>(), a);
  EXPECT_TRUE(Hidden(a));
  EXPECT_TRUE(Shown(b));
  EXPECT_FALSE(a->isShowing);
  EXPECT_FALSE(ads->activeSelf());
  EXPECT_TRUE(a->gameObject()->activeSelf()) << "hiding never deactivates the element";
  EXPECT_EQ(a->gameObject()->name(), "ScreenA");
}

TEST_F(UiTest, ShowingAShownPopupRunsOnShowAgainWithoutDoublingTheSuffix) {
  PopupSetting* popup = nullptr;
  Build([&] {
    popup = Element<PopupSetting>("Setting");
    manager->_arrPopups = {popup};
  });
  manager->ShowPopup<PopupSetting>();
  manager->ShowPopup<PopupSetting>();
  EXPECT_EQ(popup->shows, 2);
  EXPECT_EQ(popup->gameObject()->name(), "Setting - [Showing]");
  EXPECT_TRUE(Shown(popup));

  // Called directly, not through the manager. The name and visibility are still restored, so that
  // work belongs to the element's own hook.
  popup->OnHide();  // a popup may close itself
  EXPECT_EQ(popup->gameObject()->name(), "Setting");
  EXPECT_TRUE(Hidden(popup));
  EXPECT_EQ(popup->objectName, "Setting");
}

TEST_F(UiTest, ScreenStartingUpCannotSeePopupsYet) {
  ScreenAsking* screen = nullptr;
  Build([&] {
    screen = Element<ScreenAsking>("Asking");
    manager->_arrScreens = {screen};
    manager->_arrPopups = {Element<PopupSetting>("Setting")};
  });
  ASSERT_TRUE(screen->asked);
  // Screens are initialised before popups are entered, so a popup lookup from a screen's OnInit
  // returns null. The same lookup works once the build is done.
  EXPECT_EQ(screen->seen, nullptr);
  EXPECT_NE(manager->GetPopup<PopupSetting>(), nullptr);
}

TEST_F(UiTest, BackKeyChangesNothingWithTheGamesElements) {
  ScreenCompleted* screen = nullptr;
  PopupSetting* setting = nullptr;
  PopupReward* reward = nullptr;
  Build([&] {
    screen = Element<ScreenCompleted>("Screen");
    setting = Element<PopupSetting>("Setting");
    reward = Element<PopupReward>("Reward");
    manager->_arrScreens = {screen};
    manager->_arrPopups = {setting, reward};
  });
  manager->ShowScreen<ScreenCompleted>();
  manager->ShowPopup<PopupSetting>();
  manager->ShowPopup<PopupReward>();
  PressBack();
  EXPECT_TRUE(Shown(screen) && Shown(setting) && Shown(reward));
  EXPECT_EQ(reward->gameObject()->name(), "Reward - [Showing]");
  // Each probe answers false, so the key travels through the whole list without hiding anything.
  EXPECT_EQ(setting->hides + reward->hides + screen->hides, 0);
  // Every element was asked, popups last first, then screens; only one press was seen.
  EXPECT_EQ(calls, (std::vector<std::string>{"back:Reward - [Showing]", "back:Setting - [Showing]",
                                             "back:Screen - [Showing]"}));
}

TEST_F(UiTest, BackKeyStopsAtTheFirstElementThatHandlesIt) {
  PopupSetting* setting = nullptr;
  Build([&] {
    setting = Element<PopupSetting>("Setting");
    // This screen must not appear in the calls: popups are asked first, and Setting ends the
    // round.
    manager->_arrScreens = {Element<ScreenCompleted>("Screen")};
    manager->_arrPopups = {setting, Element<PopupReward>("Reward")};
  });
  setting->handlesBack = true;  // hidden elements take part too
  PressBack();
  EXPECT_EQ(calls, (std::vector<std::string>{"back:Reward", "back:Setting"}));
}

TEST_F(UiTest, InstanceReachedBeforeTheCreationHookInitialisesOnce) {
  EarlyCaller* caller = nullptr;
  Jelly::ScreenInGame* screen = nullptr;
  PopupSetting* popup = nullptr;
  // Does not use Build, because the caller has to be created before the manager for its Awake to
  // reach Instance() first.
  engine.BeginBuild(nullptr);
  caller = GameObject::Create("Caller")->AddComponent<EarlyCaller>();
  manager = GameObject::Create("UIManager")->AddComponent<UIManager>();
  screen = Element<Jelly::ScreenInGame>("Jelly");
  popup = Element<PopupSetting>("Setting");
  // The twin makes repeated setup visible: a second pass would raise the init counts to 2 or
  // report the duplicate again.
  manager->_arrScreens = {screen, Element<Jelly::ScreenInGame>("Twin")};
  manager->_arrPopups = {popup};
  engine.EndBuild();
  engine.Step(1.0 / 60);

  ASSERT_EQ(caller->got, manager);
  EXPECT_EQ(UIManager::Instance(), manager);
  EXPECT_EQ(screen->inits, 1);
  EXPECT_EQ(popup->inits, 1);
  EXPECT_EQ(log.sink().Count(LogLevel::Error), 1) << "the duplicate is reported once";
  EXPECT_EQ(ServiceLocator::ForSceneOf(screen)->Get<IUIManager>(), manager);

  // Setup hides the screens, so if the next Instance() call ran it again, this shown screen would
  // go dark.
  manager->ShowScreen<Jelly::ScreenInGame>();
  UIManager::Instance();
  EXPECT_TRUE(Shown(screen)) << "a later lookup does not set the scene up again";
}

TEST_F(UiTest, ReleaseReachesScreensOnly) {
  Jelly::ScreenInGame* screen = nullptr;
  PopupSetting* popup = nullptr;
  Build([&] {
    screen = Element<Jelly::ScreenInGame>("Jelly");
    popup = Element<PopupSetting>("Setting");
    manager->_arrScreens = {screen};
    manager->_arrPopups = {popup};
  });
  // Calls the hook by hand; the manager passes it on to its screens but not to its popups.
  manager->OnRelease();
  EXPECT_EQ(screen->releases, 1);
  EXPECT_EQ(popup->releases, 0);
}

// ---- tabs ----

TEST_F(UiTest, TabFollowsItsToggle) {
  GameObject* page = GameObject::Create("Page");
  auto* tab = page->AddComponent<TabBase>();
  tab->groupTab = page->AddComponent<CanvasGroup>();
  auto* toggle = GameObject::Create("Toggle")->AddComponent<Toggle>();
  // Starts the toggle off without raising an event, so that SetToggle(true) below is a real
  // change.
  toggle->SetIsOnWithoutNotify(false);
  auto* tt = toggle->gameObject()->AddComponent<TabToggle>();
  tt->togTab = toggle;
  tt->tab = tab;
  // Called by hand once both togTab and tab are set, since the link between them is made from
  // these fields.
  tt->OnInit();

  tt->SetToggle(true);
  EXPECT_TRUE(Shown(tab));
  tt->SetToggle(false);
  EXPECT_TRUE(Hidden(tab));

  // The value 0.5 is neither shown nor hidden, so any write by the tab would replace it and be
  // noticed.
  page->GetComponent<CanvasGroup>()->alpha = 0.5f;
  tt->SetToggle(false);  // same state: no change raised
  EXPECT_EQ(page->GetComponent<CanvasGroup>()->alpha, 0.5f);

  GameObject* other = GameObject::Create("Other");
  auto* otherTab = other->AddComponent<TabBase>();
  otherTab->groupTab = other->AddComponent<CanvasGroup>();
  otherTab->groupTab->alpha = 0;
  // The toggle is still off here, so switching it on raises a change. Only the new tab reacts; the
  // old page keeps its 0.5.
  tt->SetTab(otherTab);
  tt->SetToggle(true);
  EXPECT_TRUE(Shown(otherTab));
  EXPECT_EQ(page->GetComponent<CanvasGroup>()->alpha, 0.5f);
}

// ---- HoldToScaleButton ----

struct HoldTest : UiTest {
  Button* button = nullptr;
  Framework::HoldToScaleButton* hold = nullptr;
  PointerEventData e;
  void Make(bool interactable) {
    GameObject* go = GameObject::Create("Button");
    // Set before the component is added, because the base scale is taken from the transform at
    // that point. A base other than 1 shows that it is really restored.
    go->transform()->set_localScale({2, 2, 1});
    button = go->AddComponent<Button>();
    button->interactable = interactable;
    hold = go->AddComponent<Framework::HoldToScaleButton>();
  }
  Vector3 scale() const { return hold->transform()->localScale(); }
};

TEST_F(HoldTest, GrowsWhileHeldAndFollowsThePointerInAndOut) {
  Make(true);
  EXPECT_EQ(hold->_baseScale, (Vector3{2, 2, 1}));
  hold->OnPointerDown(e);
  // The held scale is a fixed 1.2 on every axis, not a factor on the base: 2 times 1.2 would give
  // 2.4.
  EXPECT_EQ(scale(), (Vector3{1.2f, 1.2f, 1.2f}));
  hold->OnPointerExit(e);
  EXPECT_EQ(scale(), (Vector3{2, 2, 1}));
  // Leaving the button restores the scale but keeps the hold, which is why entering again enlarges
  // it. Only releasing or disabling ends the hold.
  EXPECT_TRUE(hold->_onHold);
  hold->OnPointerEnter(e);
  EXPECT_EQ(scale(), (Vector3{1.2f, 1.2f, 1.2f}));
  hold->OnPointerUp(e);
  EXPECT_EQ(scale(), (Vector3{2, 2, 1}));
  hold->OnPointerEnter(e);
  EXPECT_EQ(scale(), (Vector3{2, 2, 1})) << "no longer held";

  hold->OnPointerDown(e);
  // Disabling in the middle of a hold must also restore the scale, since a pointer-up may no
  // longer reach the component.
  hold->set_enabled(false);
  EXPECT_FALSE(hold->_onHold);
  EXPECT_EQ(scale(), (Vector3{2, 2, 1}));
}

TEST_F(HoldTest, NonInteractableButtonNeverScales) {
  Make(false);
  hold->OnPointerDown(e);
  EXPECT_FALSE(hold->_onHold);
  EXPECT_EQ(scale(), (Vector3{2, 2, 1}));
  // A scale that differs from the stored base of 2 shows that exit and enter write nothing at all,
  // not even the base.
  hold->transform()->set_localScale({3, 3, 1});
  hold->OnPointerExit(e);
  hold->OnPointerEnter(e);
  EXPECT_EQ(scale(), (Vector3{3, 3, 1}));
}

// ---- AdaptiveResolution ----

struct AdaptCase {
  float w, h;
  const char* what;
  // The expected results. An ortho of 0 marks a case in which no entry applies, and the test then
  // expects no event.
  float scale, ortho, persp;
};

struct AdaptTest : ::testing::TestWithParam<AdaptCase> {
  Engine engine;
};

TEST_P(AdaptTest, PicksTheFirstEntryStrictlyBelowTheAspect) {
  const AdaptCase& c = GetParam();
  // The screen size must be set before the component is added, because the sizes are worked out
  // while it is being created.
  Input::Get().screenWidth = c.w;
  Input::Get().screenHeight = c.h;
  std::vector<float> adapted;
  // OnAdapt is static and the lambda refers to a local vector, so the connection is cut as soon as
  // the component has been created.
  auto conn = Framework::AdaptiveResolution::OnAdapt.Connect([&](float o, float p) {
    adapted = {o, p};
  });
  auto* a = GameObject::Create("Camera")->AddComponent<Framework::AdaptiveResolution>();
  conn.Disconnect();
  // Longer side over shorter side, so portrait and landscape give the same aspect.
  const float aspect = std::max(c.w, c.h) / std::min(c.w, c.h);
  EXPECT_FLOAT_EQ(a->CurAspect(), aspect);
  EXPECT_NEAR(a->AspectScale(), c.scale, 1e-5);
  EXPECT_NEAR(a->CurOrthoSize(), c.ortho, 1e-4);
  EXPECT_NEAR(a->CurPerspectiveSize(), c.persp, 1e-3);
  if (c.ortho == 0)
    EXPECT_TRUE(adapted.empty()) << "no entry: no event";
  else
    EXPECT_EQ(adapted, (std::vector<float>{a->CurOrthoSize(), a->CurPerspectiveSize()}));
}

// The scale is the aspect over 1.7777778, and the sizes are 10 and 60 times the scale. For 2340 by
// 1080 the aspect is 2.1667, the scale 1.21875, and the sizes 12.1875 and 73.125. An aspect of
// exactly 2.0 is not above that limit and falls to the next entry. At 1.3 no entry applies, so the
// sizes stay 0, but the scale is still computed.
INSTANTIATE_TEST_SUITE_P(
    Screens, AdaptTest,
    ::testing::Values(AdaptCase{2340, 1080, "TallPhone", 1.21875f, 12.1875f, 73.125f},
                      AdaptCase{1080, 2340, "TallPhone portrait", 1.21875f, 12.1875f, 73.125f},
                      AdaptCase{2160, 1080, "exactly 2.0 is Phone", 1.125f, 11.25f, 67.5f},
                      AdaptCase{1920, 1080, "Phone", 1, 10, 60},
                      AdaptCase{2048, 1536, "Tablet", 0.75f, 7.5f, 45},
                      AdaptCase{1300, 1000, "1.3 takes none", 1.3f / 1.7777778f, 0, 0}));

TEST(AdaptiveResolution, SortsEntriesLargestFirstAndHonoursManualSizesAndInversion) {
  Engine engine;
  Input::Get().screenWidth = 2340;
  Input::Get().screenHeight = 1080;
  // The build holds back the creation hooks until the entries, the inversion flag and the
  // listeners are all in place.
  engine.BeginBuild(nullptr);
  auto* a = GameObject::Create("Camera")->AddComponent<Framework::AdaptiveResolution>();
  a->_isInvert = true;
  // Listed out of order on purpose. The aspect of 2.1667 is above all three limits, so without
  // sorting Small would be taken first; sorted, Big wins. Its flag makes 5 and 33 the sizes as
  // they stand, with no scaling.
  a->_adaptiveInfos = {{"Small", 1.0f}, {"Big", 2.1f, true, 5, 33}, {"Mid", 1.5f}};
  std::vector<float> wired;
  a->OnAdaptOrthoSize.AddListener([&](float v) { wired.push_back(v); });
  a->OnAdaptPerspectiveSize.AddListener([&](float v) { wired.push_back(v); });
  engine.EndBuild();
  EXPECT_EQ(a->_adaptiveInfos[0].name, "Big");
  EXPECT_EQ(a->_adaptiveInfos[2].name, "Small");
  // Inverted, the division is turned round: 1.7777778 over 2.1667 gives about 0.8205.
  EXPECT_NEAR(a->AspectScale(), 1.7777778f / (2340.0f / 1080.0f), 1e-5);
  // Each listener fires exactly once, the orthographic size before the perspective one.
  EXPECT_EQ(wired, (std::vector<float>{5, 33}));
}
