#pragma once
// An AudioDevice that plays nothing and records every call with the game time it came at. It
// knows no sound's length: a one-shot effect counts as playing for kOneShotSeconds of game time
// after it started (a looped one until it is stopped), which is longer than any effect of ours.
// Given the content pack's source it also checks each sound's bytes as the window's device would
// decode them (sound_check.h), once a sound, so a headless run meets the same broken sounds a
// window run meets: such a sound is reported (onBrokenSound) and does not play.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/services/audio.h"

namespace cb {
class AssetSource;
}

namespace cb::headless {

struct DeviceCall {
  double time = 0;
  // "playMusic", "pauseMusic", "resumeMusic", "stopMusic", "musicVolume", "playEffect",
  // "stopEffect", "stopAllEffects", "effectsVolume"
  std::string call;
  std::string name;  // the sound's pack name
  bool loop = false;
  int handle = -1;  // playEffect's answer, stopEffect's argument
  float value = 0;  // volume, or playEffect's gain
  float pitch = 1, pan = 0;
};

class RecordingAudio : public AudioDevice {
 public:
  static constexpr double kOneShotSeconds = 5.0;

  // `clock` gives the game time of each call (0 when not set).
  explicit RecordingAudio(std::function<double()> clock = {}) : clock_(std::move(clock)) {}
  void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
  // The pack whose sounds are checked before they "play" (nullptr: every sound plays).
  void setSource(AssetSource* source) { source_ = source; }

  bool playMusic(const std::string& name, bool loop) override;
  void pauseMusic() override;
  void resumeMusic() override;
  void stopMusic() override;
  void setMusicVolume(float v) override;
  int playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) override;
  void stopEffect(int handle) override;
  void stopAllEffects() override;
  void setEffectsVolume(float v) override;
  bool isEffectPlaying(int handle) override;

  const std::vector<DeviceCall>& calls() const { return calls_; }
  void clear() { calls_ = {}; }
  // A long run that nobody reads the calls of keeps none (memory stays flat); on by default.
  void setKeepCalls(bool keep) { keepCalls_ = keep; }
  // Effects that count as playing now.
  size_t effectsPlaying() const { return playing_.size(); }

 private:
  struct Playing {
    double started;
    bool loop;
  };
  DeviceCall& record(const char* call);
  bool playable(const std::string& name, bool music);
  double now() const { return clock_ ? clock_() : 0.0; }
  std::function<double()> clock_;
  AssetSource* source_ = nullptr;
  std::map<std::pair<std::string, bool>, bool> verdicts_;  // (name, music) -> plays
  std::vector<DeviceCall> calls_;
  DeviceCall scratch_;  // the call being answered when calls are not kept
  bool keepCalls_ = true;
  std::map<int, Playing> playing_;
  int nextHandle_ = 0;
};

}  // namespace cb::headless
