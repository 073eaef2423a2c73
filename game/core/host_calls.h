#pragma once
// The four services of the host activity: a full-screen advert, the store page to rate the game,
// the page of more games, and the hardware back key on the title screen. Each call goes to the
// engine's host bridge (a static "()V" method of the host activity on a phone: "showInterstitial",
// "openRateGame", "OpenMoreGame", "BackButtonClicked") and returns at once; the game never waits
// for the host and gets nothing back. Without a host (no engine, or a desktop build without one)
// a call does nothing.
//
// And the stored settings the game reads ("SOUND_IS", "MUSIC_IS", "ONE_TIME_LOAD").

#include <string>

namespace host {

void showAdvert();     // "showInterstitial"
void openRatePage();   // "openRateGame"
void openMoreGames();  // "OpenMoreGame"
void passBackKey();    // "BackButtonClicked"

}  // namespace host

// The stored bool of `key`; false when the key was never written.
bool storedFlag(const std::string& key);
