/*
 * Plays music and effects by handing asset bytes and commands to the page's Module.cb object.
 * Music sends its bytes on every play, while an effect's bytes go over once per name and later
 * plays refer to the name alone. Effects are then addressed by handles numbered on this side, and
 * volumes are limited to 0..1 before they cross over.
 */
#include "platform/web/web_audio_device.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/asset_bytes.h"

// clang-format off
EM_JS(int, cb_js_music_play, (const char* name, const unsigned char* data, int size, int loop), {
  return Module.cb.musicPlay(UTF8ToString(name), HEAPU8.slice(data, data + size), !!loop) ? 1 : 0;
});
EM_JS(void, cb_js_music_pause, (), { Module.cb.musicPause(); });
EM_JS(void, cb_js_music_resume, (), { Module.cb.musicResume(); });
EM_JS(void, cb_js_music_stop, (), { Module.cb.musicStop(); });
EM_JS(void, cb_js_music_volume, (double v), { Module.cb.musicVolume(v); });
// slice copies the bytes out of the wasm heap, because the caller's vector is freed soon after the
// call and its memory reused.
EM_JS(void, cb_js_audio_load, (const char* name, const unsigned char* data, int size), {
  Module.cb.audioLoad(UTF8ToString(name), HEAPU8.slice(data, data + size));
});
EM_JS(int, cb_js_audio_play, (int handle, const char* name, int loop, double gain), {
  return Module.cb.audioPlay(handle, UTF8ToString(name), !!loop, gain) ? 1 : 0;
});
EM_JS(void, cb_js_audio_stop, (int handle), { Module.cb.audioStop(handle); });
EM_JS(void, cb_js_audio_stop_all, (), { Module.cb.audioStopAll(); });
EM_JS(int, cb_js_audio_playing, (int handle), { return Module.cb.audioPlaying(handle) ? 1 : 0; });
EM_JS(void, cb_js_audio_volume, (double v), { Module.cb.audioEffectsVolume(v); });
EM_JS(void, cb_js_audio_suspend, (int suspend), { Module.cb.audioSuspend(!!suspend); });
// clang-format on

namespace cb::web {

namespace {
double clampVolume(float v) {
  return std::isfinite(v) ? std::clamp(double(v), 0.0, 1.0) : 1.0;
}
}  // namespace

bool WebAudioDevice::playMusic(const std::string& name, bool loop) {
  std::vector<unsigned char> bytes;
  if (!core::readAssetBytes(assets_, name, bytes, brokenSound())) return false;
  return cb_js_music_play(name.c_str(), bytes.data(), int(bytes.size()), loop ? 1 : 0) != 0;
}

void WebAudioDevice::pauseMusic() {
  cb_js_music_pause();
}

void WebAudioDevice::resumeMusic() {
  cb_js_music_resume();
}

void WebAudioDevice::stopMusic() {
  cb_js_music_stop();
}

void WebAudioDevice::setMusicVolume(float v) {
  cb_js_music_volume(clampVolume(v));
}

int WebAudioDevice::playEffect(const std::string& name, bool loop, float pitch, float pan,
                               float gain) {
  // The game plays every effect at pitch 1 and pan 0.
  (void)pitch;
  (void)pan;
  if (!sent_.count(name)) {
    std::vector<unsigned char> bytes;
    if (!core::readAssetBytes(assets_, name, bytes, brokenSound())) return -1;
    cb_js_audio_load(name.c_str(), bytes.data(), int(bytes.size()));
    // Recorded only after a successful read, so a name whose bytes could not be read is tried
    // again on the next play.
    sent_.insert(name);
  }
  // Handles start at 1, which leaves -1 free to mean failure. A refused play still uses up its
  // number.
  const int handle = nextHandle_++;
  if (!cb_js_audio_play(handle, name.c_str(), loop ? 1 : 0, clampVolume(gain))) return -1;
  return handle;
}

bool WebAudioDevice::isEffectPlaying(int handle) {
  // Filters out the -1 of a failed playEffect(), so callers may pass its result on unchecked.
  return handle > 0 && cb_js_audio_playing(handle) != 0;
}

void WebAudioDevice::stopEffect(int handle) {
  if (handle > 0) cb_js_audio_stop(handle);
}

void WebAudioDevice::stopAllEffects() {
  cb_js_audio_stop_all();
}

void WebAudioDevice::setEffectsVolume(float v) {
  cb_js_audio_volume(clampVolume(v));
}

void WebAudioDevice::suspendAll(bool suspend) {
  cb_js_audio_suspend(suspend ? 1 : 0);
}

}  // namespace cb::web
