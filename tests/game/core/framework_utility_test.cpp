/*
 * Exercises the static helpers of FrameWorkUtility against a live engine: fades, random picks,
 * text and angle formatting, time conversion, delayed calls, tweens and ray fans. Each test gets a
 * fresh engine, a captured log, a fixed random seed and one host component on which the delayed
 * helpers run. Time moves only when a test steps frames, so waits are written as frame counts at
 * 60 per second. Pure helpers are compared with literal values, and random ones with statistical
 * bounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/service_locator.h"
#include "game/framework/framework_utility.h"

using namespace eng;

namespace {

struct Host : Component {
  ENG_COMPONENT(Host, "Tests.UtilityHost")
};

// The engine member is constructed before SetUp runs, so the host has an engine to be created in.
// The host pointer is borrowed; no test deletes it.
struct FrameworkUtilityTest : ::testing::Test {
  Engine engine;
  ScopedLogCapture log;
  Host* host = nullptr;
  void SetUp() override {
    ServiceLocator::ResetStatics();
    // The fixed seed makes the sampling tests repeatable: a passing distribution check passes
    // again on the next run unless the order or number of draws changes.
    Random::SetSeed(1234);
    host = GameObject::Create("host")->AddComponent<Host>();
    Frame();
  }
  // n frames advance the clock by n/60 s, so 15 frames are 0.25 s and 60 are one second.
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
  }
};

}  // namespace

TEST_F(FrameworkUtilityTest, SetActiveOnAFadingGroupStopsTheFadeAndSettlesAtOnce) {
  auto* group = GameObject::Create("panel")->AddComponent<CanvasGroup>();
  group->interactable = false;

  FrameWorkUtility::SetActive(group, false, 1.0f);  // fading out
  EXPECT_FALSE(group->blocksRaycasts);              // input switches before the fade ends
  // 20 frames are a third of the one-second fade. The wide bounds below only prove that it is
  // under way, whatever easing it uses.
  Frame(20);
  ASSERT_GT(group->alpha, 0.05f);
  ASSERT_LT(group->alpha, 0.95f);
  FrameWorkUtility::SetActive(group, true, 0);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_TRUE(group->blocksRaycasts);
  Frame(60);  // the stopped fade must not carry on
  EXPECT_FLOAT_EQ(group->alpha, 1);

  FrameWorkUtility::SetActive(group, true, 0);
  // Alpha is 1 after the instant call above, so it is put back to 0 by hand to give the fade-in a
  // distance to cover.
  group->alpha = 0;
  FrameWorkUtility::SetActive(group, true, 1.0f);  // fading in
  Frame(20);
  ASSERT_GT(group->alpha, 0.05f);
  FrameWorkUtility::SetActive(group, false, 0);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_FALSE(group->blocksRaycasts);
  Frame(60);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_FALSE(group->interactable);  // never touched
}

TEST_F(FrameworkUtilityTest, ShuffleLeavesShortListsAloneAndOrdersTwoItemsEvenly) {
  std::vector<int> none;
  FrameWorkUtility::Shuffle(none);
  EXPECT_TRUE(none.empty());
  std::vector<int> one{7};
  FrameWorkUtility::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{7});

  int swapped = 0;
  const int trials = 4000;
  for (int i = 0; i < trials; ++i) {
    std::vector<int> two{1, 2};
    FrameWorkUtility::Shuffle(two);
    ASSERT_TRUE(two == std::vector<int>({1, 2}) || two == std::vector<int>({2, 1}));
    // The comparison adds 1 when the pair came out reversed and 0 otherwise.
    swapped += two[0] == 2;
  }
  // With 4000 fair trials the share has a standard deviation of about 0.008, so 0.04 is roughly
  // five deviations: wide enough for chance, narrow enough to catch a biased swap.
  EXPECT_NEAR(swapped / double(trials), 0.5, 0.04);
}

TEST_F(FrameworkUtilityTest, ShufflesShareOneSeededGenerator) {
  std::vector<int> base(12);
  for (int i = 0; i < 12; ++i) base[i] = i;
  auto a = base, b = base;
  FrameWorkUtility::Shuffle(a);
  FrameWorkUtility::Shuffle(b);
  EXPECT_NE(a, b);  // two shuffles in the same instant differ

  Random::SetSeed(99);
  // std::as_const selects the overload that returns a shuffled copy; the calls above on plain
  // vectors shuffle in place.
  auto first = FrameWorkUtility::Shuffle(std::as_const(base));  // a copy; the source stays
  int pick = FrameWorkUtility::PickRandom(base);
  // Reseeding must replay both the shuffle and the pick that follows it, which holds only if the
  // two helpers draw from the same generator in the same order.
  Random::SetSeed(99);
  EXPECT_EQ(FrameWorkUtility::Shuffle(std::as_const(base)), first);
  EXPECT_EQ(FrameWorkUtility::PickRandom(base), pick);
  EXPECT_EQ(base[5], 5);
}

TEST_F(FrameworkUtilityTest, PickRandomDrawsUniformlyAndRaisesOnEmpty) {
  std::vector<std::string> names{"a", "b", "c"};
  std::map<std::string, int> seen;
  for (int i = 0; i < 3000; ++i) ++seen[FrameWorkUtility::PickRandom(names)];
  ASSERT_EQ(seen.size(), 3u);
  // 3000 draws over three names give 1000 each, with a standard deviation near 26, so 120 allows
  // over four deviations.
  for (auto& [n, count] : seen) EXPECT_NEAR(count, 1000, 120) << n;

  EXPECT_THROW(FrameWorkUtility::PickRandom(std::vector<int>{}), std::out_of_range);
}

TEST_F(FrameworkUtilityTest, PickRandomCountReturnsEverythingWhenTheSourceIsShorter) {
  std::vector<int> source{10, 20, 30};
  std::set<int> firsts;
  for (int i = 0; i < 200; ++i) {
    // Asking for 5 of 3 items yields all 3, without repeats or padding.
    auto picked = FrameWorkUtility::PickRandom(source, 5);
    ASSERT_EQ(picked.size(), 3u);
    EXPECT_TRUE(std::is_permutation(picked.begin(), picked.end(), source.begin()));
    firsts.insert(picked[0]);
  }
  EXPECT_EQ(firsts.size(), 3u);  // in random order, not the source's
  EXPECT_EQ(FrameWorkUtility::PickRandom(source, 2).size(), 2u);
}

TEST_F(FrameworkUtilityTest, LogWritesTheCaughtErrorAtErrorLevel) {
  FrameWorkUtility::Log(std::runtime_error("disk full"));
  // The capture starts with the fixture, so exactly one entry also means that creating the host
  // and running its first frame logged nothing.
  ASSERT_EQ(log.sink().entries().size(), 1u);
  EXPECT_EQ(log.sink().entries()[0].level, LogLevel::Error);
  EXPECT_TRUE(log.Contains("[Exception]disk full"));
}

TEST_F(FrameworkUtilityTest, ToStringCompactsLargeCounts) {
  struct Case {
    int64_t num;
    const char* text;
  };
  // Values are cut, not rounded: 999999 gives 999,000. The cut goes toward zero, so -12345678 is
  // -12M and not -13M. INT64_MIN has no positive counterpart in 64 bits, so an implementation that
  // simply negates its input would overflow here.
  for (auto [num, text] :
       {Case{999, "999"}, Case{10000, "10000"}, Case{12345, "12,000"}, Case{999999, "999,000"},
        Case{1000000, "1M"}, Case{12345678, "12M"}, Case{1234567890, "1B"}, Case{-12345678, "-12M"},
        Case{INT64_MIN, "-9223372036B"}})
    EXPECT_EQ(FrameWorkUtility::ToString(num), text) << num;
}

TEST_F(FrameworkUtilityTest, WrapAndUnwrapAngles) {
  struct Case {
    float in, wrapped, unwrapped;
  };
  // Wrapping lands in (-180, 180] and unwrapping in [0, 360). 540 - 360 = 180 stays positive, -450
  // + 360 = -90 unwraps to 270, and 360 becomes 0 in both.
  for (auto c : {Case{270, -90, 270}, Case{-90, -90, 270}, Case{180, 180, 180}, Case{540, 180, 540},
                 Case{-450, -90, 270}, Case{360, 0, 360}}) {
    EXPECT_FLOAT_EQ(FrameWorkUtility::WrapAngle(c.in), c.wrapped) << c.in;
    EXPECT_FLOAT_EQ(FrameWorkUtility::UnwrapAngle(c.in), c.unwrapped) << c.in;
  }
  // Each axis is wrapped by itself: 270 - 360 = -90, 90 stays, 450 - 360 = 90.
  Vector3 r = FrameWorkUtility::WrapRotation({270, 90, 450});
  EXPECT_EQ(r, Vector3(-90, 90, 90));
}

TEST_F(FrameworkUtilityTest, UnixTimeHelpersAreInverses) {
  // The fixed clock is global state, so the test must reach UseSystem at its end. The checks in
  // between are EXPECTs, which do not return early on failure.
  Clock::SetFixed({2026, 3, 7, 13, 5, 9});
  EXPECT_EQ(FrameWorkUtility::DateTimeToUnix({1970, 1, 2, 0, 0, 0}), 86400);
  // The values cover the epoch, a whole day, the last second of 2025 and an hour before the epoch,
  // where the count is negative.
  for (int64_t t : {int64_t{0}, int64_t{86400}, int64_t{1767225599}, int64_t{-3600}}) {
    LocalDateTime dt = FrameWorkUtility::UnixTimeToDateTime(t);
    EXPECT_EQ(FrameWorkUtility::DateTimeToUnix(dt), t);
  }
  EXPECT_EQ(FrameWorkUtility::UnixTimeToDateTime(86400), (LocalDateTime{1970, 1, 2, 0, 0, 0}));
  // Only the calendar dates count: the two moments are two minutes apart but fall on neighbouring
  // days, so the span is one full day of 86400 seconds.
  EXPECT_EQ(FrameWorkUtility::GetTimeSpan({2026, 3, 8, 0, 1, 0}, {2026, 3, 7, 23, 59, 0}).count(),
            86400);
  Clock::UseSystem();
}

TEST_F(FrameworkUtilityTest, SmallTextAndGeometryHelpers) {
  EXPECT_EQ(FrameWorkUtility::IntToBinaryString(5, 8), "00000101");
  // The width is a minimum: 6 needs three digits and is not cut to one.
  EXPECT_EQ(FrameWorkUtility::IntToBinaryString(6, 1), "110");
  EXPECT_EQ(FrameWorkUtility::ToPercent(0.1234, 1), "12.3%");
  EXPECT_EQ(FrameWorkUtility::ToPercent(12.5, 0), "1,250%");
  EXPECT_EQ(FrameWorkUtility::LogVector2({1.5f, -2}), "1.5  -2");

  Vector2 a{0, 0}, b{4, 0}, c{0, 4};
  EXPECT_TRUE(FrameWorkUtility::PointInTriangle({1, 1}, a, b, c));
  EXPECT_TRUE(FrameWorkUtility::PointInTriangle({2, 0}, a, b, c));  // on an edge
  // The slanted side runs along x + y = 4, and 3 + 3 = 6 lies beyond it.
  EXPECT_FALSE(FrameWorkUtility::PointInTriangle({3, 3}, a, b, c));

  enum class Fruit { Apple, Banana };
  // The names carry no values, so their order must match the enumerators: a match at index 1 is
  // Banana.
  constexpr std::string_view names[] = {"Apple", "Banana"};
  EXPECT_EQ(FrameWorkUtility::ParseEnum<Fruit>("bAnAnA", names), Fruit::Banana);
  EXPECT_THROW(FrameWorkUtility::ToEnum<Fruit>("Cherry", names), std::invalid_argument);

  EXPECT_FALSE(FrameWorkUtility::GetRating(-0.1f));
  EXPECT_TRUE(FrameWorkUtility::GetRating(1));
}

TEST_F(FrameworkUtilityTest, IntervalCallsStartAfterDelayPlusIntervalAndStopWithTheHost) {
  int calls = 0;
  // The first call is due at 0.5 + 0.25 = 0.75 s and the second at 1.0 s. The frame counts below
  // stop at 40, 46 and 61 frames, just before or after those moments.
  FrameWorkUtility::InSecondsInterval(host, 0.5f, 0.25f, [&] { ++calls; });
  Frame(40);  // 0.67 s
  EXPECT_EQ(calls, 0);
  Frame(6);  // 0.77 s
  EXPECT_EQ(calls, 1);
  Frame(15);  // +0.25 s
  EXPECT_EQ(calls, 2);
  host->gameObject()->SetActive(false);
  Frame(60);
  EXPECT_EQ(calls, 2);
}

TEST_F(FrameworkUtilityTest, TimingHelpersWaitFramesStepsAndEndOfFrame) {
  std::vector<std::string> order;
  FrameWorkUtility::OnEndOfFrame(host, [&] { order.push_back("end"); });
  FrameWorkUtility::InUpdates(host, 2, [&] { order.push_back("2 frames"); });
  // The expected order needs three fixed steps to finish before 0.1 s, so it depends on the
  // engine's fixed time step as well as on the frame rate.
  FrameWorkUtility::InFixedUpdates(host, 3, [&] { order.push_back("3 steps"); });
  FrameWorkUtility::InSeconds(host, 0.1f, [&] { order.push_back("0.1 s"); });
  Frame();
  EXPECT_EQ(order, std::vector<std::string>{"end"});
  Frame(10);
  EXPECT_EQ(order, (std::vector<std::string>{"end", "2 frames", "3 steps", "0.1 s"}));
}

TEST_F(FrameworkUtilityTest, LerpColorEasesAndCompletesTheFrameAfterItEnds) {
  auto* sr = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
  bool done = false;
  FrameWorkUtility::LerpColor(host, sr, Color(0, 0, 0, 1), Color(1, 1, 1, 1), 0.5f,
                              [&] { done = true; });
  Frame(15);  // t = 0.5: smoothstep is 0.5 too
  // Near the middle smoothstep has a slope of 1.5, and one frame is 1/30 of the half second, so
  // being a frame off shifts the colour by 0.05, still within the tolerance.
  EXPECT_NEAR(sr->color.r, 0.5f, 0.06f);
  // Stops on the very frame the colour arrives, so the next check can see that the callback has
  // not run yet. The limit of 40 keeps a stalled tween from looping forever.
  for (int i = 0; i < 40 && sr->color.g < 1; ++i) Frame();
  EXPECT_FLOAT_EQ(sr->color.g, 1);
  EXPECT_FALSE(done);
  Frame();
  EXPECT_TRUE(done);
}

TEST_F(FrameworkUtilityTest, DOProgressSetsTheWidthAtOnceOrOverTime) {
  RectTransform* bar = UI::CreateElement("bar");
  bar->set_sizeDelta({0, 20});
  // 400 * 0.25 = 100 wide. With a duration of 0 the size applies without a frame, and the height
  // stays 20.
  FrameWorkUtility::DOProgress(bar, 400, 0.25f, host, 0);
  EXPECT_EQ(bar->sizeDelta(), Vector2(100, 20));
  FrameWorkUtility::DOProgress(bar, 400, 0.75f, host, 0.5f);
  // 15 of 30 frames take the width halfway from 100 to 300. One frame moves it by about 6.7, which
  // the tolerance of 8 covers.
  Frame(15);
  EXPECT_NEAR(bar->sizeDelta().x, 200, 8);
  Frame(20);
  EXPECT_EQ(bar->sizeDelta(), Vector2(300, 20));
}

TEST_F(FrameworkUtilityTest, MultipleRayCastReturnsTheFirstRayThatHits) {
  auto box = [](const char* name, Vector2 at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->set_position(at);
    go->AddComponent<BoxCollider2D>()->set_size({1, 1});
    return go;
  };
  box("far", {4, 6});
  box("near", {6, 6});
  Frame();
  // Rays from the origin toward (0,6), (2,6), (4,6), (6,6); the third hits "far" first.
  RaycastHit2D hit =
      FrameWorkUtility::MutipleRayCast({0, 0}, {0, 6}, {6, 6}, 2, LayerMask::kEverything);
  ASSERT_TRUE(hit.collider);
  EXPECT_EQ(hit.collider->gameObject()->name(), "far");

  // Starts with a dummy entry, so a result that was appended to instead of replaced would have
  // three elements.
  std::vector<RaycastHit2D> all{RaycastHit2D{}};
  FrameWorkUtility::MutipleRayCastAll(all, {0, 0}, {0, 6}, {6, 6}, 2, LayerMask::kEverything);
  ASSERT_EQ(all.size(), 2u);  // the old entry is cleared, each collider listed once
  EXPECT_NE(all[0].collider, all[1].collider);

  // A miss is reported by a null collider in the returned hit; here the whole fan points down,
  // away from both boxes.
  EXPECT_FALSE(
      FrameWorkUtility::MutipleRayCast({0, 0}, {0, -6}, {-6, -6}, 2, LayerMask::kEverything)
          .collider);
}
