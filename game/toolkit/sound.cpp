// Sound effects, spoken praise and the title's sound switch. Every effect plays only while the
// stored "SOUND_IS" is true, read again on every play.

#include <array>
#include <utility>

#include "engine/action/action.h"
#include "engine/core/random.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/services/audio.h"
#include "engine/services/key_value_store.h"
#include "engine/ui/button.h"
#include "game/core/game_state.h"
#include "game/toolkit/sound.h"

namespace {

constexpr const char* kEffectsKey = "SOUND_IS";
constexpr const char* kMusicKey = "MUSIC_IS";
// Written once the settings keep the music's switch apart from the effects'.
constexpr const char* kMusicApartKey = "MUSIC_APART";

bool soundIsOn() {
  return effectsOn();
}

unsigned playAtFullVolume(cb::Audio& audio, const std::string& file, bool loop) {
  audio.setEffectsVolume(1.0f);
  return audio.playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

constexpr std::array<const char*, 9> kPraise = {
    "Amazing.mp3", "Awesome.mp3", "Cool.mp3", "Fabulous.mp3", "Gorgeous.mp3",
    "Great.mp3",   "Love it.mp3", "Nice.mp3", "Perfect.mp3",
};

}  // namespace

void playSound(const std::string& file) {
  if (!soundIsOn()) return;
  playAtFullVolume(cb::Engine::current().audio(), file, false);
}

void playLoopedSound(const std::string& file) {
  if (!soundIsOn()) return;
  cb::Audio& audio = cb::Engine::current().audio();
  audio.stopEffect(gameState().loopedSound);
  gameState().loopedSound = playAtFullVolume(audio, file, true);
}

void stopLoopedSound() {
  cb::Engine::current().audio().stopEffect(gameState().loopedSound);
}

void playSoundAfter(cb::Node* node, float delay, const std::string& file, bool loop) {
  node->runAction(
      cb::Sequence::create(cb::DelayTime::create(delay), cb::CallFunc::create([file, loop] {
                             if (loop) {
                               playLoopedSound(file);
                             } else {
                               playSound(file);
                             }
                           })));
}

void praise() {
  // Drawn even when the sound is off, so the draws that follow stay the same.
  const uint32_t r = cb::Engine::current().random().next();
  const char* clip = kPraise[r % kPraise.size()];
  if (!soundIsOn()) return;
  playAtFullVolume(cb::Engine::current().audio(), clip, false);
}

bool effectsOn() {
  return cb::Engine::current().settings().getBoolForKey(kEffectsKey, false);
}

bool musicOn() {
  return cb::Engine::current().settings().getBoolForKey(kMusicKey, false);
}

void setEffectsOn(bool on) {
  cb::Engine::current().settings().setBoolForKey(kEffectsKey, on);
}

void setMusicOn(bool on) {
  cb::Engine::current().settings().setBoolForKey(kMusicKey, on);
}

void bringSoundSettingsUpToDate() {
  cb::KeyValueStore& settings = cb::Engine::current().settings();
  if (settings.getBoolForKey(kMusicApartKey, false)) return;
  // The one switch of before paused the music with the effects; "MUSIC_IS" stayed true.
  if (!effectsOn() && musicOn()) setMusicOn(false);
  settings.setBoolForKey(kMusicApartKey, true);
}

void startMusic() {
  cb::Audio& audio = cb::Engine::current().audio();
  audio.playBackgroundMusic("BG_Music1.mp3", true);
  audio.setBackgroundMusicVolume(0.2f);
}

void followMusicSwitch() {
  cb::Audio& audio = cb::Engine::current().audio();
  if (!musicOn()) {
    audio.pauseBackgroundMusic();
  } else if (audio.currentMusic().empty()) {
    startMusic();
  } else {
    audio.resumeBackgroundMusic();
  }
}

void showSoundSwitch(cb::Button* button, bool on) {
  const std::string picture = on ? "BTN_Sound1.png" : "BTN_Sound2.png";
  button->loadTextures(picture, picture, "", cb::Button::TextureResType::LOCAL);
}
