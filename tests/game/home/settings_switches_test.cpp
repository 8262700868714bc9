/*
 * Checks the sound, music and vibration switches of the setting panel against the user record, the
 * audio manager and the recorded haptic calls. A test sets the record first and then calls
 * MakePanel, so the panel opens on that state; clicks then flip the record, and the test looks for
 * the effect. Playback is looked at after Frames has stepped the engine.
 */
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

#include "engine/audio/audio.h"
#include "engine/audio/haptics.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/service_locator.h"
#include "game/home/profile/setting_panel.h"

using namespace eng;
using Framework::AudioManager;

namespace {

// The profile popup's switches over a user record and an audio manager with the home music.
struct SwitchRun : ::testing::Test {
  TempDir tmp{"switches"};
  Engine engine;
  ScopedLogCapture log;
  DataUser* user = nullptr;
  SettingPanel* panel = nullptr;
  Sprite on, off;

  SwitchRun() {
    engine.app().persistentDataPath = tmp.path.string();
    PlayerPrefs::Open(tmp.path);
    ServiceLocator::ResetStatics();
    GameObject* go = GameObject::Create("DataManager");
    user = go->AddComponent<DataUser>();
    go->AddComponent<DataManager>()->GameDatasList.emplace_back(user);
    user = DataManager::Instance()->GetData<DataUser>();
    // The clip lists are filled between BeginBuild and EndBuild, so the manager has its clips by
    // the time the build ends.
    engine.BeginBuild(nullptr);
    auto* am = GameObject::Create("Audio")->AddComponent<AudioManager>();
    am->_soundClipList.push_back(std::make_shared<const AudioClip>(AudioClip{"click", 0.2f, {}}));
    am->_musicClipList.push_back(std::make_shared<const AudioClip>(AudioClip{"BGM_noel", 90, {}}));
    engine.EndBuild();
  }
  ~SwitchRun() override { PlayerPrefs::Close(); }

  void MakePanel() {
    panel = SettingPanel::Build(nullptr);
    // The three buttons share two sprites: a picture tells on from off, not one button from
    // another.
    for (auto* b :
         {panel->_soundButton.get(), panel->_musicButton.get(), panel->_vibrateButton.get()}) {
      b->_onSprite = &on;
      b->_offSprite = &off;
    }
    panel->OnInit(nullptr);
    panel->OnShow();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
  }
  NullAudioBackend& backend() {
    // A cast to a reference throws if the backend is of another type, so the test fails instead of
    // reading the wrong object.
    return dynamic_cast<NullAudioBackend&>(engine.GetModule<AudioSystem>().backend());
  }
};

}  // namespace

TEST_F(SwitchRun, ButtonsShowTheUserRecord) {
  user->SetSound(false);
  MakePanel();
  EXPECT_EQ(panel->_soundButton->_image->sprite(), &off);
  EXPECT_EQ(panel->_musicButton->_image->sprite(), &on);
  panel->_soundButton->_button->onClick.Invoke();
  EXPECT_TRUE(user->HasSound());
  EXPECT_EQ(panel->_soundButton->_image->sprite(), &on);
}

TEST_F(SwitchRun, MusicOnStoresAndStartsTheHomeMusicAtFullVolume) {
  user->SetMusic(false);
  MakePanel();
  panel->_musicButton->_button->onClick.Invoke();
  Frames(2);
  EXPECT_TRUE(user->HasMusic());
  EXPECT_TRUE(AudioManager::Instance()->IsMusicPlaying(EMusic::BGM_noel));
  // Stays false when no matching Play call exists; with several, the last one decides.
  bool full = false;
  for (auto& c : backend().calls)
    if (c.op == NullAudioBackend::Op::Play && c.clip == "BGM_noel") full = c.volume == 1.0f;
  EXPECT_TRUE(full);

  panel->_musicButton->_button->onClick.Invoke();
  Frames(2);
  EXPECT_FALSE(user->HasMusic());
  EXPECT_FALSE(AudioManager::Instance()->IsMusicPlaying(EMusic::BGM_noel));
}

TEST_F(SwitchRun, VibrationOnVibratesOnceForFiftyMs) {
  user->SetVibration(false);
  MakePanel();
  auto& haptics = engine.GetModule<Haptics>();
  // Drops calls made during setup, so a size of 1 means the click alone.
  haptics.ClearCalls();
  panel->_vibrateButton->_button->onClick.Invoke();
  EXPECT_TRUE(user->HasVibration());
  // Asserted, not expected, because indexing an empty list below would be undefined.
  ASSERT_EQ(haptics.calls().size(), 1u);
  EXPECT_TRUE(haptics.calls()[0].vibrate);
  EXPECT_EQ(haptics.calls()[0].milliseconds, 50);
  panel->_vibrateButton->_button->onClick.Invoke();
  EXPECT_FALSE(user->HasVibration());
  EXPECT_EQ(haptics.calls().size(), 1u);
}
