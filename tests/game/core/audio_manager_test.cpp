/*
 * Checks how sounds, music and vibration are started, shared out over channels, paused, muted and
 * stopped. The AudioRun fixture builds an engine with a user record; MakeManager adds a manager
 * with chosen clips, Seconds steps time frame by frame, and the results are read from the channels
 * and from the calls the null backend recorded. Channels are pooled, so a pointer a test holds may
 * carry another key after a later play. The vibration tests extend the same fixture and run twice,
 * once for each place the on/off setting can be kept.
 */
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

#include <unistd.h>

#include <filesystem>
#include <set>

#include "engine/audio/audio.h"
#include "engine/audio/haptics.h"
#include "engine/platform/prefs.h"
#include "engine/platform/random.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/vibration.h"
#include "game/core/audio/vibration_manager.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/service_locator.h"

using namespace eng;
using namespace Framework;
namespace fs = std::filesystem;

namespace {

// Clips are told apart by name: the manager finds the clip for a key by it, and PlaysOf counts by
// it. The length decides when a one-shot frees its channel.
std::shared_ptr<const AudioClip> Clip(std::string name, float length) {
  return std::make_shared<const AudioClip>(AudioClip{std::move(name), length, {}});
}

// An engine with a user record (for the sound, music and vibration settings).
struct AudioRun : ::testing::Test {
  // Must stay ahead of dir, which is initialised from it, since members are built in declaration
  // order. It is also destroyed after the engine for the same reason.
  TempDir tmp{"audio"};
  fs::path dir = tmp.path;
  Engine engine;
  ScopedLogCapture log;
  DataUser* user = nullptr;
  AudioManager* am = nullptr;

  // The data path is set and the preferences opened before DataUser and DataManager are created,
  // so whatever they load or save goes to this test's own directory.
  AudioRun() {
    engine.app().persistentDataPath = dir.string();
    PlayerPrefs::Open(dir);
    ServiceLocator::ResetStatics();
    GameObject* go = GameObject::Create("DataManager");
    user = go->AddComponent<DataUser>();
    auto* dm = go->AddComponent<DataManager>();
    dm->GameDatasList.emplace_back(user);
    // Read back through the manager, so that the tests change the very record the manager hands
    // out, whichever object that is.
    user = DataManager::Instance()->GetData<DataUser>();
  }
  // Runs before the members are destroyed, so the preferences close while their directory still
  // exists.
  ~AudioRun() override { PlayerPrefs::Close(); }

  // A scene-data manager with the clips given (music clips are long loops).
  AudioManager* MakeManager(std::vector<std::shared_ptr<const AudioClip>> sounds) {
    // The clip lists are filled between BeginBuild and EndBuild, so the manager has its clips
    // before the first frame is stepped. The three music clips are added whatever is passed, which
    // is why music tests can pass an empty list.
    engine.BeginBuild(nullptr);
    am = GameObject::Create("Audio")->AddComponent<AudioManager>();
    am->_soundClipList = std::move(sounds);
    for (const char* m : {"BGM_noel", "bgm_jelly", "bgm_dalgona"})
      am->_musicClipList.push_back(Clip(m, 90));
    engine.EndBuild();
    return am;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
  }
  // Rounds to the nearest whole frame: 1.4 s is 84 frames. The cast alone truncates, so a product
  // a hair under a whole number would lose a frame.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  NullAudioBackend& backend() {
    // A cast to a reference throws std::bad_cast if the engine runs on another backend, so a wrong
    // setup fails here and not with odd counts later.
    return dynamic_cast<NullAudioBackend&>(engine.GetModule<AudioSystem>().backend());
  }
  // Counts Play calls since the engine was made, including sounds that have ended or been stopped,
  // so the number never goes down within a test.
  int PlaysOf(const std::string& clip) {
    int n = 0;
    for (auto& c : backend().calls)
      if (c.op == NullAudioBackend::Op::Play && c.clip == clip) ++n;
    return n;
  }
};

}  // namespace

