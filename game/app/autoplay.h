#pragma once
// The autoplay player: plays customers as a child would, through real touches queued into the
// engine's input (Engine::current().events().queueTouch) on the nodes a child would touch.
//
//   - Title: taps Play.
//   - Shop: once a customer's order shows, taps it; every fourth customer it lets the order time
//     out instead. With the coin on the counter (the shop entered with "WIN") it taps the coin,
//     then the parcel.
//   - Item picker: picks the next item of the line in turn (1, 2, ... for each line on its own),
//     dragging the strip first when the item is off screen.
//   - First workshop scene: taps its back button (so the customer leaves sad).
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
//   Game_App app;                  // with the Engine current
//   app.applicationDidFinishLaunching();
//   Autoplay autoplay({.customers = 12});
//   while (!director.shouldQuit()) {
//     autoplay.update();           // before each frame step
//     director.stepFrame(dt);
//   }
//   return autoplay.summary().stuck ? 1 : 0;
//
// It acts on game time (the Director's clock), so it plays the same at any speed. Should no
// customer finish for `stuckAfter` seconds of game time, it logs one line naming the scene, sets
// summary().stuck and ends as well.

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/core/geometry.h"

namespace cb {
class Engine;
class Node;
class Scene;
}  // namespace cb

struct AutoplayOptions {
  int customers = 12;        // how many customers to play
  float reaction = 0.5f;     // seconds the player looks before each tap
  float stuckAfter = 120.f;  // seconds of game time without a finished customer: give up
  bool endWhenDone = true;   // ask the Director to end after the summary
};

struct AutoplaySummary {
  int customers = 0;
  int happy = 0;
  int sad = 0;
  int adverts = 0;           // "showInterstitial" calls to the host while playing
  size_t missingAssets = 0;  // the asset store's count at the end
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
  struct Customer {
    std::string animal;
    int line = 0;
    int item = 0;
  };
  struct PendingTouch {
    int phase;  // cb::TouchPhase
    cb::Vec2 point;
  };

  void onSceneChanged(cb::Scene* scene, const std::string& name);
  void playTitle(cb::Scene* scene);
  void playShop(cb::Scene* scene);
  void playPicker(cb::Scene* scene);
  void playWorkshop(cb::Scene* scene);

  // True once the player has looked at `target` for the reaction time.
  bool ready(const cb::Node* target);
  void tap(const cb::Node* node);
  void drag(cb::Vec2 from, cb::Vec2 to);
  void report(Customer c, bool happy);
  void finish(bool stuck);

  AutoplayOptions options_;
  AutoplaySummary summary_;
  cb::Engine* engine_ = nullptr;
  std::shared_ptr<int> adverts_;

  std::deque<PendingTouch> touches_;
  double now_ = 0;
  double readyAt_ = 0;       // no new action before this game time
  double lastProgress_ = 0;  // game time of the last finished customer (or the start)
  bool finished_ = false;

  cb::Scene* scene_ = nullptr;  // the scene being played (compared only, never dereferenced
                                // after it changed)
  size_t scenesSeen_ = 0;
  std::string sceneName_;
  const cb::Node* lookTarget_ = nullptr;
  double lookUntil_ = 0;
  bool acted_ = false;  // this scene's one-time action (Play, item, back) is done

  // The customer being served, and where the serving stands.
  bool haveCustomer_ = false;
  Customer customer_;
  bool orderHandled_ = false;  // the shown order was tapped or is being let time out
  bool lettingTimeOut_ = false;
  bool coinTapped_ = false;
  bool bagTapped_ = false;
  int drags_ = 0;
  std::map<int, int> nextItem_;  // per line: the item the picker takes next
};
