#pragma once
// Sound through SDL2_mixer: MP3 (and WAV/OGG) effects on 32 mixing channels, so overlapping
// effects do not cut each other off; decoded effects are kept by name; music streams through
// Mix_Music from its bytes, held while it plays. Sounds are read by pack name through the asset
// source the engine reads from. Works with SDL_AUDIODRIVER=dummy. Without a sound device it
// falls back to SDL's silent driver, said in one log line; if even that cannot be opened, every
// call is a harmless no-op (playEffect returns -1). A sound that cannot be read or decoded is
// reported once (onBrokenSound) and not tried again.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/services/audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace cb {
class AssetSource;
}

namespace cb::sdl {

class SdlAudioDevice : public AudioDevice {
 public:
  static constexpr int kChannels = 32;

  // The source must outlive the device.
  explicit SdlAudioDevice(AssetSource& assets);
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // False when no audio device could be opened, not even the silent one (then nothing plays).
  bool isOpen() const { return open_; }
  const std::string& openError() const { return openError_; }

  bool playMusic(const std::string& name, bool loop) override;
  void pauseMusic() override;
  void resumeMusic() override;
  void stopMusic() override;
  void setMusicVolume(float v) override;
  int playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) override;
  void stopEffect(int handle) override;
  void stopAllEffects() override;
  void setEffectsVolume(float v) override;
  // A mixing channel plays until its sound has played out or is halted.
  bool isEffectPlaying(int handle) override;

  size_t cachedEffects() const { return chunks_.size(); }

 private:
  // Opens SDL's audio and the mixer; false with openError_ and the reason in `why`.
  bool open(std::string& why);
  Mix_Chunk* chunk(const std::string& name);
  bool readSound(const std::string& name, std::vector<unsigned char>& out);
  void broken(const std::string& name, const std::string& what);
  AssetSource& assets_;
  bool open_ = false;
  bool ownsAudioSubsystem_ = false;
  std::string openError_;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::set<std::string> failed_;  // sounds that could not be read or decoded: not tried again
  Mix_Music* music_ = nullptr;
  std::vector<unsigned char> musicBytes_;  // what music_ streams from
  float effectsVolume_ = 1.0f;
  float channelGain_[kChannels] = {};
};

}  // namespace cb::sdl