TEST(AudioKeys, NamesFollowTheEnumerationOrder) {
  struct Case {
    ESound key;
    int value;
    const char* name;
  };
  // Spot checks along the enumeration: a key inserted or removed before one of these shifts its
  // value. jelly_message (45) and jelly_Message (65) differ only in case and must stay two keys.
  for (auto c : {Case{ESound::None, 0, "None"}, Case{ESound::click, 2, "click"},
                 Case{ESound::comment, 5, "comment"}, Case{ESound::drinking_2, 31, "drinking_2"},
                 Case{ESound::jelly_message, 45, "jelly_message"},
                 Case{ESound::jelly_Message, 65, "jelly_Message"},
                 Case{ESound::jelly_Coin, 66, "jelly_Coin"}, Case{ESound::tach, 73, "tach"}}) {
    EXPECT_EQ(static_cast<int>(c.key), c.value) << c.name;
    EXPECT_EQ(ESoundName(c.key), c.name);
  }
  EXPECT_EQ(EMusicName(EMusic::BGM_noel), "BGM_noel");
  EXPECT_EQ(static_cast<int>(EMusic::bgm_jelly), 4);
  // One past tach, the last key at 73: a value out of range gives an empty name.
  EXPECT_EQ(ESoundName(static_cast<ESound>(74)), "");
}

