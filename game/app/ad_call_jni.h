#pragma once
// The four services of the host activity: a full-screen advert, the store page to rate the game,
// the page of more games, and the hardware back key on the title screen. Each call goes to the
// engine's host bridge (a static "()V" method of the host activity on a phone) and returns at
// once; the game never waits for the host and gets nothing back. Without a host (no engine, or a
// desktop build without one) a call does nothing.

class AdCall_Jni {
 public:
  AdCall_Jni() = delete;

  static void showFullScreenAd();   // "showInterstitial"
  static void RateGame();           // "openRateGame"
  static void MoreGame();           // "OpenMoreGame"
  static void BackButtonClicked();  // "BackButtonClicked"
};
