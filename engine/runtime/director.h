#pragma once
// The Director shows one scene at a time and steps the world in frames:
//   queued input is dispatched, then actions advance, then timers fire, then removed nodes are
//   destroyed, then the frame is drawn.
// A step is one moment of game time: an action or timer made anywhere in it starts counting with
// the next step, so a 0.5 s timer made at 0.5 s fires at 1.0 s.
//
// replaceScene(scene, fade): from that moment the outgoing scene gets no input and its timers
// stop (its actions may finish their look); the screen fades to black over half the fade, the
// outgoing scene is destroyed, the new one fades in over the other half. The incoming scene runs
// its timers and actions from the start of the transition. Input is ignored during a transition.
// A second replace asked for during a transition waits for it to end; the last such request wins.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/geometry.h"
#include "engine/render/draw_list.h"

namespace cb {

class Scene;
class View;

class Director {
 public:
  Director();
  ~Director();

  View* getOpenGLView() const { return view_; }
  void setOpenGLView(View* v) { view_ = v; }
  Size getWinSize() const;
  Size getVisibleSize() const { return getWinSize(); }
  Vec2 getVisibleOrigin() const { return {}; }

  void runWithScene(Scene* scene);
  void replaceScene(Scene* scene, float fadeSeconds = 1.0f);
  Scene* getRunningScene() const;
  bool isInTransition() const;

  // The app's frame loop: stopped in the background (no drawing, timers or actions).
  void stopAnimation();
  void startAnimation();
  bool isAnimating() const;
  void setAnimationInterval(double seconds) { interval_ = seconds; }
  double getAnimationInterval() const { return interval_; }
  void setDisplayStats(bool on) { stats_ = on; }
  bool isDisplayStats() const { return stats_; }

  // One frame step of dt seconds (the desktop clamps real time to 0.1 s; headless uses 1/60).
  // Does nothing while the animation is stopped. Draws into the engine's renderer when `draw`.
  void stepFrame(float dt, bool draw = true);
  // The draw list of the last frame.
  const DrawList& lastDrawList() const;
  // Game time: seconds stepped since launch, and frames stepped.
  double getTotalTime() const { return totalTime_; }
  uint64_t getTotalFrames() const { return frames_; }

  // Asks the app to quit (the platform's loop checks it).
  void end() { quit_ = true; }
  bool shouldQuit() const { return quit_; }

  // Called when a scene starts to show (runWithScene, or the start of a transition), with the
  // scene's name (Scene::sceneName(): "Main_Level").
  std::function<void(Scene*, const std::string& sceneName)> onSceneShown;
  // Called when a scene starts to build itself (its init, before it makes anything): what it
  // asks of the pack from then on is its own (its name is given when it is shown).
  std::function<void(Scene*)> onSceneMade;
  size_t scenesShown() const { return scenesShown_; }

  // Destroys every scene (engine shutdown).
  void shutdown();

  // Pre-passes: callbacks that add commands to the start of each drawn frame, before the scene
  // is visited (render textures put their BeginTarget ... EndTarget passes there). Called in the
  // order they were added; a pass may remove itself (or another) while it runs.
  using PrePassId = uint64_t;
  PrePassId addPrePass(std::function<void(DrawList&)> pass);
  void removePrePass(PrePassId id);

  // The label of the full-window black quad drawn over the scene during a fade.
  static constexpr const char* kFadeLabel = "(fade)";

 private:
  void drawFrame();

  struct Impl;
  std::unique_ptr<Impl> impl_;
  View* view_ = nullptr;
  double interval_ = 1.0 / 60.0;
  bool stats_ = false;
  double totalTime_ = 0;
  uint64_t frames_ = 0;
  bool quit_ = false;
  size_t scenesShown_ = 0;
};

}  // namespace cb
