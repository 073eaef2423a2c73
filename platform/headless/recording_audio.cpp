#include "platform/headless/recording_audio.h"

namespace cb::headless {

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
  return true;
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
