#pragma once
// Sound effects, spoken praise, the music and the sound switches. Every effect (and every spoken
// line) plays only while the stored "SOUND_IS" is true, read again on every play; the music
// plays while the stored "MUSIC_IS" is true. The parents' corner sets the two apart; the title's
// one button switches both together. One looped effect is tracked at a time
// (GameState::loopedSound): a new one stops the one before.

#include <string>

namespace cb {
class Button;
class Node;
}  // namespace cb

void playSound(const std::string& file);
void playLoopedSound(const std::string& file);
// Stops the looped effect playing (the iron's hiss, the laser's hum), if any.
void stopLoopedSound();
// `file` after `delay` seconds, as an action on `node` (so it dies with it); the sound switch is
// looked at when the delay is over.
void playSoundAfter(cb::Node* node, float delay, const std::string& file, bool loop = false);
// One of the nine spoken praises, drawn from the engine's random source (drawn even with the
// sound off, so the draws that follow stay the same).
void praise();
// The stored switches: the effects and voices ("SOUND_IS"), the music ("MUSIC_IS").
bool effectsOn();
bool musicOn();
void setEffectsOn(bool on);
void setMusicOn(bool on);
// Whether anything is heard: the title's button shows on.
inline bool anySoundOn() {
  return effectsOn() || musicOn();
}
// Settings saved while one switch silenced everything ("SOUND_IS" false paused the music too)
// read as they did: such a file's music is switched off with its effects, once. Called at launch.
void bringSoundSettingsUpToDate();

// The title's tune, looped, from its start.
void startMusic();
// The music as its switch says: resumed (or started, when it never was) or paused.
void followMusicSwitch();
// The sound button's picture for on or off.
void showSoundSwitch(cb::Button* button, bool on);
