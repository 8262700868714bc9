/*
 * Feeds an AnimationState chosen time steps and compares a text log of its signals with the
 * expected order. The same state is then driven by a SkeletonAnimation component inside engine
 * frames, and last the skeleton library is tried on files from disk. The state fixture loads one
 * small JSON skeleton into the library singleton, gives it to the state and attaches a recorder.
 * Tests alternate stepping with taking the log, so each comparison covers just what happened since
 * the last take. The component tests inherit that fixture and find the skeleton in the library by
 * its name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/skeleton.h"
#include "engine/core/engine.h"

using namespace eng;

namespace {

// The details matter to the tests: the two bites are listed latest first, the event of "wave" sits
// exactly on its duration, and two skins carry a folder in their name.
constexpr const char* kCat = R"({
  "name": "tcat",
  "animations": {
    "idle": {"duration": 1.0},
    "eat": {"duration": 0.8, "events": [{"name": "bite", "time": 0.6}, {"name": "bite", "time": 0.3}]},
    "wave": {"duration": 0.5, "events": [{"name": "end", "time": 0.5}]}
  },
  "skins": ["default", "girl1", "hair/short", "hair/long"],
  "size": [200, 300],
  "color": "#ff8000"
})";

// Writes what the state tells, as "start:idle", "event:bite@0.3" (track time), ...
struct Recorder {
  std::vector<std::string> lines;
  // The handlers capture this, so the recorder must stay at the same address for as long as the
  // state can fire them.
  void Attach(AnimationState& st) {
    // Builds one handler per label. The label is kept as a bare pointer, which holds up because
    // the callers pass string literals.
    auto note = [this](const char* what) {
      return [this, what](TrackEntry* e) {
        lines.push_back(std::string(what) + ":" + e->animationName());
      };
    };
    st.Start.Connect(note("start"));
    st.Complete.Connect(note("complete"));
    st.End.Connect(note("end"));
    // The track time is read while the handler runs, so it shows the moment of the event and not
    // the end of the step: a single Update(0.5f) logs the bite as 0.30.
    st.Event.Connect([this](TrackEntry* e, const SkeletonEvent& ev) {
      lines.push_back(fmt::format("event:{}@{:.2f}", ev.name, e->trackTime));
    });
  }
  // Leaves the log empty, so the next call returns new lines alone.
  std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

struct StateTest : ::testing::Test {
  Engine engine;
  ScopedLogCapture log;
  const SkeletonData* data = nullptr;
  AnimationState st;
  Recorder rec;
  void SetUp() override {
    // The library is shared by the whole process; clearing it drops what an earlier test has
    // loaded.
    SkeletonLibrary::Instance().Clear();
    data = &SkeletonLibrary::Instance().LoadJson("tcat", kCat, "test");
    // The data must be set before a test names an animation, since names are looked up in it.
    st.SetData(data);
    rec.Attach(st);
  }
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(StateTest, DataParsesAnimationsEventsInTimeOrderAndSkins) {
  ASSERT_NE(data->FindAnimation("eat"), nullptr);
  auto& ev = data->FindAnimation("eat")->events;
  ASSERT_EQ(ev.size(), 2u);
  // The JSON lists 0.6 before 0.3, so finding 0.3 first shows that parsing sorts events by time.
  EXPECT_FLOAT_EQ(ev[0].time, 0.3f);
  EXPECT_TRUE(data->HasSkin("hair/short"));
  EXPECT_EQ(data->size, Vector2(200, 300));
  // The green byte of #ff8000 is hex 80, which is 128.
  EXPECT_FLOAT_EQ(data->color.g, 128 / 255.0f);
}

// End is sent inside SetAnimation itself, while Start waits for the next Update. Between the two
// the new entry is already the current one, though it has not been announced.
TEST_F(StateTest, SetAnimationOverARunningEntryEndsItNowAndStartsTheNewOneOnTheNextUpdate) {
  TrackEntry* idle = st.SetAnimation(0, "idle", true);
  st.Update(0.6f);
  st.Update(0.6f);
  // The steps add up to 1.2 s, which passes the 1.0 s loop end once.
  EXPECT_EQ(rec.Take(), (Lines{"start:idle", "complete:idle"}));
  std::vector<std::string> entryEnds;
  // An entry has signals of its own beside those of the state, and both must report the end.
  idle->End.Connect([&](TrackEntry* e) { entryEnds.push_back(e->animationName()); });

  TrackEntry* eat = st.SetAnimation(0, "eat", false);
  EXPECT_EQ(rec.Take(), (Lines{"end:idle"}));
  EXPECT_EQ(entryEnds, (Lines{"idle"}));
  EXPECT_EQ(st.GetCurrent(0), eat);
  st.Update(0.1f);
  EXPECT_EQ(rec.Take(), (Lines{"start:eat"}));
  EXPECT_FLOAT_EQ(eat->trackTime, 0.1f);
}

TEST_F(StateTest, QueuedEntryTakesOverWhenAOneShotEndsWithTheLeftoverTime) {
  TrackEntry* eat = st.SetAnimation(0, "eat", false);
  // A delay of 0 behind a one-shot means "when it ends", not "at once".
  TrackEntry* idle = st.AddAnimation(0, "idle", true, 0);
  st.Update(0.5f);
  EXPECT_EQ(rec.Take(), (Lines{"start:eat", "event:bite@0.30"}));
  EXPECT_EQ(st.GetCurrent(0), eat);
  // The time reaches 1.0 s but "eat" lasts 0.8 s. The remaining 0.2 s goes to "idle" within the
  // same step, so no time is lost at the change.
  st.Update(0.5f);
  EXPECT_EQ(rec.Take(), (Lines{"event:bite@0.60", "complete:eat", "end:eat", "start:idle"}));
  EXPECT_EQ(st.GetCurrent(0), idle);
  EXPECT_NEAR(idle->trackTime, 0.2f, 1e-5);
}

TEST_F(StateTest, FinishedOneShotWithNothingQueuedStaysCurrentAndCompletesOnce) {
  TrackEntry* eat = st.SetAnimation(0, "eat", false);
  // Runs to 2.5 s, far past the 0.8 s duration, to show that completion is not reported again.
  for (int i = 0; i < 5; ++i) st.Update(0.5f);
  EXPECT_EQ(rec.Take(), (Lines{"start:eat", "event:bite@0.30", "event:bite@0.60", "complete:eat"}));
  EXPECT_EQ(st.GetCurrent(0), eat);
  EXPECT_TRUE(eat->IsComplete());
  // A finished entry stays on its track, so its End comes from this call and not from completing.
  st.ClearTrack(0);
  EXPECT_EQ(rec.Take(), (Lines{"end:eat"}));
  EXPECT_EQ(st.GetCurrent(0), nullptr);
}

// With delay 0 the queued entry waits for the end of the loop being played. A positive delay
// counts from the start of the entry before it and may cut a loop short.
TEST_F(StateTest, QueueBehindALoopWaitsForTheLoopInProgressOrTheDelay) {
  TrackEntry* idle = st.SetAnimation(0, "idle", true);
  st.Update(1.5f);  // into the second loop
  st.AddAnimation(0, "eat", false, 0);
  // Reaches 1.9 s, still inside the second loop; the next step reaches 2.1 s and leaves 0.1 s for
  // "eat".
  st.Update(0.4f);
  EXPECT_EQ(st.GetCurrent(0), idle);
  st.Update(0.2f);  // the second loop ends at 2.0
  EXPECT_EQ(st.GetCurrent(0)->animationName(), "eat");
  EXPECT_NEAR(st.GetCurrent(0)->trackTime, 0.1f, 1e-5);

  st.ClearTracks();
  st.SetAnimation(0, "idle", true);
  st.AddAnimation(0, "wave", false, 0.25f);  // after 0.25 s of idle
  st.Update(0.2f);
  EXPECT_EQ(st.GetCurrent(0)->animationName(), "idle");
  // Idle has now run 0.3 s against a delay of 0.25 s, which leaves 0.05 s for "wave".
  st.Update(0.1f);
  EXPECT_EQ(st.GetCurrent(0)->animationName(), "wave");
  EXPECT_NEAR(st.GetCurrent(0)->trackTime, 0.05f, 1e-5);
}

TEST_F(StateTest, AddAnimationOnAnEmptyTrackWaitsItsDelay) {
  TrackEntry* wave = st.AddAnimation(1, "wave", false, 0.3f);
  // The entry is current while it still waits, but its track time stays at 0 until the delay has
  // run out.
  ASSERT_EQ(st.GetCurrent(1), wave);
  st.Update(0.2f);
  EXPECT_FLOAT_EQ(wave->trackTime, 0);
  st.Update(0.2f);
  EXPECT_NEAR(wave->trackTime, 0.1f, 1e-5);
}

// However the time is cut into frames, events and loop ends come at their own times, in order.
TEST_F(StateTest, LoopingEventsAndCompletesKeepTheirTimesWhateverTheFrameStep) {
  // Track time does not wrap at a loop end. With a 0.8 s loop the bites at 0.3 and 0.6 come again
  // at 1.1 and 1.4, and the third loop reaches 1.9 before the 2.0 s are over.
  const Lines expected{"start:eat",       "event:bite@0.30", "event:bite@0.60", "complete:eat",
                       "event:bite@1.10", "event:bite@1.40", "complete:eat",    "event:bite@1.90"};
  // The last step covers two full loops and half of a third in one Update; 0.4 lands right on the
  // loop ends.
  for (float step : {1 / 60.0f, 0.25f, 0.4f, 2.0f}) {
    SCOPED_TRACE(step);
    st.ClearTracks();
    st.SetAnimation(0, "eat", true);
    // Drops the "end:eat" that clearing the tracks logged for the round before.
    rec.Take();
    // Rounds, because the float quotient may fall just under a whole number and a plain cast would
    // then lose a frame.
    int frames = static_cast<int>(std::lround(2.0f / step));
    for (int i = 0; i < frames; ++i) st.Update(step);
    EXPECT_EQ(rec.Take(), expected);
  }
}

// An event whose time equals the duration still belongs to the entry and must not be lost to
// completion.
TEST_F(StateTest, EventAtTheVeryEndFiresBeforeComplete) {
  st.SetAnimation(0, "wave", false);
  st.Update(0.5f);
  EXPECT_EQ(rec.Take(), (Lines{"start:wave", "event:end@0.50", "complete:wave"}));
}

TEST_F(StateTest, TimeScaleZeroFreezesAndTwoDoubles) {
  TrackEntry* eat = st.SetAnimation(0, "eat", true);
  st.Update(0.1f);
  rec.Take();
  eat->timeScale = 0;
  st.Update(5);
  EXPECT_FLOAT_EQ(eat->trackTime, 0.1f);
  EXPECT_TRUE(rec.Take().empty());
  eat->timeScale = 2;
  // At double speed 0.15 s counts as 0.3 s, taking the track from 0.1 to 0.4 and past the bite at
  // 0.3.
  st.Update(0.15f);
  EXPECT_NEAR(eat->trackTime, 0.4f, 1e-5);
  EXPECT_EQ(rec.Take(), (Lines{"event:bite@0.30"}));
}

TEST_F(StateTest, UnknownAnimationLogsAndChangesNothing) {
  TrackEntry* idle = st.SetAnimation(0, "idle", true);
  st.Update(0.1f);
  rec.Take();
  EXPECT_EQ(st.SetAnimation(0, "dance", true), nullptr);
  EXPECT_EQ(st.AddAnimation(0, "dance", true, 0), nullptr);
  // A negative track is refused like an unknown name: null comes back and an error is logged,
  // which makes three errors in all.
  EXPECT_EQ(st.SetAnimation(-1, "idle", true), nullptr);
  EXPECT_EQ(log.sink().Count(LogLevel::Error), 3);
  EXPECT_TRUE(log.Contains("no animation 'dance'"));
  EXPECT_EQ(st.GetCurrent(0), idle);
  st.Update(0.1f);
  EXPECT_TRUE(rec.Take().empty());
}

TEST_F(StateTest, CompleteHandlerMayReplaceTheEntryMidStep) {
  TrackEntry* eat = st.SetAnimation(0, "eat", true);
  TrackEntry* idle = nullptr;
  // Runs in the middle of the step, when "eat" reaches 0.8 s. The remaining 1.2 s are not handed
  // to "idle", whose track time stays 0 and whose Start waits for the next Update.
  eat->Complete.Connect([&](TrackEntry*) { idle = st.SetAnimation(0, "idle", true); });
  st.Update(2.0f);  // would loop twice more without the handler
  EXPECT_EQ(rec.Take(),
            (Lines{"start:eat", "event:bite@0.30", "event:bite@0.60", "complete:eat", "end:eat"}));
  ASSERT_NE(idle, nullptr);
  EXPECT_EQ(st.GetCurrent(0), idle);
  EXPECT_FLOAT_EQ(idle->trackTime, 0);
  st.Update(0.1f);
  EXPECT_EQ(rec.Take(), (Lines{"start:idle"}));
}

TEST_F(StateTest, HandlersChainingChangesRunInOrderAndAThrowIsContained) {
  // End of a replaced entry sets yet another; an Event handler clears everything; one throws.
  st.SetAnimation(0, "idle", true);
  st.Update(0.1f);
  st.End.Connect([&](TrackEntry* e) {
    // The name check ends the chain: setting "eat" also ends "wave", and this handler must not
    // react to that.
    if (e->animationName() == "idle") st.SetAnimation(0, "eat", false);
  });
  // Connected ahead of the clearing handler, so the cleared track shows that a throw does not keep
  // the later handler from running.
  st.Event.Connect([&](TrackEntry*, const SkeletonEvent&) { throw std::runtime_error("boom"); });
  st.Event.Connect([&](TrackEntry*, const SkeletonEvent&) { st.ClearTracks(); });
  st.SetAnimation(0, "wave", false);
  EXPECT_EQ(st.GetCurrent(0)->animationName(), "eat");
  st.Update(1.0f);
  // "wave" was replaced before any Update, so it has an end but no start. The tracks are cleared
  // at the first bite, so the second bite and the completion never come.
  EXPECT_EQ(rec.Take(), (Lines{"start:idle", "end:idle", "end:wave", "start:eat", "event:bite@0.30",
                               "end:eat"}));
  EXPECT_EQ(st.GetCurrent(0), nullptr);
  EXPECT_TRUE(log.Contains("boom"));
}

// ---- the component ----

namespace {
struct SkeletonComponentTest : StateTest {
  // Sets just the data name. A test that wants a starting animation sets it afterwards and then
  // calls Initialize(true).
  SkeletonAnimation* MakeSkeleton(const std::string& dataName = "tcat") {
    auto* go = GameObject::Create("cat");
    auto* s = go->AddComponent<SkeletonAnimation>();
    s->skeletonDataName = dataName;
    return s;
  }
};
}  // namespace

TEST_F(SkeletonComponentTest, AdvancesInTheFrameOnGameTimeTimesItsTimeScale) {
  SkeletonAnimation* s = MakeSkeleton();
  s->startingAnimation = "idle";
  s->Initialize(true);
  TrackEntry* e = s->state().GetCurrent(0);
  ASSERT_NE(e, nullptr);
  engine.time().timeScale = 0.5f;
  s->timeScale = 3;
  // Both scales multiply: 0.1 s * 0.5 * 3 = 0.15 s of track time.
  engine.Step(0.1);
  EXPECT_NEAR(e->trackTime, 0.15f, 1e-5);
  s->timeScale = 0;
  engine.Step(0.1);
  EXPECT_NEAR(e->trackTime, 0.15f, 1e-5);
  EXPECT_EQ(s->Label(), "tcat\nidle\ndefault");
}

TEST_F(SkeletonComponentTest, SkinsByPathAndCombinedUnknownKeepsTheOld) {
  SkeletonAnimation* s = MakeSkeleton();
  EXPECT_EQ(s->skinName(), "default");
  EXPECT_TRUE(s->SetSkin("hair/short"));
  EXPECT_EQ(s->skinName(), "hair/short");
  EXPECT_TRUE(s->SetSkins({"girl1", "hair/long"}));
  EXPECT_EQ(s->skinName(), "girl1+hair/long");
  EXPECT_EQ(s->skins().size(), 2u);
  EXPECT_FALSE(s->SetSkin("short"));  // the folder is part of the name
  // One unknown name rejects the whole set, so "girl1" is not applied alone and the earlier
  // combination stays.
  EXPECT_FALSE(s->SetSkins({"girl1", "hair/pink"}));
  EXPECT_EQ(s->skinName(), "girl1+hair/long");
  EXPECT_EQ(log.sink().Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains("no skin 'hair/pink'"));
}

TEST_F(SkeletonComponentTest, SetupPoseResetsTheShownPoseUntilTheNextUpdate) {
  SkeletonAnimation* s = MakeSkeleton();
  s->state().SetAnimation(0, "idle", true);
  engine.Step(0.25);
  EXPECT_NEAR(s->poseTime(), 0.25f, 1e-5);
  // Resets the shown pose but not the track, so the next frame shows 0.25 + 0.25 = 0.5 s.
  s->SetToSetupPose();
  EXPECT_FLOAT_EQ(s->poseTime(), 0);
  engine.Step(0.25);
  EXPECT_NEAR(s->poseTime(), 0.5f, 1e-5);
}

TEST_F(SkeletonComponentTest, ADisabledSkeletonDoesNotAdvance) {
  SkeletonAnimation* s = MakeSkeleton();
  TrackEntry* e = s->state().SetAnimation(0, "idle", true);
  s->set_enabled(false);
  engine.Step(0.1);
  EXPECT_FLOAT_EQ(e->trackTime, 0);
  s->set_enabled(true);
  engine.Step(0.1);
  EXPECT_NEAR(e->trackTime, 0.1f, 1e-5);
}

TEST_F(SkeletonComponentTest, CopyStartsOverWithoutTheOriginalsListeners) {
  SkeletonAnimation* s = MakeSkeleton();
  s->startingAnimation = "eat";
  s->startingLoop = false;
  s->Initialize(true);
  s->SetSkin("girl1");
  int starts = 0;
  s->state().Start.Connect([&](TrackEntry*) { ++starts; });
  engine.Step(0.5);
  // The copy takes over the skin and the starting animation but gets a fresh state. After 0.1 s
  // its track is at 0.1 and not 0.6, and its start does not reach the counter on the original.
  SkeletonAnimation* copy = Instantiate(s);
  engine.Step(0.1);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(copy->skinName(), "girl1");
  ASSERT_NE(copy->state().GetCurrent(0), nullptr);
  EXPECT_NEAR(copy->state().GetCurrent(0)->trackTime, 0.1f, 1e-5);
}

TEST(SkeletonLibraryTest, MissingOrBrokenFilesLogOnceAndGiveEmptyData) {
  namespace fs = std::filesystem;
  ScopedLogCapture log;
  fs::path dir = fs::temp_directory_path() / "snack_skeleton_test";
  fs::create_directories(dir / "skeletons");
  // The JSON is cut off mid-value. The temporary stream closes at the end of the statement, so the
  // file is complete on disk before the library reads it.
  std::ofstream(dir / "skeletons" / "broken.json") << "{\"animations\": {\"idle\": {\"duration\": ";
  std::ofstream(dir / "skeletons" / "ok.json") << kCat;
  auto& lib = SkeletonLibrary::Instance();
  lib.Clear();
  lib.SetRoot(dir.string());
  EXPECT_TRUE(lib.Get("broken").empty());
  // The failed load is remembered: asking again logs nothing, so "broken" and "absent" give one
  // error each.
  EXPECT_TRUE(lib.Get("broken").empty());
  EXPECT_TRUE(lib.Get("absent").empty());
  EXPECT_EQ(log.sink().Count(LogLevel::Error), 2);
  EXPECT_EQ(lib.Get("ok").name, "tcat");
  // Puts the shared library back, so later tests do not look in the folder that is about to be
  // removed.
  lib.SetRoot("");
  lib.Clear();
  fs::remove_all(dir);
}

TEST(SkeletonLibraryTest, ShippedSkeletonsLoad) {
  ScopedLogCapture log;
  // Makes Get load the skeletons afresh instead of returning ones that are already held.
  SkeletonLibrary::Instance().Clear();
  for (const char* name : {"cat", "girl"}) {
    const SkeletonData& d = SkeletonLibrary::Instance().Get(name);
    EXPECT_FALSE(d.empty()) << name;
    EXPECT_TRUE(d.HasSkin("default")) << name;
    EXPECT_NE(d.FindAnimation("idle"), nullptr) << name;
  }
  EXPECT_EQ(log.sink().Count(LogLevel::Error), 0);
}
