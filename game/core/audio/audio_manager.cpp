/*
 * Plays the game's sounds and music by key. A request passes the user's on/off setting, takes a
 * free channel, looks up the clip by the key's name and starts that channel's audio source. IsPlay
 * is the shared state: it marks a channel as taken, is dropped on stop, on pause or by the routine
 * that sees a one-shot end, and is what the manager tests when it reuses channels. The pools only
 * make channels, which then stay in the manager's lists. EnsureReady has to run before a pool is
 * used.
 */
#include "game/core/audio/audio_manager.h"
#include "engine/platform/asset_dir.h"
#include "game/core/audio/vibration_manager.h"

#include <array>
#include <cstdlib>

#include "engine/platform/random.h"
#include "game/core/data/data_manager.h"
#include "game/core/data/data_user.h"

namespace {

// Indexed by the ESound value, so the order must follow the enumeration. The spelling matters too,
// case included, since clips are looked up by these names. A list shorter than kSoundCount would
// still compile, with empty names at the end.
constexpr std::array<std::string_view, kSoundCount> kSoundNames{
    "None",
    "camera",
    "click",
    "clock",
    "collect_dollar",
    "comment",
    "complete",
    "cut_pizza",
    "done_job",
    "drink_end",
    "drinking",
    "drop",
    "eating",
    "grill_done",
    "happy",
    "knead",
    "readygo",
    "reward",
    "right",
    "sauce",
    "shake",
    "special",
    "spice",
    "squeeze",
    "water1",
    "water2",
    "wrong",
    "Spinning_Wheel",
    "buying",
    "drop_lid",
    "drop_straw",
    "drinking_2",
    "drop_burger",
    "smash_soldout",
    "buy_item_coin",
    "LevelUp",
    "Spin",
    "jelly_blink",
    "jelly_comment",
    "jelly_Drop_topping1",
    "jelly_eat_jelly",
    "jelly_end_jelly",
    "jelly_fall",
    "jelly_fan",
    "jelly_happyface",
    "jelly_message",
    "jelly_Pour_water",
    "jelly_sourface",
    "jelly_spiceface",
    "PT_Ready",
    "PT_Right",
    "PT_Wrong",
    "SPMK_Drink",
    "SPMK_Food_eat",
    "SPMK_Open_door_SPMK",
    "SPMK_Pay_machine",
    "jelly_endgame_sound",
    "jelly_purchase_success",
    "SPMK_unbox_foodspmk",
    "home_touch_pet",
    "Eat_candy",
    "Eat_cream",
    "Eat_noodle",
    "Eat_snack",
    "jelly_Notenoughmoney",
    "jelly_Message",
    "jelly_Coin",
    "eat_dalgona",
    "frame_enter",
    "gasfire",
    "liquid_out",
    "rotate_chopstick",
    "sugar_soda_drop",
    "tach",
};
static_assert(static_cast<int>(ESound::tach) == kSoundCount - 1);
// Pins a few values so that a key inserted or removed before them fails to compile. jelly_message
// (45) and jelly_Message (65) differ only in case and are separate sounds.
static_assert(static_cast<int>(ESound::click) == 2 && static_cast<int>(ESound::comment) == 5 &&
              static_cast<int>(ESound::drinking_2) == 31 &&
              static_cast<int>(ESound::jelly_message) == 45 &&
              static_cast<int>(ESound::jelly_Message) == 65 &&
              static_cast<int>(ESound::jelly_Coin) == 66);

constexpr std::array<std::string_view, kMusicCount> kMusicNames{
    "None", "BGM_noel", "PT_bgm_partime", "bgm_dalgona", "bgm_jelly"};
static_assert(static_cast<int>(EMusic::bgm_jelly) == kMusicCount - 1);

// The sign is tested before the cast to size_t, where a negative value would wrap to a huge index.
// With 74 names, 73 gives the last one, while -1 and 74 give an empty view.
template <size_t N>
std::string_view NameAt(const std::array<std::string_view, N>& names, int i) {
  return i >= 0 && i < static_cast<int>(N) ? names[static_cast<size_t>(i)] : std::string_view();
}

// Null entries are skipped, and of two clips with the same name the earlier one wins.
std::shared_ptr<const eng::AudioClip> ClipNamed(
    const std::vector<std::shared_ptr<const eng::AudioClip>>& list, std::string_view name) {
  for (auto& c : list)
    if (c && c->name == name) return c;
  return nullptr;
}

// Can be null; the two setting checks below then count as on.
DataUser* User() { return DataManager::Instance()->GetData<DataUser>(); }

}  // namespace

