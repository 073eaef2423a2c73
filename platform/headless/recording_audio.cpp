/*
 * Plays the part of a sound device without making a sound: each request is noted by record() with
 * the time from now(), then answered as a device would. playMusic() and playEffect() note the call
 * before asking playable() whether the file can be used, so refused sounds are recorded too.
 * Accepted effects get an entry in playing_, which the stop calls and isEffectPlaying() work from.
 */
#include "platform/headless/recording_audio.h"

#include "engine/assets/asset_source.h"
#include "engine/core/log.h"
#include "platform/headless/sound_check.h"

namespace cb::headless {

// The verdict is cached per name and use, since a file is checked separately as music and as an
// effect. Without a source, everything counts as playable.
bool RecordingAudio::playable(const std::string& name, bool music) {
  if (!source_) return true;
  const auto key = std::make_pair(name, music);
  auto it = verdicts_.find(key);
  if (it != verdicts_.end()) return it->second;
  std::vector<unsigned char> bytes;
  std::string error;
  bool plays = false;
  switch (source_->read(name, bytes, error)) {
    case AssetSource::Read::Ok:
      plays =
          checkSound(bytes.data(), bytes.size(), music ? SoundUse::Music : SoundUse::Effect, error);
      break;
    case AssetSource::Read::Missing:
      log("%s: not in the content pack", name.c_str());
      break;
    case AssetSource::Read::Failed:
      break;
  }
  if (!plays && !error.empty()) {
    if (onBrokenSound)
      reportBrokenSound(name, error);
    else
      log("%s: %s", name.c_str(), error.c_str());
  }
  // Failures are kept too, so a broken file is read and reported once per use, not on each play.
  verdicts_[key] = plays;
  return plays;
}

// The returned reference holds only until the next record(), which may move the list or overwrite
// scratch_.
DeviceCall& RecordingAudio::record(const char* call) {
  DeviceCall c;
  c.time = now();
  c.call = call;
  if (!keepCalls_) {
    scratch_ = std::move(c);
    return scratch_;
  }
  calls_.push_back(std::move(c));
  return calls_.back();
}

bool RecordingAudio::playMusic(const std::string& name, bool loop) {
  DeviceCall& c = record("playMusic");
  c.name = name;
  c.loop = loop;
  return playable(name, true);
}

void RecordingAudio::pauseMusic() {
  record("pauseMusic");
}

void RecordingAudio::resumeMusic() {
  record("resumeMusic");
}

void RecordingAudio::stopMusic() {
  record("stopMusic");
}

void RecordingAudio::setMusicVolume(float v) {
  record("musicVolume").value = v;
}

int RecordingAudio::playEffect(const std::string& name, bool loop, float pitch, float pan,
                               float gain) {
  DeviceCall& c = record("playEffect");
  c.name = name;
  c.loop = loop;
  c.pitch = pitch;
  c.pan = pan;
  c.value = gain;
  if (!playable(name, false)) {
    c.handle = -1;  // as the window's device answers a sound it cannot decode
    return c.handle;
  }
  c.handle = nextHandle_++;
  playing_[c.handle] = Playing{c.time, loop};
  return c.handle;
}

void RecordingAudio::stopEffect(int handle) {
  record("stopEffect").handle = handle;
  playing_.erase(handle);
}

void RecordingAudio::stopAllEffects() {
  record("stopAllEffects");
  playing_.clear();
}

// A one-shot counts as playing for kOneShotSeconds whatever the file's length, and the first query
// after that drops it; a loop lasts until stopped.
bool RecordingAudio::isEffectPlaying(int handle) {
  auto it = playing_.find(handle);
  if (it == playing_.end()) return false;
  if (it->second.loop || now() - it->second.started < kOneShotSeconds) return true;
  playing_.erase(it);
  return false;
}

void RecordingAudio::setEffectsVolume(float v) {
  record("effectsVolume").value = v;
}

}  // namespace cb::headless
