/*
 * Plays sounds through a backend while keeping the timing itself. A source starts voices on the
 * AudioSystem's backend and tracks how long they last; in each Update the system applies a changed
 * listener pause, advances the registered sources by unscaled time and sends changed volumes.
 * Sources register on enable and unregister on disable, and one that is not registered does not
 * advance. A voice_ of 0 means the source has no clip voice, so a backend must not hand out 0 as
 * an id.
 */
#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"

namespace eng {

namespace {
// Below a sample at 44.1 kHz: float sums of frame times should not hold a sound an extra frame.
constexpr float kSlack = 1e-5f;
AudioSystem& System() { return Engine::Current().GetModule<AudioSystem>(); }
}  // namespace

VoiceId NullAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
  VoiceId v = next_++;
  Add(Op::Play, v, clip.name, volume, loop);
  return v;
}

// ---- AudioSource ----

AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      clip(o.clip),
      volume(o.volume),
      pitch(o.pitch),
      loop(o.loop),
      mute(o.mute),
      playOnAwake(o.playOnAwake) {}

float AudioSource::EffectiveVolume(float scale) const {
  return EffectiveVolume(scale, System().listenerVolume);
}

// The source's part is clamped before the listener's is applied: volume 0.8 with scale 2 gives
// 1.6, held to 1, and a listener at 0.5 makes the result 0.5.
float AudioSource::EffectiveVolume(float scale, float listenerVolume) const {
  if (mute) return 0;
  return std::clamp(volume * scale, 0.0f, 1.0f) * std::clamp(listenerVolume, 0.0f, 1.0f);
}

bool AudioSource::CanPlay(const AudioClip* c) const {
  const char* why = !c                      ? "no clip to play"
                    : !isActiveAndEnabled() ? "disabled; cannot play"
                                            : nullptr;
  if (why) Log::Warning("AudioSource on {}: {}", gameObject() ? gameObject()->name() : "?", why);
  return !why;
}

// Stop comes first, so a refused Play still silences the clip and its one-shots.
void AudioSource::Play() {
  Stop();
  if (CanPlay(clip.get())) StartVoice();
}

void AudioSource::PlayDelayed(float seconds) {
  if (seconds <= 0) return Play();
  Stop();
  if (!CanPlay(clip.get())) return;
  delay_ = seconds;
  state_ = State::Delayed;
}

void AudioSource::StartVoice() {
  AudioSystem& sys = System();
  playing_ = clip;
  sent_volume_ = EffectiveVolume(1);
  voice_ = sys.backend().Play(*playing_, sent_volume_, loop);
  // ApplyPause acts only when the listener's pause changes, so a voice started during a pause must
  // be held here.
  if (sys.listenerPaused) sys.backend().Pause(voice_);
  time_ = 0;
  state_ = State::Playing;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (!CanPlay(oneShot.get())) return;
  AudioSystem& sys = System();
  float v = EffectiveVolume(volumeScale);
  VoiceId id = sys.backend().Play(*oneShot, v, false);
  if (sys.listenerPaused) sys.backend().Pause(id);
  one_shots_.push_back({id, oneShot->length, volumeScale, v});
}

// Holds only the clip or its delay; one-shots keep sounding. The remembered state lets UnPause go
// back to either the wait or the playback.
void AudioSource::Pause() {
  if (state_ != State::Playing && state_ != State::Delayed) return;
  if (state_ == State::Playing) System().backend().Pause(voice_);
  paused_from_ = state_;
  state_ = State::Paused;
}

void AudioSource::UnPause() {
  if (state_ != State::Paused) return;
  // Under a paused listener the voice stays held until the listener resumes.
  if (paused_from_ == State::Playing && !System().listenerPaused) System().backend().Resume(voice_);
  state_ = paused_from_;
}

void AudioSource::Stop() {
  IAudioBackend& b = System().backend();
  if (voice_) b.Stop(voice_);
  for (auto& s : one_shots_) b.Stop(s.voice);
  one_shots_.clear();
  voice_ = 0;
  playing_.reset();
  state_ = State::Stopped;
  time_ = 0;
  delay_ = 0;
}

