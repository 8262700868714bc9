#pragma once
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/async/routine.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/pool/object_pool.h"

// Sound effects; a key's clip is the clip named exactly as the key.
enum class ESound : int {
  None,
  camera,
  click,
  clock,
  collect_dollar,
  comment,
  complete,
  cut_pizza,
  done_job,
  drink_end,
  drinking,
  drop,
  eating,
  grill_done,
  happy,
  knead,
  readygo,
  reward,
  right,
  sauce,
  shake,
  special,
  spice,
  squeeze,
  water1,
  water2,
  wrong,
  Spinning_Wheel,
  buying,
  drop_lid,
  drop_straw,
  drinking_2,
  drop_burger,
  smash_soldout,
  buy_item_coin,
  LevelUp,
  Spin,
  jelly_blink,
  jelly_comment,
  jelly_Drop_topping1,
  jelly_eat_jelly,
  jelly_end_jelly,
  jelly_fall,
  jelly_fan,
  jelly_happyface,
  jelly_message,
  jelly_Pour_water,
  jelly_sourface,
  jelly_spiceface,
  PT_Ready,
  PT_Right,
  PT_Wrong,
  SPMK_Drink,
  SPMK_Food_eat,
  SPMK_Open_door_SPMK,
  SPMK_Pay_machine,
  jelly_endgame_sound,
  jelly_purchase_success,
  SPMK_unbox_foodspmk,
  home_touch_pet,
  Eat_candy,
  Eat_cream,
  Eat_noodle,
  Eat_snack,
  jelly_Notenoughmoney,
  jelly_Message,
  jelly_Coin,
  eat_dalgona,
  frame_enter,
  gasfire,
  liquid_out,
  rotate_chopstick,
  sugar_soda_drop,
  tach,
};
inline constexpr int kSoundCount = 74;

// Background music; looped until stopped.
enum class EMusic : int { None, BGM_noel, PT_bgm_partime, bgm_dalgona, bgm_jelly };
inline constexpr int kMusicCount = 5;

// The enumeration name of a key ("" when out of range).
std::string_view ESoundName(ESound key);
std::string_view EMusicName(EMusic key);

namespace Framework {

// One playing music: its own audio source, looped.
class MusicChannel : public eng::Component {
  ENG_COMPONENT(MusicChannel, "Framework.MusicChannel")
 public:
  bool IsPlay = false;  // taken
  eng::Ref<eng::AudioSource> Source;
  EMusic MusicKey = EMusic::None;

  bool IsMute() const { return Source && Source->mute; }
  void set_IsMute(bool mute);

  void Play(EMusic key, std::shared_ptr<const eng::AudioClip> clip, float volume, float delay);
  void Stop();
};

// One playing sound effect. A one-shot frees its channel once the source has run out.
class SoundChannel : public eng::Component {
  ENG_COMPONENT(SoundChannel, "Framework.SoundChannel")
 public:
  bool IsPlay = false;  // taken
  eng::Ref<eng::AudioSource> Source;
  ESound SoundKey = ESound::None;

  bool IsMute() const { return Source && Source->mute; }
  void set_IsMute(bool mute);

  void Play(ESound key, std::shared_ptr<const eng::AudioClip> clip, float volume, float delay);
  void PlayLoop(ESound key, std::shared_ptr<const eng::AudioClip> clip, float volume, float delay,
                bool isSetTimeStop, float timeStop);
  void Stop();
  void Pause();
  void Resume();
  // Free, with the play position inside the clip.
  bool IsPaused() const;

 private:
  void Begin(ESound key, std::shared_ptr<const eng::AudioClip> clip, float volume, float delay,
             bool loop);
  eng::Routine WaitForEnd();
  eng::Routine StopAfter(float seconds);
  void Halt();  // free the channel and silence the source, leaving the routines be
};

// Plays every sound and music of the game, one channel per playing key. Channels are made on
// first need (also before Start) from the templates, or from plain defaults when there are none.
class AudioManager : public eng::Component {
  ENG_COMPONENT(AudioManager, "Framework.AudioManager")
 public:
  AudioManager() = default;
  AudioManager(const AudioManager& o);  // scene data only; the copy makes its own channels

  // Scene data. Both lists empty: filled from the audio library by key name.
  std::vector<std::shared_ptr<const eng::AudioClip>> _musicClipList;
  std::vector<std::shared_ptr<const eng::AudioClip>> _soundClipList;
  eng::Ref<MusicChannel> _musicChannelTemplate;  // optional
  eng::Ref<SoundChannel> _soundChannelTemplate;  // optional

  // The stored manager, else the first one in the loaded scenes, else a new "AudioManager".
  static AudioManager* Instance();

  SoundChannel* PlaySound(ESound soundKey, float volume = 1, float delay = 0, bool isLoop = false,
                          bool isSetTimeStop = false, float timeStop = 0);
  void StopSound(ESound soundKey);
  void PauseSound(ESound soundKey);
  void ResumeSound(ESound soundKey);
  void StopAllSound();
  bool IsSoundPlaying(ESound soundKey) const;
  bool IsSoundPaused(ESound soundKey) const;

  MusicChannel* PlayMusic(EMusic musicKey, float volume);
  void StopMusic(EMusic musicKey);
  void StopAllMusic();
  bool IsMusicPlaying(EMusic musicKey) const;
  EMusic CurrentMusicKey() const;
  void PlayMusicIfNotPlaying(EMusic key, float volume);

  // The user record's settings, read at every call.
  static bool IsMusicOn();
  static bool IsSoundOn();

  bool IsMuteMusic() const { return _isMuteMusic; }
  void set_IsMuteMusic(bool mute);
  bool IsMuteSound() const { return _isMuteSound; }
  void set_IsMuteSound(bool mute);

  const std::vector<eng::Ref<MusicChannel>>& MusicChannels() const { return _musicChannels; }
  const std::vector<eng::Ref<SoundChannel>>& SoundChannels() const { return _soundChannels; }

  void Awake() override;
  void Start() override { EnsureReady(); }

  // Where a manager without clips finds its clip list.
  static std::string DefaultClipListPath();

 private:
  void EnsureReady();
  SoundChannel* GetFreeSoundChannel();
  MusicChannel* GetFreeMusicChannel();
  std::shared_ptr<const eng::AudioClip> SoundClip(ESound key) const;
  std::shared_ptr<const eng::AudioClip> MusicClip(EMusic key) const;
  template <typename C>
  C* MakeChannel(const eng::Ref<C>& channelTemplate, const char* name);

  std::vector<eng::Ref<MusicChannel>> _musicChannels;
  std::vector<eng::Ref<SoundChannel>> _soundChannels;
  bool _isMuteMusic = false;
  bool _isMuteSound = false;
  std::unique_ptr<eng::ObjectPool<MusicChannel*>> _musicChannelPool;
  std::unique_ptr<eng::ObjectPool<SoundChannel*>> _soundChannelPool;
  void LoadDefaultClips();
  static inline eng::Ref<AudioManager> _instance;
};

// One-line calls over AudioManager::Instance().
struct AudioHelper {
  static void PlaySound(ESound key);
  static void PlaySoundLoop(ESound key);
  static void StopSound(ESound key);
  static void PlaySoundIfNotPlaying(ESound key);
  static void PlayRandomSound(std::span<const ESound> keys);
  // A button press: the click sound and the light-impact haptic.
  static void PlayClickWithHaptic();
  static void PlayRandomSound(std::initializer_list<ESound> keys) {
    PlayRandomSound(std::span<const ESound>(keys.begin(), keys.size()));
  }
};

}  // namespace Framework
