#pragma once
// The autoplay player: plays customers as a child would, through real touches queued into the
// engine's input on the nodes a child would touch. Each scene gets its own small player
// (scene_player.h): the title taps Play; the shop taps the order once it shows (every fourth
// customer it lets the order time out instead), and with the coin on the counter taps the coin,
// then the parcel; the picker picks the next item of the line in turn; each workshop scene is
// played through by its own player.
//
// It logs one line per customer through cb::log:
//   customer: MONKEY line=2 item=3 result=sad
// (item=0 when no item was picked: the order timed out; NONE when the shop was entered without
// an animal), writes the same as a "customer" event to
// the active trace, and after the last customer a summary line
//   autoplay: customers=12 happy=1 sad=11 adverts=8 missing_assets=0
// then asks the Director to end (Director::shouldQuit()).
//
// Wiring (the runner's frame loop, headless or in the window):
//
//   GameApp app;                  // with the Engine current
//   app.applicationDidFinishLaunching();
//   Autoplay autoplay({.customers = 12});
//   while (!director.shouldQuit()) {
//     autoplay.update();           // before each frame step
//     director.stepFrame(dt);
//   }
//   return autoplay.summary().stuck ? 1 : 0;
//
// It acts on game time (the Director's clock), so it plays the same at any speed. Should no
// customer finish and no new scene show for `stuckAfter` seconds of game time (a workshop of four
// scenes takes longer than that in all, but none of its scenes does), it logs one line naming the
// scene, sets summary().stuck and ends as well.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "game/toolkit/scene_player.h"

namespace cb {
class Engine;
class Scene;
}  // namespace cb

struct AutoplayOptions {
  int customers = 12;        // how many customers to play
  float reaction = 0.5f;     // seconds the player looks before each tap
  float stuckAfter = 120.f;  // seconds of game time without a finished customer or a new scene
  bool endWhenDone = true;   // ask the Director to end after the summary
  uint64_t seed = 1;         // the players' own random draws (clumsy moves, choices)
};

struct AutoplaySummary {
  int customers = 0;
  int happy = 0;
  int sad = 0;
  int adverts = 0;           // "showInterstitial" calls to the host while playing
  size_t missingAssets = 0;  // assets that could not be used (absent or broken), at the end
  bool stuck = false;
};

class Autoplay {
 public:
  explicit Autoplay(AutoplayOptions options = {});
  ~Autoplay();
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  // Once a frame, before the frame step: looks at the running scene and queues the next touch.
  void update();
  bool finished() const { return finished_; }
  const AutoplaySummary& summary() const { return summary_; }

 private:
  void onSceneChanged(cb::Scene* scene, const std::string& name);
  void report(const AutoplayCustomer& c, bool happy);
  void finish(bool stuck);

  AutoplayOptions options_;
  AutoplaySummary summary_;
  cb::Engine* engine_ = nullptr;
  std::shared_ptr<int> adverts_;
  AutoplayHands hands_;
  std::unique_ptr<ScenePlayer> player_;

  double now_ = 0;
  double lastProgress_ = 0;  // game time of the last finished customer or new scene (or the start)
  bool finished_ = false;

  cb::Scene* scene_ = nullptr;  // the scene being played (compared only, never dereferenced
                                // after it changed)
  size_t scenesSeen_ = 0;
  std::string sceneName_;
};
