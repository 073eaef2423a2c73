#pragma once
// Sound effects, spoken praise and the title's sound switch. Every effect plays only while the
// stored "SOUND_IS" is true, read again on every play. One looped effect is tracked at a time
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
// The sound button's picture for on or off, and the music resumed or paused with it.
void showSoundSwitch(cb::Button* button, bool on);
