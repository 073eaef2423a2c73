#pragma once
// Turns SDL's events into the engine's input and the app's life-cycle callbacks:
// - the left mouse button is finger 0; touch-screen fingers each get their own id (the lowest
//   free one), at their normalised position times the drawable size;
// - positions become window pixels with y up (SDL counts y down from the top);
// - Escape and the Android back key become the release of the back key;
// - minimising or hiding the window calls applicationDidEnterBackground(), restoring or showing
//   it again applicationWillEnterForeground() (once per change);
// - closing the window, or SDL's quit, ends the run.

#include <cstdint>
#include <map>
#include <utility>

#include "engine/runtime/application.h"
#include "engine/scene/event_dispatcher.h"

union SDL_Event;

namespace cb::sdl {

class SdlView;

class EventPump {
 public:
  // `app` may be null (no life-cycle callbacks).
  EventPump(SdlView& view, Application* app) : view_(view), app_(app) {}

  // Handles every pending event; false once the window was closed or SDL asked to quit.
  bool pump(EventDispatcher& events);
  // One event (the pump's loop, and tests).
  void handle(const SDL_Event& event, EventDispatcher& events);

  bool quitRequested() const { return quit_; }
  bool inBackground() const { return background_; }
  size_t fingersDown() const { return fingers_.size() + (mouseDown_ ? 1 : 0); }

 private:
  void enterBackground();
  void enterForeground();
  int fingerId(int64_t touchId, int64_t fingerId, bool create);
  Vec2 mousePoint(int x, int y) const;
  Vec2 fingerPoint(float nx, float ny) const;

  SdlView& view_;
  Application* app_;
  bool quit_ = false;
  bool background_ = false;
  bool mouseDown_ = false;
  std::map<std::pair<int64_t, int64_t>, int> fingers_;
};

}  // namespace cb::sdl
