#pragma once
// Sound through the browser's Web Audio: effects are decoded by the browser (MP3 included) the
// first time they are played and kept by name; each play is a voice with its own id, looped or
// not, stopped by id, under one effects volume. Music streams through a media element into the
// same graph, so it pauses and resumes where it was. Bytes come from the asset source the engine
// reads from. Browsers start sound only after a gesture: effects asked for before the child's
// first touch are skipped, music waits for it (runtime.js).

#include <set>
#include <string>

#include "engine/services/audio.h"
#include "platform/core/asset_bytes.h"

namespace cb {
class AssetSource;
}

namespace cb::web {

class WebAudioDevice : public AudioDevice {
 public:
  // The source must outlive the device.
  explicit WebAudioDevice(AssetSource& assets) : assets_(assets) {}

  bool playMusic(const std::string& name, bool loop) override;
  void pauseMusic() override;
  void resumeMusic() override;
  void stopMusic() override;
  void setMusicVolume(float v) override;
  int playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) override;
  void stopEffect(int handle) override;
  void stopAllEffects() override;
  void setEffectsVolume(float v) override;
  // A voice is forgotten in the page once it has played out (or was skipped before the first
  // touch).
  bool isEffectPlaying(int handle) override;

  // Holds every sound still (the page hidden or turned), or lets it go on.
  static void suspendAll(bool suspend);

 private:
  core::BrokenAsset brokenSound() {
    return
        [this](const std::string& name, const std::string& what) { reportBrokenSound(name, what); };
  }
  AssetSource& assets_;
  std::set<std::string> sent_;  // effects handed to the browser to decode
  int nextHandle_ = 1;
};

}  // namespace cb::web
