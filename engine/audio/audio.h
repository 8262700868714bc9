#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/history.h"

namespace eng {

class AudioSystem;

// A sound by name. Its length comes from the data; the file, when it exists, is what a real
// device plays, otherwise it is silence of that length.
struct AudioClip {
  std::string name;
  float length = 0;  // seconds
  std::string file;  // absolute path, empty when none
};

// Clips listed as {"name": {"length": 1.2, "file": "sounds/x.ogg"}} (file optional, relative to
// the assets folder).
class AudioLibrary {
 public:
  static AudioLibrary& Instance();
  bool LoadFile(const std::string& path);
  bool LoadJson(const std::string& text, const std::string& origin);
  // Unknown name: one error line per name, null.
  std::shared_ptr<const AudioClip> Get(const std::string& name);
  std::shared_ptr<const AudioClip> Add(AudioClip clip);
  void Clear();
  // Folder that relative file paths start from; defaults to $SNACK_ASSETS, then the source tree.
  void SetRoot(std::string dir) { root_ = std::move(dir); }

 private:
  std::string root_;
  std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;
  std::vector<std::string> reported_;
};

// ---- backends ----

using VoiceId = int;

// What plays sound: voices started from clips, then stopped, paused, resumed and re-levelled.
// Timing is kept by the AudioSystem; a voice that ends by itself is simply forgotten.
class IAudioBackend {
 public:
  virtual ~IAudioBackend() = default;
  virtual const char* name() const = 0;
  virtual VoiceId Play(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
};

// Plays nothing and records every call (headless runs, tests).
class NullAudioBackend : public IAudioBackend {
 public:
  enum class Op { Play, Stop, Pause, Resume, Volume };
  struct Call {
    Op op;
    VoiceId voice;
    std::string clip;  // Play only
    float volume = 0;  // Play and Volume
    bool loop = false;
  };
  const char* name() const override { return "null"; }
  VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override { Add(Op::Stop, voice); }
  void Pause(VoiceId voice) override { Add(Op::Pause, voice); }
  void Resume(VoiceId voice) override { Add(Op::Resume, voice); }
  void SetVolume(VoiceId voice, float volume) override { Add(Op::Volume, voice, {}, volume); }
  // The latest kHistory calls, so a long run does not grow.
  static constexpr size_t kHistory = 1024;
  eng::History<Call, kHistory> calls;
  void Add(Op op, VoiceId voice, std::string_view clip = {}, float volume = 0, bool loop = false) {
    Call& c = calls.PushSlot();
    c.op = op;
    c.voice = voice;
    c.clip.assign(clip);  // into the slot's own storage
    c.volume = volume;
    c.loop = loop;
  }

 private:
  VoiceId next_ = 1;
};

// SDL_mixer on the default audio device; WAV and OGG files, silence for clips without one.
class SdlMixerBackend : public IAudioBackend {
 public:
  // The mixer on the audio device, or a null backend after one warning line when there is none.
  static std::unique_ptr<IAudioBackend> Open();
  ~SdlMixerBackend() override;
  const char* name() const override { return "sdl_mixer"; }
  VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;

 private:
  SdlMixerBackend();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// ---- components ----

class AudioSource : public Component {
  ENG_COMPONENT(AudioSource, "AudioSource")
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& o);  // settings only; the copy is silent

  std::shared_ptr<const AudioClip> clip;
  float volume = 1;
  float pitch = 1;  // stored; playback speed stays 1
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;

  void Play();
  void PlayDelayed(float seconds);
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
  void Pause();
  void UnPause();
  void Stop();  // the clip and its one-shots; time back to 0
  float time() const { return time_; }
  // During a PlayDelayed wait and while playing; not when paused, stopped or run out.
  bool isPlaying() const { return state_ == State::Delayed || state_ == State::Playing; }

  bool IsPassive() const override { return true; }  // the AudioSystem advances it
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  enum class State { Stopped, Delayed, Playing, Paused };
  struct OneShot {
    VoiceId voice;
    float remaining;
    float volumeScale;
    float sentVolume;
  };
  bool CanPlay(const AudioClip* c) const;
  void Advance(float realDelta);
  void StartVoice();
  // The system is passed in: the frame's sync reaches it once, not once per source.
  void SyncVolumes(AudioSystem& sys);
  float EffectiveVolume(float scale) const;
  float EffectiveVolume(float scale, float listenerVolume) const;

  State state_ = State::Stopped;
  State paused_from_ = State::Stopped;
  float time_ = 0;
  float delay_ = 0;
  VoiceId voice_ = 0;
  std::shared_ptr<const AudioClip> playing_;  // the clip the voice was started from
  float sent_volume_ = -1;
  std::vector<OneShot> one_shots_;
};

// The ear of the scene; its volume and pause apply to every source.
class AudioListener : public Component {
  ENG_COMPONENT(AudioListener, "AudioListener")
 public:
  bool IsPassive() const override { return true; }
  static float volume();
  static void set_volume(float v);
  static bool pause();
  static void set_pause(bool p);
};

// Advances every playing source on real time (a sound device does not slow down with timeScale)
// in the Update phase and owns the backend.
class AudioSystem : public Module {
 public:
  AudioSystem();
  ~AudioSystem() override;
  // Selects the backend of the current engine's audio; sounds playing on the old one stop.
  static void UseBackend(std::unique_ptr<IAudioBackend> backend);
  IAudioBackend& backend() { return *backend_; }
  void SetBackend(std::unique_ptr<IAudioBackend> backend);

  float listenerVolume = 1;
  bool listenerPaused = false;

  void OnPhase(Phase phase) override;
  void OnComponentDisabled(Component* c) override;

 private:
  friend class AudioSource;
  void Register(AudioSource* s);
  void Unregister(AudioSource* s);
  void ApplyPause(bool paused);

  std::unique_ptr<IAudioBackend> backend_;
  std::vector<Ref<AudioSource>> sources_;
  bool applied_pause_ = false;
};

}  // namespace eng
