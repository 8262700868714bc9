/*
 * Checks a hand pointer that shows after a delay, sits on one of several target points, or slides
 * between two of them. The fixture constructor prepares preferences and the user record; a test
 * then calls Build, which stores the completed flag and wires the controller to the hand and its
 * point list. From there a test talks to the controller and moves time on in steps of 1/60 second.
 * What is checked is the hand's parent, local position and active state, so a request that should
 * be ignored is proven by these staying as they were.
 */
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/service_locator.h"
#include "game/home/common/tutorial_controller.h"

using namespace eng;

namespace {

// A canvas with the hand, a first item, a next button and the two live targets beside the hand.
struct Tutorial : ::testing::Test {
  TempDir tmp{"tutorial"};
  Engine engine;
  ScopedLogCapture log;
  DataUser* user = nullptr;
  TutorialController* tc = nullptr;
  RectTransform* hand = nullptr;
  RectTransform* firstItem = nullptr;
  RectTransform* next = nullptr;
  RectTransform* liveA = nullptr;
  RectTransform* liveB = nullptr;

  Tutorial() {
    engine.app().persistentDataPath = tmp.path.string();
    PlayerPrefs::Open(tmp.path);
    // Locator registrations are static and outlive a fixture, while gtest builds a new fixture for
    // each test, so they are cleared before anything registers.
    ServiceLocator::ResetStatics();
    GameObject* go = GameObject::Create("DataManager");
    user = go->AddComponent<DataUser>();
    go->AddComponent<DataManager>()->GameDatasList.emplace_back(user);
    // Reads the record back through the manager, so Build writes the completed flag to whatever
    // instance the manager hands out.
    user = DataManager::Instance()->GetData<DataUser>();
  }
  ~Tutorial() override { PlayerPrefs::Close(); }

  static RectTransform* Rect(const char* name, Transform* parent, Vector3 at) {
    auto* rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    rt->set_localPosition(at);
    return rt;
  }

  void Build(bool completed = false) {
    user->SetCompletedTutorial(completed);
    engine.BeginBuild(nullptr);
    Canvas* canvas = UI::CreateCanvas("Canvas");
    Transform* root = canvas->transform();
    // The odd start position and the scale of 2 are there to be overwritten: a test can tell a
    // hand that was reset to zero offset and unit scale from one that was never touched.
    hand = Rect("Hand", root, {5, 5, 0});
    hand->set_localScale({2, 2, 2});
    firstItem = Rect("FirstItem", root, {100, 200, 0});
    next = Rect("Next", root, {400, 50, 0});
    liveA = Rect("LiveA", root, {-200, 0, 0});
    liveB = Rect("LiveB", root, {200, 300, 0});
    tc = GameObject::Create("Tutorial")->AddComponent<TutorialController>();
    tc->_handTutorial = hand;
    tc->_tutorialPoints = {{EPointType::FirstItem, firstItem},
                           {EPointType::NextButton, next},
                           {EPointType::LiveFirst, liveA},
                           {EPointType::LiveSecond, liveB},
                           // A later point of a listed type is never used.
                           {EPointType::FirstItem, next}};
    engine.EndBuild();
  }

  bool Shown() const { return hand->gameObject()->activeSelf(); }
  void Frame() { engine.Step(1.0 / 60); }
  void Seconds(double s) {
    // Adding 0.5 before the cast rounds to the nearest frame count instead of cutting down: 0.9 s
    // gives 54 frames and 0.2 s gives 12.
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) Frame();
  }
};

}  // namespace

TEST_F(Tutorial, RegistersInItsSceneAndStartsHidden) {
  Build();
  TutorialController* found = nullptr;
  ASSERT_TRUE(ServiceLocator::ForSceneOf(tc)->TryGet(found));
  EXPECT_EQ(found, tc);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(tc->IsHandTutorialActive());
}

TEST_F(Tutorial, HandSitsOnTheFirstItemAndShowsAfterTheDelay) {
  Build();
  tc->SetHandPos(EPointType::FirstItem)->ShowHandTutorial(1);
  EXPECT_EQ(hand->parent(), firstItem);
  EXPECT_EQ(hand->localPosition(), (Vector3{0, 0, 0}));
  EXPECT_EQ(hand->localScale(), (Vector3{1, 1, 1}));
  // 54 frames stay short of the 1 s delay; the 12 that follow bring the total to 1.1 s, past it.
  Seconds(0.9);
  EXPECT_FALSE(Shown());
  Seconds(0.2);
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(tc->IsHandTutorialActive());
}