std::string_view ESoundName(ESound key) { return NameAt(kSoundNames, static_cast<int>(key)); }
std::string_view EMusicName(EMusic key) { return NameAt(kMusicNames, static_cast<int>(key)); }

namespace Framework {

// ---- MusicChannel ----

void MusicChannel::set_IsMute(bool mute) {
  // Only the source is muted. IsPlay and the key stay as they are, so a muted music still counts
  // as playing.
  if (Source) Source->mute = mute;
}

// A key without a clip keeps the channel taken with silence, as a playing music would.
void MusicChannel::Play(EMusic key, std::shared_ptr<const eng::AudioClip> clip, float volume,
                        float delay) {
  IsPlay = true;
  MusicKey = key;
  // Source is used unchecked from here on; MakeChannel sets it before a channel is handed out.
  Source->clip = std::move(clip);
  Source->loop = true;
  Source->volume = volume;
  if (Source->clip)
    Source->PlayDelayed(delay);
  else
    Source->Stop();
}

// MusicKey keeps its last value, so a reader has to test IsPlay along with it.
void MusicChannel::Stop() {
  IsPlay = false;
  if (Source) Source->Stop();
}

// ---- SoundChannel ----

void SoundChannel::set_IsMute(bool mute) {
  if (Source) Source->mute = mute;
}

void SoundChannel::Begin(ESound key, std::shared_ptr<const eng::AudioClip> clip, float volume,
                         float delay, bool loop) {
  // A watcher or stop timer left from an earlier sound on this channel would otherwise halt the
  // new one.
  eng::StopAllRoutines(this);
  IsPlay = true;
  SoundKey = key;
  Source->clip = std::move(clip);
  Source->volume = volume;
  Source->loop = loop;
  // Without a clip the source stays silent; a one-shot then frees itself at the next check.
  if (Source->clip)
    Source->PlayDelayed(delay);
  else
    Source->Stop();
}

void SoundChannel::Play(ESound key, std::shared_ptr<const eng::AudioClip> clip, float volume,
                        float delay) {
  Begin(key, std::move(clip), volume, delay, false);
  eng::StartRoutine(this, WaitForEnd());
}

void SoundChannel::PlayLoop(ESound key, std::shared_ptr<const eng::AudioClip> clip, float volume,
                            float delay, bool isSetTimeStop, float timeStop) {
  Begin(key, std::move(clip), volume, delay, true);
  // The delay is added because the timer starts now, not when the sound does: a delay of 0.5 and a
  // timeStop of 2 end the loop after 2.5 s, leaving 2 s of sound.
  if (isSetTimeStop) eng::StartRoutine(this, StopAfter(delay + timeStop));
}

eng::Routine SoundChannel::WaitForEnd() {
  // A source that has gone away also ends the wait, so the channel is not left taken.
  auto ended = eng::WaitUntil([this] { return !Source || !Source->isPlaying(); });
  co_await ended;
  Halt();
}

eng::Routine SoundChannel::StopAfter(float seconds) {
  co_await eng::WaitForSeconds(seconds);
  Halt();
}

// Called at the end of the channel's own routines, which is why it does not stop routines itself;
// Stop does that for outside callers.
void SoundChannel::Halt() {
  IsPlay = false;
  if (Source) Source->Stop();
}

void SoundChannel::Stop() {
  eng::StopAllRoutines(this);
  Halt();
}

void SoundChannel::Pause() {
  // The end watcher has to go first: if it took the paused source for a finished one, Halt would
  // stop it and the position would be lost.
  eng::StopAllRoutines(this);
  IsPlay = false;
  if (Source) Source->Pause();
}

void SoundChannel::Resume() {
  IsPlay = true;
  if (Source) Source->UnPause();
  // Pause ended the earlier watcher, so a new one is needed to free the channel when the sound
  // runs out.
  eng::StartRoutine(this, WaitForEnd());
}

bool SoundChannel::IsPaused() const {
  if (IsPlay || !Source || !Source->clip) return false;
  const float t = Source->time();
  // Both ends are excluded: in a 2 s clip a position of 0.8 counts as paused, but 0 (not begun)
  // and 2 (run out) do not.
  return t > 0 && t < Source->clip->length;
}

// ---- AudioManager ----

AudioManager::AudioManager(const AudioManager& o)
    : Component(o),
      _musicClipList(o._musicClipList),
      _soundClipList(o._soundClipList),
      _musicChannelTemplate(o._musicChannelTemplate),
      _soundChannelTemplate(o._soundChannelTemplate),
      _isMuteMusic(o._isMuteMusic),
      _isMuteSound(o._isMuteSound) {}

AudioManager* AudioManager::Instance() {
  if (AudioManager* m = _instance.get()) return m;
  AudioManager* m = eng::Engine::Current().FindObjectOfType<AudioManager>();
  if (!m) m = eng::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
  _instance = m;  // also when its creation hook is still to come (scene being built)
  return m;
}

// The last manager to wake becomes the instance, replacing one that Instance() found or made
// earlier.
void AudioManager::Awake() { _instance = this; }

std::string AudioManager::DefaultClipListPath() {
  return (eng::AssetDir() / "config" / "sounds.json").string();
}

void AudioManager::LoadDefaultClips() {
  eng::AudioLibrary& lib = eng::AudioLibrary::Instance();
  // If the list cannot be loaded, both clip lists stay empty and requests play as silence.
  if (!lib.LoadFile(DefaultClipListPath())) return;
  // Starts at 1 because index 0 is None. Names the library has no clip for are left out of the
  // list.
  for (int i = 1; i < kSoundCount; ++i)
    if (auto c = lib.Get(std::string(kSoundNames[static_cast<size_t>(i)])))
      _soundClipList.push_back(std::move(c));
  for (int i = 1; i < kMusicCount; ++i)
    if (auto c = lib.Get(std::string(kMusicNames[static_cast<size_t>(i)])))
      _musicClipList.push_back(std::move(c));
}

// Runs at Start or at the first request, whichever comes first: another component's Start in
// the manager's first frame may already ask for music.
void AudioManager::EnsureReady() {
  // The sound pool is assigned last, so it doubles as the flag that everything is set up.
  if (_soundChannelPool) return;
  // A single clip in either list is enough to keep the defaults out of both.
  if (_soundClipList.empty() && _musicClipList.empty()) LoadDefaultClips();
  _musicChannelPool = std::make_unique<eng::ObjectPool<MusicChannel*>>(
      [this] { return MakeChannel(_musicChannelTemplate, "MusicChannel"); },
      [](MusicChannel*& c) { c->gameObject()->SetActive(true); }, nullptr, nullptr, 10, 20);
  _soundChannelPool = std::make_unique<eng::ObjectPool<SoundChannel*>>(
      [this] { return MakeChannel(_soundChannelTemplate, "SoundChannel"); },
      [](SoundChannel*& c) { c->gameObject()->SetActive(true); }, nullptr, nullptr, 10, 20);
}

// Falls back step by step: a copy of the template, then a bare object if there is no template or
// its copy lacks the component. Either way the channel is a child of the manager and leaves with a
// Source.
template <typename C>
C* AudioManager::MakeChannel(const eng::Ref<C>& channelTemplate, const char* name) {
  C* channel = nullptr;
  if (C* t = channelTemplate.get())
    channel = eng::Instantiate(t->gameObject(), transform())->template GetComponent<C>();
  if (!channel) channel = eng::GameObject::Create(name, transform())->AddComponent<C>();
  if (!channel->Source) {
    eng::AudioSource* source = channel->template GetComponent<eng::AudioSource>();
    if (!source) {
      source = channel->gameObject()->template AddComponent<eng::AudioSource>();
      // Keeps the new source from starting by itself; playback begins in the channel's Play.
      source->playOnAwake = false;
    }
    channel->Source = source;
  }
  return channel;
}

// Reuses the first free channel and asks the pool only when none is free, so the list grows with
// the number of sounds playing at once. The channel is not marked as taken here: the caller must
// start it before the next request, or that request gets the same one.
SoundChannel* AudioManager::GetFreeSoundChannel() {
  EnsureReady();
  for (auto& r : _soundChannels)
    if (SoundChannel* c = r.get(); c && !c->IsPlay) return c;
  SoundChannel* c = _soundChannelPool->Get();
  _soundChannels.emplace_back(c);
  return c;
}

MusicChannel* AudioManager::GetFreeMusicChannel() {
  EnsureReady();
  for (auto& r : _musicChannels)
    if (MusicChannel* c = r.get(); c && !c->IsPlay) return c;
  MusicChannel* c = _musicChannelPool->Get();
  _musicChannels.emplace_back(c);
  return c;
}

std::shared_ptr<const eng::AudioClip> AudioManager::SoundClip(ESound key) const {
  return ClipNamed(_soundClipList, ESoundName(key));
}

std::shared_ptr<const eng::AudioClip> AudioManager::MusicClip(EMusic key) const {
  return ClipNamed(_musicClipList, EMusicName(key));
}

bool AudioManager::IsMusicOn() {
  DataUser* user = User();
  return !user || user->HasMusic();
}

bool AudioManager::IsSoundOn() {
  DataUser* user = User();
  return !user || user->HasSound();
}

// Returns null while the user's sound setting is off, so callers must check before using the
// channel. A key that is already playing gets a second channel and overlaps itself. The two
// stop-time arguments count only for loops.
SoundChannel* AudioManager::PlaySound(ESound soundKey, float volume, float delay, bool isLoop,
                                      bool isSetTimeStop, float timeStop) {
  if (!IsSoundOn()) return nullptr;
  SoundChannel* channel = GetFreeSoundChannel();
  auto clip = SoundClip(soundKey);
  if (isLoop)
    channel->PlayLoop(soundKey, std::move(clip), volume, delay, isSetTimeStop, timeStop);
  else
    channel->Play(soundKey, std::move(clip), volume, delay);
  return channel;
}

void AudioManager::StopSound(ESound soundKey) {
  for (auto& r : _soundChannels)
    if (SoundChannel* c = r.get(); c && c->SoundKey == soundKey) c->Stop();
}

void AudioManager::PauseSound(ESound soundKey) {
  for (auto& r : _soundChannels)
    if (SoundChannel* c = r.get(); c && c->SoundKey == soundKey) c->Pause();
}

void AudioManager::ResumeSound(ESound soundKey) {
  for (auto& r : _soundChannels)
    if (SoundChannel* c = r.get(); c && c->SoundKey == soundKey) c->Resume();
}

void AudioManager::StopAllSound() {
  for (auto& r : _soundChannels)
    if (SoundChannel* c = r.get()) c->Stop();
}

// IsPlay is needed because a finished channel keeps its SoundKey. A delayed sound counts as
// playing from the moment it is requested.
bool AudioManager::IsSoundPlaying(ESound soundKey) const {
  for (auto& r : _soundChannels)
    if (SoundChannel* c = r.get(); c && c->SoundKey == soundKey && c->IsPlay) return true;
  return false;
}

bool AudioManager::IsSoundPaused(ESound soundKey) const {
  for (auto& r : _soundChannels)
    if (SoundChannel* c = r.get(); c && c->SoundKey == soundKey && c->IsPaused()) return true;
  return false;
}

// Leaves other music running; PlayMusicIfNotPlaying is the call that replaces it. Null while the
// music setting is off.
MusicChannel* AudioManager::PlayMusic(EMusic musicKey, float volume) {
  if (!IsMusicOn()) return nullptr;
  MusicChannel* channel = GetFreeMusicChannel();
  channel->Play(musicKey, MusicClip(musicKey), volume, 0);
  return channel;
}

void AudioManager::StopMusic(EMusic musicKey) {
  for (auto& r : _musicChannels)
    if (MusicChannel* c = r.get(); c && c->MusicKey == musicKey) return c->Stop();
}

void AudioManager::StopAllMusic() {
  for (auto& r : _musicChannels)
    if (MusicChannel* c = r.get()) c->Stop();
}

bool AudioManager::IsMusicPlaying(EMusic musicKey) const {
  for (auto& r : _musicChannels)
    if (MusicChannel* c = r.get(); c && c->MusicKey == musicKey && c->IsPlay) return true;
  return false;
}

// With several musics playing, the first taken channel in the list decides.
EMusic AudioManager::CurrentMusicKey() const {
  for (auto& r : _musicChannels)
    if (MusicChannel* c = r.get(); c && c->IsPlay) return c->MusicKey;
  return EMusic::None;
}

void AudioManager::PlayMusicIfNotPlaying(EMusic key, float volume) {
  // The music already playing goes on without a restart, and the new volume is ignored.
  if (key == CurrentMusicKey()) return;
  // Stopping first frees the channel, so the PlayMusic below can take it again instead of making
  // another.
  StopAllMusic();
  PlayMusic(key, volume);
}

void AudioManager::set_IsMuteMusic(bool mute) {
  if (mute == _isMuteMusic) return;
  _isMuteMusic = mute;
  for (auto& r : _musicChannels)
    if (MusicChannel* c = r.get()) c->set_IsMute(mute);
}

void AudioManager::set_IsMuteSound(bool mute) {
  if (mute == _isMuteSound) return;
  _isMuteSound = mute;
  for (auto& r : _soundChannels)
    if (SoundChannel* c = r.get()) c->set_IsMute(mute);
}

// ---- AudioHelper ----

void AudioHelper::PlaySound(ESound key) { AudioManager::Instance()->PlaySound(key, 1, 0, false); }

// Each half obeys its own setting: with sound off the haptic still fires, and the other way round.
void AudioHelper::PlayClickWithHaptic() {
  PlaySound(ESound::click);
  VibrationManager::Instance()->Haptic(VibrationManager::EHapticType::LightImpact);
}

// No stop time is set, so the loop runs until StopSound is called for the key.
void AudioHelper::PlaySoundLoop(ESound key) {
  AudioManager::Instance()->PlaySound(key, 1, 0, true);
}

void AudioHelper::StopSound(ESound key) { AudioManager::Instance()->StopSound(key); }

void AudioHelper::PlaySoundIfNotPlaying(ESound key) {
  AudioManager* m = AudioManager::Instance();
  if (!m->IsSoundPlaying(key)) m->PlaySound(key);
}

void AudioHelper::PlayRandomSound(std::span<const ESound> keys) {
  // An empty list has no index to draw.
  if (keys.empty()) return;
  AudioManager::Instance()->PlaySound(keys[eng::Random::Shared().Below(keys.size())]);
}

}  // namespace Framework
