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

bool soundIsOn() {
  return cb::Engine::current().settings().getBoolForKey("SOUND_IS", false);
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

void showSoundSwitch(cb::Button* button, bool on) {
  const std::string picture = on ? "BTN_Sound1.png" : "BTN_Sound2.png";
  button->loadTextures(picture, picture, "", cb::Button::TextureResType::LOCAL);
  cb::Audio& audio = cb::Engine::current().audio();
  if (on) {
    audio.resumeBackgroundMusic();
  } else {
    audio.pauseBackgroundMusic();
  }
}
