#include "platform/sdl/sdl_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/assets/asset_source.h"
#include "engine/core/log.h"
#include "platform/core/asset_bytes.h"

namespace cb::sdl {

namespace {
// Maps 0..1 to 0..MIX_MAX_VOLUME (128), so 0.5 gives 64. NaN and infinities become full volume
// first, since a NaN would pass through the clamp into lround.
int mixVolume(float v) {
  if (!std::isfinite(v)) v = 1.0f;
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

namespace {

// libasound prints every step of a failed open of its default device to stderr (eight lines on
// a machine without a sound card); the game's own line says it once.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

struct QuietAlsa {
  QuietAlsa() { snd_lib_error_set_handler(&quietAlsa); }
  ~QuietAlsa() { snd_lib_error_set_handler(nullptr); }
};

}  // namespace

SdlAudioDevice::SdlAudioDevice(AssetSource& assets) : assets_(assets) {
  for (float& g : channelGain_) g = 1.0f;
  const QuietAlsa quiet;
  std::string why;
  if (open(why)) return;
  // No sound device: SDL's silent driver, so the game plays on the same (every sound is still
  // read and decoded, and one that cannot be is still reported), unheard.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  std::string silentWhy;
  if (open(silentWhy)) {
    log("audio: no sound device (%s); the game plays silently", why.c_str());
  } else {
    log("audio: no sound device (%s), not even a silent one (%s); nothing plays", why.c_str(),
        silentWhy.c_str());
  }
}

bool SdlAudioDevice::open(std::string& why) {
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      why = SDL_GetError();
      openError_ = "no audio: " + why;
      return false;
    }
    ownsAudioSubsystem_ = true;
  }
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    why = Mix_GetError();
    openError_ = "no audio device: " + why;
    Mix_Quit();
    if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsAudioSubsystem_ = false;
    return false;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
  openError_.clear();
  return true;
}

SdlAudioDevice::~SdlAudioDevice() {
  if (open_) {
    // Playback stops first because the mixer reads the chunks and the music while they play; both
    // are freed before the device closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
  }
  if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::readSound(const std::string& name, std::vector<unsigned char>& out) {
  const auto broken = [this](const std::string& n, const std::string& what) {
    this->broken(n, what);
  };
  if (!core::readAssetBytes(assets_, name, out, broken)) return false;
  // SDL_RWFromConstMem takes the size as an int, so a larger sound cannot be handed to it.
  if (out.size() <= static_cast<size_t>(INT32_MAX)) return true;
  broken(name, "too large to play");
  return false;
}

void SdlAudioDevice::broken(const std::string& name, const std::string& what) {
  // Said once: the sound is not tried again.
  if (!failed_.insert(name).second) return;
  if (onBrokenSound)
    reportBrokenSound(name, what);
  else
    log("%s: %s", name.c_str(), what.c_str());
}

Mix_Chunk* SdlAudioDevice::chunk(const std::string& name) {
  auto it = chunks_.find(name);
  if (it != chunks_.end()) return it->second;
  if (failed_.count(name)) return nullptr;
  std::vector<unsigned char> bytes;
  if (!readSound(name, bytes)) return nullptr;
  // Decoded whole: the bytes can go once it is loaded. We close the RWops ourselves: SDL_mixer
  // 2.6 leaves it open when it cannot decode it.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Mix_Chunk* c = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!c) {
    broken(name, std::string("the sound cannot be decoded (") + Mix_GetError() + ")");
    return nullptr;
  }
  chunks_[name] = c;
  return c;
}

bool SdlAudioDevice::playMusic(const std::string& name, bool loop) {
  if (!open_) return false;
  // The old music is freed before its bytes are cleared, as it streams from them. It goes even
  // when the new sound then fails, which leaves silence.
  if (music_) {
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
  }
  musicBytes_.clear();
  if (failed_.count(name) || !readSound(name, musicBytes_)) return false;
  // Music streams from its bytes while it plays: they stay until the next music replaces it.
  SDL_RWops* rw = SDL_RWFromConstMem(musicBytes_.data(), static_cast<int>(musicBytes_.size()));
  music_ = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
  if (!music_) {
    broken(name, std::string("the sound cannot be decoded (") + Mix_GetError() + ")");
    musicBytes_.clear();
    return false;
  }
  // Mix_PlayMusic counts plays, so 1 means once; Mix_PlayChannel in playEffect() counts repeats,
  // so there 0 means once. In both, -1 is endless.
  return Mix_PlayMusic(music_, loop ? -1 : 1) == 0;
}

void SdlAudioDevice::pauseMusic() {
  if (open_) Mix_PauseMusic();
}

void SdlAudioDevice::resumeMusic() {
  if (open_) Mix_ResumeMusic();
}

void SdlAudioDevice::stopMusic() {
  if (open_) Mix_HaltMusic();
}

void SdlAudioDevice::setMusicVolume(float v) {
  if (open_) Mix_VolumeMusic(mixVolume(v));
}

int SdlAudioDevice::playEffect(const std::string& name, bool loop, float pitch, float pan,
                               float gain) {
  // SDL_mixer has no pitch control; the game only ever plays at pitch 1.
  if (!open_) return -1;
  Mix_Chunk* c = chunk(name);
  if (!c) return -1;
  // The first -1 asks for any free channel; when all are busy the effect is dropped and the caller
  // gets -1.
  const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) return -1;
  channelGain_[channel] = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 1.0f;
  // The channel's gain is kept so that setEffectsVolume() can work the product out again: gain 0.5
  // at effects volume 0.5 gives 32 of 128.
  Mix_Volume(channel, mixVolume(channelGain_[channel] * effectsVolume_));
  if (!std::isfinite(pan)) pan = 0.0f;
  pan = std::clamp(pan, -1.0f, 1.0f);
  // Panning only turns down the far side: pan 0.5 gives left 128 and right 255, pan -1 gives left
  // 255 and right 0.
  const auto left = static_cast<Uint8>(std::lround(pan > 0 ? 255 * (1 - pan) : 255));
  const auto right = static_cast<Uint8>(std::lround(pan < 0 ? 255 * (1 + pan) : 255));
  Mix_SetPanning(channel, left, right);  // 255/255 takes a previous panning off the channel
  return channel;
}

void SdlAudioDevice::stopEffect(int handle) {
  if (open_ && handle >= 0 && handle < kChannels) Mix_HaltChannel(handle);
}

bool SdlAudioDevice::isEffectPlaying(int handle) {
  return open_ && handle >= 0 && handle < kChannels && Mix_Playing(handle) != 0;
}

void SdlAudioDevice::stopAllEffects() {
  if (open_) Mix_HaltChannel(-1);
}

void SdlAudioDevice::setEffectsVolume(float v) {
  effectsVolume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
  if (!open_) return;
  // Effects already playing change too, each keeping its own gain.
  for (int ch = 0; ch < kChannels; ++ch)
    Mix_Volume(ch, mixVolume(channelGain_[ch] * effectsVolume_));
}

}  // namespace cb::sdl
