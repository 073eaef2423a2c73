package org.critterboutique;

// A stand-in for the host activity in the JNI bridge's test: its four static services only
// count their calls, and one of them can be told to throw.
public final class HostActivity {
  private static int interstitials;
  private static int rateGame;
  private static int moreGame;
  private static int backButton;
  private static boolean throwOnBack;

  private HostActivity() {}

  public static void showInterstitial() { interstitials++; }

  public static void openRateGame() { rateGame++; }

  public static void OpenMoreGame() { moreGame++; }

  public static void BackButtonClicked() {
    backButton++;
    if (throwOnBack) throw new IllegalStateException("back key refused");
  }

  // A method with another signature, which a "()V" look-up must not find.
  public static int notVoid() { return 1; }

  public static int calls(String method) {
    switch (method) {
      case "showInterstitial": return interstitials;
      case "openRateGame": return rateGame;
      case "OpenMoreGame": return moreGame;
      case "BackButtonClicked": return backButton;
      default: return -1;
    }
  }

  public static void setThrowOnBack(boolean on) { throwOnBack = on; }

  public static void reset() {
    interstitials = 0;
    rateGame = 0;
    moreGame = 0;
    backButton = 0;
    throwOnBack = false;
  }
}
