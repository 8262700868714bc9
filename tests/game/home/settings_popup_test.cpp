/*
 * Drives the settings popup through its button clicks and checks the icons, the audio mutes and
 * the place where each choice is stored. The fixture opens a fresh preferences folder and a user
 * record; a test may change either before it calls Make, because the popup takes up the stored
 * state while Make runs. Make's flag picks the store: preference keys when true, the user record
 * when false. Time passes only when Seconds steps the engine.
 */
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

#include "engine/audio/haptics.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "engine/ui/rect_transform.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"
#include "game/core/service_locator.h"
#include "game/home/settings/popup_setting.h"

using namespace eng;
using Framework::AudioManager;

namespace {

struct SettingsRun : ::testing::Test {
  // Declared before engine and therefore destroyed after it, as members go in reverse order.
  TempDir tmp{"settings"};
  Engine engine;
  ScopedLogCapture log;
  DataUser* user = nullptr;
  PopupSetting* popup = nullptr;
  // One object per picture, so comparing addresses tells exactly which sprite an image holds.
  Sprite soundOn, soundOff, musicOn, musicOff, vibrateOn, vibrateOff, buttonOn, buttonOff;

  SettingsRun() {
    engine.app().persistentDataPath = tmp.path.string();
    PlayerPrefs::Open(tmp.path);
    ServiceLocator::ResetStatics();
    GameObject* go = GameObject::Create("DataManager");
    user = go->AddComponent<DataUser>();
    go->AddComponent<DataManager>()->GameDatasList.emplace_back(user);
    // Read back through the manager, so the tests watch the record that GetData hands out.
    user = DataManager::Instance()->GetData<DataUser>();
  }
  ~SettingsRun() override { PlayerPrefs::Close(); }

  void Make(bool localOnly) {
    popup = PopupSetting::Build(nullptr);
    // The flag and the sprites have to be in place before OnInit, which already works from the
    // chosen store.
    popup->_isOnlyOnLocal = localOnly;
    popup->_soundOnSprite = &soundOn;
    popup->_soundOffSprite = &soundOff;
    popup->_musicOnSprite = &musicOn;
    popup->_musicOffSprite = &musicOff;
    popup->_vibrateOnSprite = &vibrateOn;
    popup->_vibrateOffSprite = &vibrateOff;
    popup->_buttonOn = &buttonOn;
    popup->_buttonOff = &buttonOff;
    popup->OnInit(nullptr);
    Seconds(1);
  }
  void Seconds(double s) {
    // Rounds to whole frames: 1 gives 60.5, cut to 60 steps. Without the half, a product just
    // under a whole number would lose a frame.
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) engine.Step(1.0 / 60);
  }
  AudioManager* audio() { return AudioManager::Instance(); }
  size_t HapticCount() { return engine.GetModule<Haptics>().calls().size(); }
};

}  // namespace

TEST_F(SettingsRun, LocalOnlyStartsOnAndMusicSwitchStoresItsOwnKey) {
  Make(true);
  EXPECT_TRUE(log.Contains("localize text here"));
  popup->OnShow();
  Seconds(1);
  EXPECT_EQ(popup->_musicIconImage->sprite(), &musicOn);
  EXPECT_EQ(popup->_soundIconImage->sprite(), &soundOn);
  EXPECT_EQ(popup->_vibrateIconImage->sprite(), &vibrateOn);
  EXPECT_EQ(popup->_musicImage->sprite(), &buttonOn);
  EXPECT_FALSE(audio()->IsMuteMusic());

  popup->_musicButton->onClick.Invoke();
  // The default of -1 tells a missing key apart from a stored 0.
  EXPECT_EQ(PlayerPrefs::GetInt(PopupSetting::kMusicKey, -1), 0);
  EXPECT_EQ(popup->_musicIconImage->sprite(), &musicOff);
  EXPECT_EQ(popup->_musicImage->sprite(), &buttonOff);
  EXPECT_TRUE(audio()->IsMuteMusic());
  EXPECT_FALSE(audio()->IsMuteSound());
  EXPECT_TRUE(user->HasMusic());  // the user record is not touched
}

