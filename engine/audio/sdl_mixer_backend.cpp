#include <SDL.h>
#include <SDL_mixer.h>

#include <unordered_map>

#include "engine/audio/audio.h"

namespace eng {

struct SdlMixerBackend::Impl {
  std::unordered_map<std::string, Mix_Chunk*> chunks;  // by file; null for one that failed
  std::unordered_map<VoiceId, int> channels;           // voices that have sound on a channel
  VoiceId next = 1;

  Mix_Chunk* Load(const std::string& file) {
    auto it = chunks.find(file);
    if (it != chunks.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(file.c_str());
    if (!c) Log::Warning("audio: cannot load {}: {}; playing silence", file, Mix_GetError());
    return chunks[file] = c;
  }
  int Channel(VoiceId v) const {
    auto it = channels.find(v);
    return it == channels.end() ? -1 : it->second;
  }
};

std::unique_ptr<IAudioBackend> SdlMixerBackend::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning("audio: no audio device ({}); sound is off", SDL_GetError());
    return std::make_unique<NullAudioBackend>();
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning("audio: no audio device ({}); sound is off", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::make_unique<NullAudioBackend>();
  }
  Mix_Init(MIX_INIT_OGG);
  Mix_AllocateChannels(32);
  return std::unique_ptr<IAudioBackend>(new SdlMixerBackend());
}

SdlMixerBackend::SdlMixerBackend() : impl_(std::make_unique<Impl>()) {}

SdlMixerBackend::~SdlMixerBackend() {
  Mix_HaltChannel(-1);
  for (auto& [file, chunk] : impl_->chunks)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A clip without a file is silence: it gets a voice with no channel.
VoiceId SdlMixerBackend::Play(const AudioClip& clip, float volume, bool loop) {
  VoiceId v = impl_->next++;
  Mix_Chunk* chunk = clip.file.empty() ? nullptr : impl_->Load(clip.file);
  if (!chunk) return v;
  int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (ch < 0) return v;  // every channel busy
  // The channel was free, so a voice still mapped to it has ended; it must not touch the new one.
  std::erase_if(impl_->channels, [&](auto& p) { return p.second == ch; });
  impl_->channels[v] = ch;
  Mix_Volume(ch, static_cast<int>(volume * MIX_MAX_VOLUME));
  return v;
}

void SdlMixerBackend::Stop(VoiceId voice) {
  if (int ch = impl_->Channel(voice); ch >= 0) Mix_HaltChannel(ch);
  impl_->channels.erase(voice);
}

void SdlMixerBackend::Pause(VoiceId voice) {
  if (int ch = impl_->Channel(voice); ch >= 0) Mix_Pause(ch);
}

void SdlMixerBackend::Resume(VoiceId voice) {
  if (int ch = impl_->Channel(voice); ch >= 0) Mix_Resume(ch);
}

void SdlMixerBackend::SetVolume(VoiceId voice, float volume) {
  if (int ch = impl_->Channel(voice); ch >= 0)
    Mix_Volume(ch, static_cast<int>(volume * MIX_MAX_VOLUME));
}

}  // namespace eng