// Voices that ran out are only forgotten: the device has already let them go.
void AudioSource::Advance(float dt) {
  std::erase_if(one_shots_, [&](OneShot& s) { return (s.remaining -= dt) <= kSlack; });
  if (state_ == State::Delayed) {
    delay_ -= dt;
    if (delay_ > kSlack) return;
    // A delay of 0.010 s and a step of 0.016 s leave 0.006 s, which is added to time_ below, after
    // StartVoice has reset it to 0.
    dt = std::max(0.0f, -delay_);  // the part of the step after the wait
    delay_ = 0;
    if (!clip) return Stop();
    StartVoice();
  }
  if (state_ != State::Playing) return;
  // The length comes from playing_ because clip is public and may be reassigned while the voice
  // sounds.
  const float len = playing_->length;
  time_ += dt;
  if (time_ < len - kSlack) return;
  // A 2 s loop at 2.3 s wraps to 0.3 s. A zero-length loop falls through and stops, which also
  // keeps a zero divisor out of fmod.
  if (loop && len > 0) {
    time_ = std::fmod(time_, len);
    if (time_ >= len - kSlack) time_ = 0;
    return;
  }
  voice_ = 0;
  playing_.reset();
  state_ = State::Stopped;
  time_ = 0;
}

void AudioSource::SyncVolumes(AudioSystem& sys) {
  IAudioBackend& b = sys.backend();
  const float listener = sys.listenerVolume;
  // A paused voice keeps its id, so volume changes still reach it.
  if (voice_) {
    float v = EffectiveVolume(1, listener);
    if (v != sent_volume_) b.SetVolume(voice_, sent_volume_ = v);
  }
  for (auto& s : one_shots_) {
    float v = EffectiveVolume(s.volumeScale, listener);
    if (v != s.sentVolume) b.SetVolume(s.voice, s.sentVolume = v);
  }
}

void AudioSource::OnEnable() {
  System().Register(this);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  System().Unregister(this);
}

// ---- AudioListener ----

float AudioListener::volume() { return System().listenerVolume; }
void AudioListener::set_volume(float v) { System().listenerVolume = std::clamp(v, 0.0f, 1.0f); }
bool AudioListener::pause() { return System().listenerPaused; }
void AudioListener::set_pause(bool p) { System().listenerPaused = p; }

// ---- AudioSystem ----

AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {}
AudioSystem::~AudioSystem() = default;

void AudioSystem::UseBackend(std::unique_ptr<IAudioBackend> backend) {
  System().SetBackend(std::move(backend));
}

void AudioSystem::SetBackend(std::unique_ptr<IAudioBackend> backend) {
  // Voice ids belong to the backend that issued them, so the sources stop before it is replaced.
  for (auto& r : sources_)
    if (AudioSource* s = r.get()) s->Stop();
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  applied_pause_ = false;
}

void AudioSystem::Register(AudioSource* s) {
  for (auto& r : sources_)
    if (r.get() == s) return;
  sources_.emplace_back(s);
}

// The slot is nulled, not erased, so indices stay valid if this happens during OnPhase, which
// drops empty slots at its end.
void AudioSystem::Unregister(AudioSource* s) {
  for (auto& r : sources_)
    if (r.get() == s) r = nullptr;
}

void AudioSystem::OnComponentDisabled(Component* c) {
  if (auto* s = dynamic_cast<AudioSource*>(c)) Unregister(s);
}

// The listener's pause holds every voice on the device; the sources keep their own state.
void AudioSystem::ApplyPause(bool paused) {
  applied_pause_ = paused;
  for (auto& r : sources_) {
    AudioSource* s = r.get();
    if (!s) continue;
    std::vector<VoiceId> voices;
    // A source paused on its own is not Playing, so lifting the listener's pause leaves its clip
    // held.
    if (s->state_ == AudioSource::State::Playing) voices.push_back(s->voice_);
    for (auto& o : s->one_shots_) voices.push_back(o.voice);
    for (VoiceId v : voices) paused ? backend_->Pause(v) : backend_->Resume(v);
  }
}

void AudioSystem::OnPhase(Phase phase) {
  if (phase != Phase::Update) return;
  if (listenerPaused != applied_pause_) ApplyPause(listenerPaused);
  const float dt = Engine::Current().time().unscaledDeltaTime;
  for (size_t i = 0; i < sources_.size(); ++i) {
    AudioSource* s = sources_[i].get();
    if (!s) continue;
    if (!listenerPaused) s->Advance(dt);
    s->SyncVolumes(*this);
  }
  std::erase_if(sources_, [](auto& r) { return !r; });
}

}  // namespace eng