TEST_F(SettingsRun, LocalOnlyMutesFromTheStoredKeysAtInitialisation) {
  // Only the sound key exists when the popup is built, so the music check also shows that a
  // missing key counts as on.
  PlayerPrefs::SetInt(PopupSetting::kSoundKey, 0);
  Make(true);
  EXPECT_TRUE(audio()->IsMuteSound());
  EXPECT_FALSE(audio()->IsMuteMusic());
}

TEST_F(SettingsRun, UserRecordSoundSwitchIsSavedAndShownOnReopen) {
  Make(false);
  popup->OnShow();
  Seconds(1);
  popup->_soundButton->onClick.Invoke();
  EXPECT_FALSE(user->HasSound());
  EXPECT_TRUE(audio()->IsMuteSound());
  EXPECT_FALSE(PlayerPrefs::HasKey(PopupSetting::kSoundKey));
  popup->OnHide();
  Seconds(1);
  // Emptied while the popup is hidden, so the next check passes only if OnShow itself sets the
  // picture again.
  popup->_soundIconImage->set_sprite(nullptr);
  popup->OnShow();
  EXPECT_EQ(popup->_soundIconImage->sprite(), &soundOff);
  EXPECT_EQ(popup->_soundImage->sprite(), &buttonOff);
}

TEST_F(SettingsRun, VibrationHapticOnlyWhenSwitchedOn) {
  user->SetVibration(false);
  Make(false);
  // Counted after Make, so that a haptic played while the popup is built would not upset the sums
  // below.
  size_t before = HapticCount();
  popup->_vibrateButton->onClick.Invoke();  // on
  EXPECT_TRUE(user->HasVibration());
  EXPECT_EQ(HapticCount(), before + 1);
  EXPECT_EQ(engine.GetModule<Haptics>().calls().back().pattern, HapticPattern::LightImpact);
  popup->_vibrateButton->onClick.Invoke();  // off
  EXPECT_FALSE(user->HasVibration());
  EXPECT_EQ(HapticCount(), before + 1);
}

TEST_F(SettingsRun, CloseRunsSubscribedCallbacksOnceAndEnablesOnlyWhenShown) {
  Make(false);
  EXPECT_FALSE(popup->_closeButton->interactable);
  popup->OnShow();
  EXPECT_FALSE(popup->_closeButton->interactable);
  // The close button stays off for the whole opening move; the extra 0.1 s carries the clock past
  // its end.
  Seconds(popup->_moveDuration + 0.1);
  EXPECT_TRUE(popup->_closeButton->interactable);

  int closed = 0, hidden = 0;
  // Two subscriptions give closed == 2 after one press. It stays 2 after the second press, so
  // callbacks are dropped once run, while hidden goes from 1 to 2.
  popup->SubscribeCallback([&] { ++closed; });
  popup->SubscribeCallback([&] { ++closed; });
  popup->ShowWithHideAction([&] { ++hidden; });
  popup->_closeButton->onClick.Invoke();
  EXPECT_EQ(closed, 2);
  EXPECT_FALSE(popup->_closeButton->interactable);
  Seconds(1);
  EXPECT_EQ(hidden, 1);
  popup->OnShow();
  Seconds(1);
  popup->_closeButton->onClick.Invoke();
  Seconds(1);
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(hidden, 2);  // the hide action is kept
}

TEST_F(SettingsRun, LanguageArrowsChangeNothing) {
  Make(true);
  int locale = user->GetLocaleId();
  // Drops what Make logged, so the count of 2 below is one error for each arrow.
  log.sink().Clear();
  popup->_languageLeftButton->onClick.Invoke();
  popup->_languageRightButton->onClick.Invoke();
  EXPECT_EQ(user->GetLocaleId(), locale);
  EXPECT_EQ(log.sink().Count(LogLevel::Error), 2);
}