TEST_F(Tutorial, HideWithinTheDelayKeepsItHidden) {
  Build();
  tc->SetHandPos(EPointType::FirstItem)->ShowHandTutorial(1);
  Seconds(0.5);
  tc->HideHandTutorial();
  Seconds(2);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(tc->IsHandTutorialActive());
}

TEST_F(Tutorial, DelayRunsInUnscaledTime) {
  Build();
  // With the time scale at 0 a delay counted in scaled time would never end.
  Time::set_timeScale(0);
  tc->SetHandPos(EPointType::NextButton)->ShowHandTutorial(0.5f);
  Seconds(0.6);
  EXPECT_TRUE(Shown());
}

TEST_F(Tutorial, ASecondShowReplacesThePendingOneAndHideCancelsIt) {
  Build();
  tc->ShowHandTutorial(0.5f);
  tc->ShowHandTutorial(2);
  // At 1 s the first delay of 0.5 s would have fired and the second of 2 s has not. Hiding here
  // and waiting until 3 s shows that the second is cancelled as well.
  Seconds(1);
  EXPECT_FALSE(Shown());  // the earlier show was dropped
  tc->HideHandTutorial();
  Seconds(2);
  EXPECT_FALSE(Shown());
}

TEST_F(Tutorial, CompletedFlagSilencesSetAndShowButHideStillHides) {
  Build(/*completed=*/true);
  Transform* before = hand->parent();
  tc->SetHandPos(EPointType::FirstItem)->ShowHandTutorial(0);
  tc->ShowLiveHandTutorial(0);
  EXPECT_EQ(hand->parent(), before);
  EXPECT_EQ(hand->localPosition(), (Vector3{5, 5, 0}));
  Seconds(1);
  EXPECT_FALSE(Shown());
  hand->gameObject()->SetActive(true);  // shown by someone else
  tc->HideHandTutorial();
  EXPECT_FALSE(Shown());
}

TEST_F(Tutorial, UnlistedTargetLeavesTheHandWhereItWas) {
  Build();
  tc->SetHandPos(EPointType::NextButton);
  // ConfirmJob is not in the point list, so the call finds no target and the hand keeps its
  // previous parent.
  tc->SetHandPos(EPointType::ConfirmJob);
  EXPECT_EQ(hand->parent(), next);
  EXPECT_EQ(tc->GetPoint(EPointType::ConfirmJob), nullptr);
  EXPECT_EQ(tc->GetPoint(EPointType::FirstItem), firstItem);
}

TEST_F(Tutorial, LiveHandSlidesFromFirstToSecondTargetForever) {
  Build();
  tc->ShowLiveHandTutorial(0);
  Frame();
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(tc->IsHandTutorialActive());
  // Sample 4.5 s: three sweeps, each jumping back to the first target (restart, not yoyo).
  float lo = 1e9f, hi = -1e9f, prev = hand->localPosition().x;
  int restarts = 0;
  for (int i = 0; i < 270; ++i) {
    Frame();
    const float x = hand->localPosition().x;
    // A sweep covers 400 units in about 90 frames, some 4.4 a frame on average, so a drop of more
    // than 200 within one frame can only be the jump back to the start.
    if (x < prev - 200) ++restarts;
    lo = std::min(lo, x);
    hi = std::max(hi, x);
    prev = x;
  }
  EXPECT_EQ(restarts, 3);
  EXPECT_NEAR(lo, -200, 5);
  EXPECT_NEAR(hi, 200, 5);
  tc->HideHandTutorial();
  const Vector3 stopped = hand->localPosition();
  Seconds(1);
  EXPECT_EQ(hand->localPosition(), stopped);
  EXPECT_FALSE(Shown());
}

TEST_F(Tutorial, FirstTimeHandShowsOnceAndIgnoresTheCompletedFlag) {
  Build(/*completed=*/true);
  tc->ShowHandFirstTime(EPointType::NextButton, 0.5f);
  EXPECT_EQ(hand->parent(), next);
  Seconds(0.6);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(PlayerPrefs::GetInt(TutorialController::kFirstTimeHandKey, 0), 1);
  tc->HideHandTutorial();
  // Asks for another target on purpose: the parent still being the next button shows that the
  // second call did not even move the hand.
  tc->ShowHandFirstTime(EPointType::FirstItem, 0);
  Seconds(0.5);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(hand->parent(), next);
}
