#include "engine/services/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/asset_store.h"

namespace cb {

namespace {
float clampVolume(float v) {
  if (!std::isfinite(v)) return 1.0f;
  return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

Audio::Audio(AssetStore& assets, AudioDevice& device) : assets_(assets), device_(device) {
  AssetStore* store = &assets_;
  device_.onBrokenSound = [store](const std::string& name, const std::string& what) {
    store->reportBroken(name, what);
  };
}

Audio::~Audio() {
  device_.onBrokenSound = nullptr;
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
  if (!assets_.exists(file)) return;
  if (!device_.playMusic(file, loop)) return;
  musicName_ = file;
  musicPlaying_ = true;
  if (onEvent) onEvent({AudioEvent::Kind::MusicPlay, file, loop, 0});
}

void Audio::pauseBackgroundMusic() {
  if (!musicPlaying_) return;
  device_.pauseMusic();
  musicPlaying_ = false;
  if (onEvent) onEvent({AudioEvent::Kind::MusicPause, musicName_, false, 0});
}

void Audio::resumeBackgroundMusic() {
  if (musicPlaying_ || musicName_.empty()) return;
  device_.resumeMusic();
  musicPlaying_ = true;
  if (onEvent) onEvent({AudioEvent::Kind::MusicResume, musicName_, false, 0});
}

void Audio::stopBackgroundMusic() {
  if (musicName_.empty()) return;
  device_.stopMusic();
  const std::string name = musicName_;
  musicName_.clear();
  musicPlaying_ = false;
  if (onEvent) onEvent({AudioEvent::Kind::MusicStop, name, false, 0});
}

void Audio::setBackgroundMusicVolume(float v) {
  musicVolume_ = clampVolume(v);
  device_.setMusicVolume(musicVolume_);
}

void Audio::forgetFinished() {
  for (auto it = effects_.begin(); it != effects_.end();) {
    if (device_.isEffectPlaying(it->second.handle))
      ++it;
    else
      it = effects_.erase(it);
  }
}

unsigned Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
  if (!assets_.exists(file)) return 0;
  // What played out is forgotten first, so the table stays as small as what still sounds.
  forgetFinished();
  const int handle = device_.playEffect(file, loop, pitch, pan, gain);
  const unsigned id = nextId_++;
  if (nextId_ == 0) nextId_ = 1;  // ids never come back as 0
  if (handle >= 0) {
    // A device handle (a mixing channel) is reused once its sound ends: the older id that held
    // it is finished and must not stop the new sound.
    std::erase_if(effects_, [handle](const auto& e) { return e.second.handle == handle; });
    effects_[id] = Effect{handle, file};
    if (onEvent) onEvent({AudioEvent::Kind::Effect, file, loop, id});
  }
  return id;
}

void Audio::stopEffect(unsigned id) {
  auto it = effects_.find(id);
  if (it == effects_.end()) return;
  const Effect effect = std::move(it->second);
  effects_.erase(it);
  // One that played out is not stopped (its handle may carry another sound by now).
  if (!device_.isEffectPlaying(effect.handle)) return;
  device_.stopEffect(effect.handle);
  if (onEvent) onEvent({AudioEvent::Kind::StopEffect, effect.name, false, id});
}

void Audio::stopAllEffects() {
  device_.stopAllEffects();
  effects_.clear();
  if (onEvent) onEvent({AudioEvent::Kind::StopAll, std::string(), false, 0});
}

void Audio::setEffectsVolume(float v) {
  effectsVolume_ = clampVolume(v);
  device_.setEffectsVolume(effectsVolume_);
}

}  // namespace cb
