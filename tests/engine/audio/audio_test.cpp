/*
 * Exercises audio playback against a backend that records the calls it gets. Most tests set up a
 * source, step the engine in tenths of a second, and compare the source's own view, its isPlaying
 * and time, with the calls that reached the backend. The last two work without the fixture: one
 * loads clip data from a temporary directory, the other opens the SDL mixer under chosen audio
 * drivers.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio.h"

using namespace eng;
using Op = NullAudioBackend::Op;

namespace {
struct AudioTest : ::testing::Test {
  Engine engine;
  ScopedLogCapture log;
  // Does not own the backend: AudioSystem takes it over in SetUp, and the tests read its record
  // through this pointer.
  NullAudioBackend* backend = nullptr;
  AudioSource* src = nullptr;
  std::shared_ptr<const AudioClip> music, pop;

  void SetUp() override {
    auto b = std::make_unique<NullAudioBackend>();
    backend = b.get();
    AudioSystem::UseBackend(std::move(b));
    music = AudioLibrary::Instance().Add({"music", 1.0f, ""});
    pop = AudioLibrary::Instance().Add({"pop", 0.3f, ""});
    src = GameObject::Create("speaker")->AddComponent<AudioSource>();
    src->clip = music;
  }
  // 1/10 s frames of real time.
  void Seconds(double s) {
    // Rounded, so that a product falling just short of a whole number does not lose a frame.
    for (int i = 0, n = static_cast<int>(std::lround(s * 10)); i < n; ++i) engine.Step(0.1);
  }
  // Returns copies in the order the calls were made, so a result already taken does not change
  // when more calls are recorded.
  std::vector<NullAudioBackend::Call> CallsOf(Op op) const {
    std::vector<NullAudioBackend::Call> out;
    for (auto& c : backend->calls)
      if (c.op == op) out.push_back(c);
    return out;
  }
};
}  // namespace

TEST_F(AudioTest, PlayRunsForTheClipLengthOnRealTimeThenStops) {
  engine.time().timeScale = 0;  // a paused game does not slow the sound
  src->Play();
  ASSERT_EQ(CallsOf(Op::Play).size(), 1u);
  EXPECT_EQ(CallsOf(Op::Play)[0].clip, "music");
  Seconds(0.5);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_NEAR(src->time(), 0.5f, 1e-4);
  Seconds(0.5);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_FLOAT_EQ(src->time(), 0);
}

TEST_F(AudioTest, PlayDelayedCountsAsPlayingDuringTheWait) {
  src->PlayDelayed(0.5f);
  EXPECT_TRUE(src->isPlaying());
  Seconds(0.4);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_TRUE(CallsOf(Op::Play).empty());
  EXPECT_FLOAT_EQ(src->time(), 0);
  Seconds(0.2);  // the voice starts at 0.5 and has played 0.1
  EXPECT_EQ(CallsOf(Op::Play).size(), 1u);
  EXPECT_NEAR(src->time(), 0.1f, 1e-4);
  Seconds(1.0);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, LoopKeepsPlayingAndWrapsTime) {
  src->loop = true;
  src->Play();
  EXPECT_TRUE(CallsOf(Op::Play)[0].loop);
  // 2.5 s are two full passes of the 1 s clip plus 0.5. The looping is left to the backend, so
  // there is still one Play call.
  Seconds(2.5);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_NEAR(src->time(), 0.5f, 1e-3);
  EXPECT_EQ(CallsOf(Op::Play).size(), 1u);
}

TEST_F(AudioTest, PauseKeepsTimeUnPauseGoesOnStopResets) {
  src->Play();
  Seconds(0.3);
  src->Pause();
  EXPECT_FALSE(src->isPlaying());
  // Two paused seconds leave the time at 0.3; the 0.4 s played after UnPause bring it to 0.7.
  Seconds(2);
  EXPECT_NEAR(src->time(), 0.3f, 1e-4);
  src->UnPause();
  EXPECT_TRUE(src->isPlaying());
  Seconds(0.4);
  EXPECT_NEAR(src->time(), 0.7f, 1e-4);
  EXPECT_EQ(CallsOf(Op::Pause).size(), 1u);
  EXPECT_EQ(CallsOf(Op::Resume).size(), 1u);

  src->Stop();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_FLOAT_EQ(src->time(), 0);
  ASSERT_EQ(CallsOf(Op::Stop).size(), 1u);
  EXPECT_EQ(CallsOf(Op::Stop)[0].voice, CallsOf(Op::Play)[0].voice);
  src->UnPause();  // nothing to resume after a stop
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, PauseDuringTheDelayHoldsTheWait) {
  src->PlayDelayed(0.5f);
  // This uses up 0.3 of the 0.5 s wait and leaves 0.2. The paused second does not count, so the
  // voice starts on the second 0.1 s step after UnPause.
  Seconds(0.3);
  src->Pause();
  EXPECT_FALSE(src->isPlaying());
  Seconds(1);
  src->UnPause();
  Seconds(0.1);
  EXPECT_TRUE(CallsOf(Op::Play).empty());
  Seconds(0.1);
  EXPECT_EQ(CallsOf(Op::Play).size(), 1u);
}

TEST_F(AudioTest, OneShotPlaysBesideTheClipWithoutDisturbingIt) {
  src->volume = 0.8f;
  src->Play();
  Seconds(0.2);
  src->PlayOneShot(pop, 0.5f);
  auto plays = CallsOf(Op::Play);
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[1].clip, "pop");
  // The source's volume times the one-shot's own: 0.8 * 0.5.
  EXPECT_FLOAT_EQ(plays[1].volume, 0.4f);
  EXPECT_FALSE(plays[1].loop);
  // Outlasts the 0.3 s pop, which ends by itself without a Stop call, while the source's time runs
  // on to 0.2 + 0.5.
  Seconds(0.5);
  EXPECT_NEAR(src->time(), 0.7f, 1e-4);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_TRUE(CallsOf(Op::Stop).empty());

  src->Stop();
  src->PlayOneShot(pop);
  EXPECT_FALSE(src->isPlaying());  // a one-shot is not the source's clip
}

TEST_F(AudioTest, VolumeMuteAndListenerReachTheBackend) {
  src->Play();
  VoiceId v = CallsOf(Op::Play)[0].voice;
  EXPECT_FLOAT_EQ(CallsOf(Op::Play)[0].volume, 1);
  src->volume = 0.4f;
  engine.Step(0.1);
  src->mute = true;
  engine.Step(0.1);
  src->mute = false;
  AudioListener::set_volume(0.5f);
  engine.Step(0.1);
  engine.Step(0.1);  // nothing changed: nothing sent
  // Each step with a change sends one call: the new source volume, then 0 for the mute, then 0.4 *
  // 0.5 once unmuted under the halved listener volume.
  std::vector<float> sent;
  for (auto& c : CallsOf(Op::Volume)) {
    EXPECT_EQ(c.voice, v);
    sent.push_back(c.volume);
  }
  EXPECT_EQ(sent, (std::vector<float>{0.4f, 0.0f, 0.2f}));
}

TEST_F(AudioTest, ListenerPauseHoldsVoicesAndTime) {
  src->Play();
  Seconds(0.2);
  AudioListener::set_pause(true);
  Seconds(1);
  EXPECT_NEAR(src->time(), 0.2f, 1e-4);
  EXPECT_EQ(CallsOf(Op::Pause).size(), 1u);
  // The source's pause and the listener's pause must both be lifted before the voice resumes.
  src->Pause();
  src->UnPause();  // still held by the listener
  EXPECT_EQ(CallsOf(Op::Resume).size(), 0u);
  AudioListener::set_pause(false);
  Seconds(0.3);
  EXPECT_EQ(CallsOf(Op::Resume).size(), 1u);
  EXPECT_NEAR(src->time(), 0.5f, 1e-4);
}

TEST_F(AudioTest, PlayOnAwakeAndDisableStops) {
  auto* go = GameObject::Create("jingle");
  // Inactive first, so that the clip is in place before activation wakes the source and starts it.
  go->SetActive(false);
  auto* s = go->AddComponent<AudioSource>();
  s->clip = pop;
  go->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  go->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(CallsOf(Op::Stop).size(), 1u);
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(log.Contains("disabled; cannot play"));
}

TEST_F(AudioTest, PlayWithoutAClipWarns) {
  src->clip = nullptr;
  src->Play();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(log.Contains("no clip to play"));
  EXPECT_TRUE(backend->calls.empty());
}

TEST(AudioLibraryTest, ClipsFromDataWithSilenceWhenTheFileIsMissing) {
  namespace fs = std::filesystem;
  ScopedLogCapture log;
  fs::path dir = fs::temp_directory_path() / "snack_audio_test";
  fs::create_directories(dir / "sounds");
  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // library looks for it.
  std::ofstream(dir / "sounds" / "coin.wav") << "RIFF";
  auto& lib = AudioLibrary::Instance();
  // The library is one shared instance, so earlier clips are cleared here, and the clips and root
  // again at the end, before the directory they point into is removed.
  lib.Clear();
  lib.SetRoot(dir.string());
  EXPECT_TRUE(lib.LoadJson(R"({"coin": {"length": 0.4, "file": "sounds/coin.wav"},
                               "whoosh": {"length": 1.5, "file": "sounds/whoosh.ogg"},
                               "tick": {"length": 0.1}, "bad": {"file": "x.wav"}})",
                           "test"));
  ASSERT_NE(lib.Get("coin"), nullptr);
  EXPECT_EQ(lib.Get("coin")->file, (dir / "sounds" / "coin.wav").string());
  EXPECT_FLOAT_EQ(lib.Get("whoosh")->length, 1.5f);
  EXPECT_TRUE(lib.Get("whoosh")->file.empty());  // silence
  EXPECT_EQ(lib.Get("bad"), nullptr);
  // Asking for the same missing name a second time adds no further error to the count below.
  EXPECT_EQ(lib.Get("bad"), nullptr);
  EXPECT_TRUE(log.Contains("bad in test needs a numeric length"));
  EXPECT_EQ(log.sink().Count(LogLevel::Error), 2);  // the skipped entry, one lookup line
  EXPECT_FALSE(lib.LoadJson("[1, 2]", "list"));
  lib.SetRoot("");
  lib.Clear();
  fs::remove_all(dir);
}

// SDL's dummy driver stands in for a sound card; an unknown driver is a machine without one.
TEST(SdlMixerBackendTest, OpensOnADeviceAndFallsBackToNullWithOneWarning) {
  ScopedLogCapture log;
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  auto none = SdlMixerBackend::Open();
  EXPECT_STREQ(none->name(), "null");
  EXPECT_EQ(log.sink().Count(LogLevel::Warning), 1);

  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto mixer = SdlMixerBackend::Open();
  // Unset before the possible skip below, so that the setting does not reach later tests.
  unsetenv("SDL_AUDIODRIVER");
  if (std::string(mixer->name()) == "null") GTEST_SKIP() << "no dummy audio driver in this SDL";
  AudioClip silent{"silent", 0.5f, ""};
  VoiceId a = mixer->Play(silent, 1, false);
  VoiceId b = mixer->Play(silent, 1, true);
  EXPECT_NE(a, b);
  mixer->SetVolume(a, 0.5f);  // voices without sound take every call
  mixer->Pause(a);
  mixer->Resume(a);
  mixer->Stop(b);
}