TEST(AudioKeys, ClipListHasEveryKeyWithAPlausibleLength) {
  ScopedLogCapture log;
  AudioLibrary& lib = AudioLibrary::Instance();
  ASSERT_TRUE(lib.LoadFile(AudioManager::DefaultClipListPath()));
  std::set<std::string> names;
  // Starts at 1 because 0 is None, which has no clip. The ASSERT on the clip stops the test before
  // a null one is dereferenced.
  for (int i = 1; i < kSoundCount; ++i) {
    std::string name(ESoundName(static_cast<ESound>(i)));
    auto clip = lib.Get(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_TRUE(clip->length >= 0.2f && clip->length <= 2.0f) << name;
    names.insert(name);
  }
  for (int i = 1; i < kMusicCount; ++i) {
    std::string name(EMusicName(static_cast<EMusic>(i)));
    auto clip = lib.Get(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_TRUE(clip->length >= 60 && clip->length <= 120) << name;
  }
  EXPECT_EQ(names.size(), 73u) << "jelly_message and jelly_Message are two clips";
}

TEST_F(AudioRun, ElevenOneShotsTakeElevenChannelsAndTheNextReusesTheFirst) {
  MakeManager({Clip("click", 0.5f), Clip("comment", 0.5f)});
  std::set<SoundChannel*> used;
  // No frame is stepped between the calls, so all the earlier channels are still busy. Eleven
  // different pointers mean that no busy channel was handed out twice.
  for (int i = 0; i < 11; ++i) used.insert(am->PlaySound(i % 2 ? ESound::click : ESound::comment));
  EXPECT_EQ(used.size(), 11u);
  ASSERT_EQ(am->SoundChannels().size(), 11u);
  for (auto& ch : am->SoundChannels()) EXPECT_EQ(ch->transform()->parent(), am->transform());

  // The clips last 0.5 s: still sounding after 0.4 s, over after 0.7 s. With all channels free,
  // the search starts again at index 0 and the list does not grow.
  Seconds(0.4);
  EXPECT_TRUE(am->IsSoundPlaying(ESound::click));
  Seconds(0.3);
  EXPECT_FALSE(am->IsSoundPlaying(ESound::click));
  EXPECT_FALSE(am->IsSoundPlaying(ESound::comment));

  EXPECT_EQ(am->PlaySound(ESound::click), am->SoundChannels()[0].get());
  EXPECT_EQ(am->SoundChannels().size(), 11u);
}

TEST_F(AudioRun, DelayedOneShotHoldsItsChannelThroughTheWait) {
  MakeManager({Clip("click", 0.5f)});
  // Volume 0.7 and a delay of 1.0 s before a 0.5 s clip, so the channel is taken until 1.5 s: busy
  // at 1.2 s, free at 1.7 s.
  SoundChannel* ch = am->PlaySound(ESound::click, 0.7f, 1.0f);
  Seconds(1.2);
  EXPECT_TRUE(ch->IsPlay);
  EXPECT_EQ(PlaysOf("click"), 1);
  EXPECT_FLOAT_EQ(backend().calls.back().volume, 0.7f);
  Seconds(0.5);
  EXPECT_FALSE(ch->IsPlay);
}

TEST_F(AudioRun, LoopsKeepTheirChannelsUntilStopSoundStopsEveryOneOfTheKey) {
  MakeManager({Clip("clock", 0.5f), Clip("jelly_fan", 0.5f)});
  SoundChannel* a = am->PlaySound(ESound::clock, 1, 0, true);
  SoundChannel* b = am->PlaySound(ESound::clock, 1, 0, true);
  SoundChannel* fan = am->PlaySound(ESound::jelly_fan, 1, 0, true);
  // Six times the clip's length, so only looping can keep the channels busy.
  Seconds(3);
  EXPECT_TRUE(a->IsPlay && b->IsPlay && fan->IsPlay);
  am->StopSound(ESound::clock);
  EXPECT_FALSE(a->IsPlay || b->IsPlay);
  EXPECT_FALSE(a->Source->isPlaying());
  EXPECT_TRUE(fan->IsPlay);
  am->StopAllSound();
  EXPECT_FALSE(fan->IsPlay);
}

TEST_F(AudioRun, TimedLoopStopsAfterDelayPlusTimeStop) {
  MakeManager({Clip("clock", 0.5f)});
  // The delay of 0.5 s and the time limit of 1.0 s add up to a stop at 1.5 s, looked at from both
  // sides: 1.4 s and 1.6 s.
  SoundChannel* ch = am->PlaySound(ESound::clock, 1, 0.5f, true, true, 1.0f);
  Seconds(1.4);
  EXPECT_TRUE(ch->IsPlay);
  Seconds(0.2);
  EXPECT_FALSE(ch->IsPlay);
}

TEST_F(AudioRun, PausedSoundIsFreeAndLostOnceAnotherKeyTakesItsChannel) {
  MakeManager({Clip("drinking_2", 2.0f), Clip("click", 0.3f)});
  SoundChannel* ch = am->PlaySound(ESound::drinking_2);
  Seconds(0.5);
  am->PauseSound(ESound::drinking_2);
  EXPECT_TRUE(am->IsSoundPaused(ESound::drinking_2));
  EXPECT_FALSE(am->IsSoundPlaying(ESound::drinking_2));
  Seconds(3);
  EXPECT_TRUE(am->IsSoundPaused(ESound::drinking_2)) << "a paused sound does not run out";

  // 0.5 s of the 2.0 s clip has played, so 1.5 s is left: busy 1.0 s after resuming, free after
  // 1.6 s. The 3 s spent paused do not count.
  am->ResumeSound(ESound::drinking_2);
  EXPECT_TRUE(am->IsSoundPlaying(ESound::drinking_2));
  Seconds(1.0);
  EXPECT_TRUE(ch->IsPlay);
  Seconds(0.6);
  EXPECT_FALSE(ch->IsPlay) << "the rest of the clip played, then the channel freed itself";
  EXPECT_FALSE(am->IsSoundPaused(ESound::drinking_2));

  am->PlaySound(ESound::drinking_2);
  Seconds(0.5);
  am->PauseSound(ESound::drinking_2);
  // A paused channel is not playing, so the pool treats it as free. The click overwrites its key,
  // and the later ResumeSound finds no channel to resume.
  EXPECT_EQ(am->PlaySound(ESound::click), ch) << "the paused channel is the first free one";
  EXPECT_FALSE(am->IsSoundPaused(ESound::drinking_2));
  am->ResumeSound(ESound::drinking_2);
  EXPECT_EQ(ch->SoundKey, ESound::click);
  EXPECT_EQ(am->SoundChannels().size(), 1u);
}

// The stopped channel keeps its key, so ResumeSound finds it and marks it playing. Nothing is left
// to sound, and the channel frees itself within two frames.
TEST_F(AudioRun, ResumingAStoppedSoundFreesItAgain) {
  MakeManager({Clip("drinking_2", 2.0f)});
  SoundChannel* ch = am->PlaySound(ESound::drinking_2);
  am->StopSound(ESound::drinking_2);
  am->ResumeSound(ESound::drinking_2);
  EXPECT_TRUE(ch->IsPlay);
  Frames(2);
  EXPECT_FALSE(ch->IsPlay);
}

TEST_F(AudioRun, PlayMusicIfNotPlayingSwitchesOnlyAnotherMusic) {
  MakeManager({});
  MusicChannel* noel = am->PlayMusic(EMusic::BGM_noel, 0.5f);
  // The same music is already playing, so the call neither restarts it nor takes a second channel,
  // even with another volume.
  am->PlayMusicIfNotPlaying(EMusic::BGM_noel, 1);
  EXPECT_EQ(PlaysOf("BGM_noel"), 1);
  EXPECT_EQ(am->MusicChannels().size(), 1u);
  EXPECT_TRUE(noel->IsPlay);

  am->StopAllMusic();
  MusicChannel* jelly = am->PlayMusic(EMusic::bgm_jelly, 1);
  EXPECT_EQ(am->CurrentMusicKey(), EMusic::bgm_jelly);
  // Another music is playing, so that one is stopped first and its channel is free for the new
  // one. From here on, jelly points at a channel playing BGM_noel.
  am->PlayMusicIfNotPlaying(EMusic::BGM_noel, 1);
  EXPECT_FALSE(am->IsMusicPlaying(EMusic::bgm_jelly));
  EXPECT_TRUE(am->IsMusicPlaying(EMusic::BGM_noel));
  EXPECT_EQ(am->CurrentMusicKey(), EMusic::BGM_noel);
  EXPECT_EQ(jelly->MusicKey, EMusic::BGM_noel) << "the freed channel was reused";
  EXPECT_TRUE(jelly->Source->loop);
}

TEST_F(AudioRun, TwoMusicsPlayTogetherAndStopMusicTakesTheFirstChannelOfTheKey) {
  MakeManager({});
  MusicChannel* first = am->PlayMusic(EMusic::BGM_noel, 1);
  MusicChannel* second = am->PlayMusic(EMusic::BGM_noel, 1);
  ASSERT_NE(first, second);
  // Unlike StopSound, this stops a single channel: the first one with the key, playing or not. A
  // second call therefore lands on the same stopped channel and never reaches the other;
  // StopAllMusic is the call that clears them together.
  am->StopMusic(EMusic::BGM_noel);
  EXPECT_FALSE(first->IsPlay);
  EXPECT_TRUE(second->IsPlay);
  am->StopMusic(EMusic::BGM_noel);  // the free first channel still carries the key
  EXPECT_TRUE(second->IsPlay);
  EXPECT_TRUE(am->IsMusicPlaying(EMusic::BGM_noel));
  EXPECT_EQ(am->CurrentMusicKey(), EMusic::BGM_noel);
  // Long enough for the 90 s clip to run out twice, at 90 s and 180 s.
  Seconds(200);
  EXPECT_TRUE(second->Source->isPlaying()) << "music loops until stopped";
}

TEST_F(AudioRun, SettingsOffRefuseNewPlaysAndAreReadAtEveryCall) {
  MakeManager({Clip("click", 0.3f)});
  user->SetSound(false);
  user->SetMusic(false);
  // With the setting off the result is null, so callers that use the channel must check it. No
  // channel is created either, as the empty lists below show.
  EXPECT_EQ(am->PlaySound(ESound::click), nullptr);
  EXPECT_EQ(am->PlayMusic(EMusic::BGM_noel, 1), nullptr);
  AudioHelper::PlaySound(ESound::click);
  EXPECT_TRUE(am->SoundChannels().empty());
  EXPECT_TRUE(am->MusicChannels().empty());
  EXPECT_EQ(PlaysOf("click"), 0);

  user->SetSound(true);
  user->SetMusic(true);
  EXPECT_NE(am->PlaySound(ESound::click), nullptr);
  EXPECT_NE(am->PlayMusic(EMusic::BGM_noel, 1), nullptr);
}

TEST_F(AudioRun, MuteActsOnExistingChannelsOnlyWhenItChanges) {
  MakeManager({Clip("click", 0.3f)});
  MusicChannel* music = am->PlayMusic(EMusic::BGM_noel, 1);
  SoundChannel* sound = am->PlaySound(ESound::click);
  am->set_IsMuteMusic(true);
  EXPECT_TRUE(music->IsMute());
  EXPECT_FALSE(sound->IsMute());
  am->set_IsMuteSound(true);
  EXPECT_TRUE(sound->IsMute());

  // Unmuting the channel directly leaves the manager's own flag at true, so the next call sets an
  // equal value and can be seen to change nothing.
  music->set_IsMute(false);
  am->set_IsMuteMusic(true);  // same value: nothing touched
  EXPECT_FALSE(music->IsMute());

  // The first music is still playing, so this one gets a new channel, which is the last in the
  // list.
  am->PlayMusic(EMusic::bgm_jelly, 1);
  EXPECT_FALSE(am->MusicChannels().back()->IsMute()) << "a new channel takes the template's mute";
  am->set_IsMuteMusic(false);
  EXPECT_FALSE(music->IsMute());
}

TEST_F(AudioRun, ChannelsAreCopiedFromTheTemplates) {
  GameObject* tpl = engine.CreateTemplate("SoundChannelTemplate");
  auto* src = tpl->AddComponent<AudioSource>();
  src->playOnAwake = false;
  // Not the usual value, so a muted channel later on can only have got it from the template.
  src->mute = true;
  auto* chTpl = tpl->AddComponent<SoundChannel>();
  chTpl->Source = src;
  MakeManager({Clip("click", 0.3f)});
  // Set after the manager is built but before the first play, which is when a channel is first
  // made.
  am->_soundChannelTemplate = chTpl;
  SoundChannel* ch = am->PlaySound(ESound::click);
  ASSERT_NE(ch, chTpl);
  // The copy's Source must be the AudioSource on its own object; if it still pointed at the
  // template's, channels would share one source.
  EXPECT_EQ(ch->gameObject()->GetComponent<AudioSource>(), ch->Source.get());
  EXPECT_TRUE(ch->IsMute());
  EXPECT_TRUE(ch->gameObject()->activeInHierarchy());
  EXPECT_EQ(ch->transform()->parent(), am->transform());
}

TEST_F(AudioRun, KeyWithoutAClipTakesAChannelAndPlaysSilence) {
  MakeManager({Clip("click", 0.3f)});
  SoundChannel* ch = am->PlaySound(ESound::camera);
  ASSERT_NE(ch, nullptr);
  EXPECT_TRUE(am->IsSoundPlaying(ESound::camera));
  // The channel counts as playing when the call returns and is freed by the frames that follow.
  // The backend is never asked to play, and no warning is logged.
  Frames(2);
  EXPECT_FALSE(ch->IsPlay);
  EXPECT_TRUE(backend().calls.empty());
  EXPECT_EQ(log.sink().Count(LogLevel::Warning), 0);
}

// The loading screen asks for its music in its Start, in the manager's first frame.
class LoadingProbe : public Component {
  ENG_COMPONENT(LoadingProbe, "Tests.LoadingProbe")
 public:
  MusicChannel* got = nullptr;
  void Start() override { got = AudioManager::Instance()->PlayMusic(EMusic::BGM_noel, 1); }
};

TEST_F(AudioRun, MusicAskedForBeforeTheManagersStartPlays) {
  engine.BeginBuild(nullptr);
  // The probe is created ahead of the manager, so its Start can ask for music before the manager's
  // own Start has run. The single frame below has to be enough.
  auto* probe = GameObject::Create("Loading")->AddComponent<LoadingProbe>();
  am = GameObject::Create("Audio")->AddComponent<AudioManager>();
  am->_musicClipList = {Clip("BGM_noel", 90)};
  engine.EndBuild();
  Frames(1);
  ASSERT_NE(probe->got, nullptr);
  EXPECT_TRUE(am->IsMusicPlaying(EMusic::BGM_noel));
  EXPECT_EQ(PlaysOf("BGM_noel"), 1);
}

TEST_F(AudioRun, ManagerMadeOnDemandPlaysTheConfiguredClips) {
  // If a manager already existed, Instance would return that one and the test would show nothing
  // about making it on demand.
  ASSERT_EQ(engine.FindObjectOfType<AudioManager>(), nullptr);
  am = AudioManager::Instance();
  EXPECT_EQ(am->gameObject()->name(), "AudioManager");
  EXPECT_EQ(AudioManager::Instance(), am);

  SoundChannel* ch = am->PlaySound(ESound::click);
  ASSERT_NE(ch, nullptr);
  EXPECT_EQ(ch->Source->clip->name, "click");
  EXPECT_EQ(PlaysOf("click"), 1);
  MusicChannel* music = am->PlayMusic(EMusic::BGM_noel, 1);
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(PlaysOf("BGM_noel"), 1);
  // Past the 2.0 s that the clip list test allows as the longest sound, so the one-shot must be
  // over while the music goes on.
  Seconds(2.5);
  EXPECT_FALSE(ch->IsPlay);
  EXPECT_TRUE(music->IsPlay);
  EXPECT_EQ(log.sink().Count(LogLevel::Error), 0);
}

TEST_F(AudioRun, InstanceIsTheLastCreatedThenAnyFoundOne) {
  auto* first = GameObject::Create("A1")->AddComponent<AudioManager>();
  auto* second = GameObject::Create("A2")->AddComponent<AudioManager>();
  EXPECT_EQ(AudioManager::Instance(), second);
  Object::Destroy(second->gameObject());
  // The destroyed manager is gone only after a frame. Instance then finds the remaining one and
  // does not make a new one.
  Frames(1);
  EXPECT_EQ(AudioManager::Instance(), first);
}

TEST_F(AudioRun, HelperCalls) {
  MakeManager({Clip("click", 0.5f), Clip("happy", 0.5f), Clip("wrong", 0.5f)});
  AudioHelper::PlaySoundIfNotPlaying(ESound::click);
  // Dropped, because no frame has passed and the first click is still playing.
  AudioHelper::PlaySoundIfNotPlaying(ESound::click);
  EXPECT_EQ(PlaysOf("click"), 1);

  AudioHelper::PlaySoundLoop(ESound::wrong);
  Seconds(2);
  EXPECT_TRUE(am->IsSoundPlaying(ESound::wrong));
  AudioHelper::StopSound(ESound::wrong);
  EXPECT_FALSE(am->IsSoundPlaying(ESound::wrong));

  // A fixed seed makes the draws the same on every run. The 40 random plays and the one click from
  // the start give the 41 below; the lower bounds only show that both keys get drawn.
  Random::SetSeed(7);
  for (int i = 0; i < 40; ++i) AudioHelper::PlayRandomSound({ESound::happy, ESound::click});
  EXPECT_GT(PlaysOf("happy"), 5);
  EXPECT_GT(PlaysOf("click"), 5);
  EXPECT_EQ(PlaysOf("happy") + PlaysOf("click"), 41);
}

// ---- VibrationManager ----

struct VibrationTest : AudioRun, ::testing::WithParamInterface<bool> {
  // The parameter picks the store: true keeps the setting in PlayerPrefs, false in the user
  // record. It is set before EndBuild, so the manager has it before its first frame.
  VibrationManager* vm = nullptr;
  void SetUp() override {
    engine.BeginBuild(nullptr);
    vm = GameObject::Create("Vibration")->AddComponent<VibrationManager>();
    vm->IsPreferencesSave = GetParam();
    engine.EndBuild();
  }
  const auto& calls() { return engine.GetModule<Haptics>().calls(); }
};

TEST_P(VibrationTest, OnByDefaultAndOffSilencesHaptics) {
  EXPECT_TRUE(vm->IsVibrationOn());
  vm->Haptic(VibrationManager::EHapticType::LightImpact);
  ASSERT_EQ(calls().size(), 1u);
  EXPECT_EQ(calls()[0].pattern, HapticPattern::LightImpact);

  vm->set_IsVibrationOn(false);
  EXPECT_FALSE(vm->IsVibrationOn());
  vm->Haptic(VibrationManager::EHapticType::LightImpact);
  EXPECT_EQ(calls().size(), 1u);

  if (GetParam()) {
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt("VibrationManager", -1), 0);
    EXPECT_TRUE(user->HasVibration()) << "the user record is not the store here";
  } else {
    EXPECT_FALSE(PlayerPrefs::HasKey("VibrationManager"));
    EXPECT_FALSE(user->HasVibration());
    EXPECT_TRUE(DataManager::Instance()->HasData("DataUser")) << "the setter saves the record";
  }
  vm->set_IsVibrationOn(true);
  EXPECT_TRUE(vm->IsVibrationOn());
}

TEST_P(VibrationTest, ReadsItsOwnStoreOnly) {
  // Switches off the setting in the store this manager does not use, which must leave it on.
  if (GetParam())
    user->SetVibration(false);
  else
    PlayerPrefs::SetInt("VibrationManager", 0);
  EXPECT_TRUE(vm->IsVibrationOn());
}

TEST_P(VibrationTest, EveryTypePlaysThePresetOfTheSameNumber) {
  // Runs up to and including None, so that value is passed on to the haptics as well. One call is
  // recorded per step, hence i + 1.
  for (int i = 0; i <= static_cast<int>(VibrationManager::EHapticType::None); ++i) {
    vm->Haptic(static_cast<VibrationManager::EHapticType>(i));
    ASSERT_EQ(calls().size(), static_cast<size_t>(i + 1));
    EXPECT_EQ(calls().back().pattern, static_cast<HapticPattern>(i));
  }
  // The loop compares numbers only and would pass if the two enumerations listed their names in a
  // different order; this ties one name to the same number in both.
  EXPECT_EQ(static_cast<int>(VibrationManager::EHapticType::HeavyImpact),
            static_cast<int>(HapticPattern::HeavyImpact));
}

// The timed vibration follows the user record's setting, whatever the manager's own store says.
TEST_P(VibrationTest, TimedVibrationFollowsTheUserSetting) {
  // Does not go through vm, so the result is the same for both parameters: 80 ms while the user's
  // setting is on, nothing recorded once it is off.
  Vibration::Vibrate(80);
  ASSERT_EQ(calls().size(), 1u);
  EXPECT_TRUE(calls()[0].vibrate);
  EXPECT_EQ(calls()[0].milliseconds, 80);
  user->SetVibration(false);
  Vibration::Vibrate(80);
  EXPECT_EQ(calls().size(), 1u) << "no vibration with the setting off";
}

INSTANTIATE_TEST_SUITE_P(Store, VibrationTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           // These become part of the test names, where googletest accepts only
                           // letters, digits and underscores and needs each one to be different.
                           return i.param ? std::string("Preferences") : std::string("UserRecord");
                         });
