#pragma once
// Music and sound effects. The front hands out effect ids from 1; stopping an unknown id is
// harmless. Files are looked up by plain name in the asset store.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace cb {

class AssetStore;

// The machine's sound (SDL2_mixer on the desktop; a recorder headless). Sounds are named by their
// plain file name in the content pack, which the front has checked is there; a device reads
// their bytes through the same asset source the engine uses. A sound whose bytes cannot be played
// (they do not decode, they cannot be read) is told to onBrokenSound, which the front sets to
// count it with the pack's unusable assets.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  std::function<void(const std::string& name, const std::string& what)> onBrokenSound;
  virtual bool playMusic(const std::string& name, bool loop) = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  virtual void stopMusic() = 0;
  virtual void setMusicVolume(float v) = 0;
  // Returns a device handle >= 0, or -1 when it could not play.
  virtual int playEffect(const std::string& name, bool loop, float pitch, float pan,
                         float gain) = 0;
  virtual void stopEffect(int handle) = 0;
  virtual void stopAllEffects() = 0;
  // False once the effect on `handle` has ended by itself (a one-shot that played out). The
  // front forgets such effects, so its table holds only what may still play.
  virtual bool isEffectPlaying(int handle) { return true; }
  virtual void setEffectsVolume(float v) = 0;

 protected:
  void reportBrokenSound(const std::string& name, const std::string& what) {
    if (onBrokenSound) onBrokenSound(name, what);
  }
};

struct AudioEvent {
  enum class Kind { Effect, StopEffect, StopAll, MusicPlay, MusicPause, MusicResume, MusicStop };
  Kind kind;
  std::string name;  // file name
  bool loop = false;
  unsigned id = 0;
};

class Audio {
 public:
  Audio(AssetStore& assets, AudioDevice& device);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  void playBackgroundMusic(const std::string& file, bool loop = true);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  void stopBackgroundMusic();
  void setBackgroundMusicVolume(float v);
  // True while music plays (false when paused, stopped or never started).
  bool isBackgroundMusicPlaying() const { return musicPlaying_; }
  float getBackgroundMusicVolume() const { return musicVolume_; }
  const std::string& currentMusic() const { return musicName_; }

  // Returns the effect id (from 1), or 0 when the file is missing and nothing plays.
  unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                      float pan = 0.0f, float gain = 1.0f);
  // Stops the effect with that id if it still plays; an unknown or finished id does nothing.
  void stopEffect(unsigned id);
  void stopAllEffects();
  void setEffectsVolume(float v);
  float getEffectsVolume() const { return effectsVolume_; }

  // Effects that may still play (ids the front still knows).
  size_t effectsKnown() const { return effects_.size(); }

  // Watches what actually plays and stops (the trace).
  std::function<void(const AudioEvent&)> onEvent;

 private:
  AssetStore& assets_;
  AudioDevice& device_;
  struct Effect {
    int handle;
    std::string name;
  };
  // Drops the effects the device says have ended.
  void forgetFinished();

  unsigned nextId_ = 1;
  std::map<unsigned, Effect> effects_;  // by id
  float effectsVolume_ = 1.0f;
  bool musicPlaying_ = false;
  std::string musicName_;
  float musicVolume_ = 1.0f;
};

}  // namespace cb
