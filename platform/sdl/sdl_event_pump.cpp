/*
 * Turns SDL events into engine touches, Back key releases and background or foreground calls.
 * pump() empties SDL's queue through handle(), then answers false once a quit or a close of our
 * window was seen. The left mouse button is touch 0; fingers get small ids from fingerId(), held
 * in fingers_ from press to release. Both kinds of point are flipped, as SDL counts y down from
 * the top.
 */
#include "platform/sdl/sdl_event_pump.h"

#include <SDL.h>

#include <set>

#include "platform/sdl/sdl_view.h"

namespace cb::sdl {

bool EventPump::pump(EventDispatcher& events) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e, events);
  return !quit_;
}

Vec2 EventPump::mousePoint(int x, int y) const {
  // Window coordinates are scaled to frame pixels before the flip: with scale 2 and a frame 1440
  // high, y 100 becomes 1440 - 200 = 1240.
  Vec2 scale = view_.pixelScale();
  Size frame = view_.getFrameSize();
  return Vec2(float(x) * scale.x, frame.height - float(y) * scale.y);
}

Vec2 EventPump::fingerPoint(float nx, float ny) const {
  // SDL gives finger positions as fractions of the window: ny 0.25 in a frame 720 high becomes 720
  // - 180 = 540.
  Size frame = view_.getFrameSize();
  return Vec2(nx * frame.width, frame.height - ny * frame.height);
}

int EventPump::fingerId(int64_t touchId, int64_t finger, bool create) {
  auto key = std::make_pair(touchId, finger);
  auto it = fingers_.find(key);
  if (it != fingers_.end()) return it->second;
  // A motion or lift of a finger with no recorded press gets -1, and handle() drops it.
  if (!create) return -1;
  // Takes the lowest unused id, leaving 0 out while the mouse is down: with the mouse down and a
  // finger on 1, the next finger gets 2.
  std::set<int> used;
  if (mouseDown_) used.insert(0);
  for (auto& [k, id] : fingers_) used.insert(id);
  int id = 0;
  while (used.count(id)) ++id;
  fingers_[key] = id;
  return id;
}

void EventPump::enterBackground() {
  // Minimising and hiding may both arrive for one change; only the first reaches the app.
  if (background_) return;
  background_ = true;
  if (app_) app_->applicationDidEnterBackground();
}

void EventPump::enterForeground() {
  if (!background_) return;
  background_ = false;
  if (app_) app_->applicationWillEnterForeground();
}

void EventPump::handle(const SDL_Event& e, EventDispatcher& events) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.windowID != view_.windowId()) break;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          quit_ = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          enterBackground();
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          enterForeground();
          break;
        default:
          break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      enterBackground();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      enterForeground();
      break;
    case SDL_MOUSEBUTTONDOWN:
      // SDL also makes mouse events out of touches; these are skipped, as the finger events
      // already report them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (mouseDown_) break;
      mouseDown_ = true;
      events.queueTouch(TouchPhase::Began, 0, mousePoint(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      events.queueTouch(TouchPhase::Moved, 0, mousePoint(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (!mouseDown_) break;
      mouseDown_ = false;
      events.queueTouch(TouchPhase::Ended, 0, mousePoint(e.button.x, e.button.y));
      break;
    case SDL_FINGERDOWN: {
      int id = fingerId(e.tfinger.touchId, e.tfinger.fingerId, true);
      events.queueTouch(TouchPhase::Began, id, fingerPoint(e.tfinger.x, e.tfinger.y));
      break;
    }
    case SDL_FINGERMOTION: {
      int id = fingerId(e.tfinger.touchId, e.tfinger.fingerId, false);
      if (id < 0) break;
      events.queueTouch(TouchPhase::Moved, id, fingerPoint(e.tfinger.x, e.tfinger.y));
      break;
    }
    case SDL_FINGERUP: {
      int id = fingerId(e.tfinger.touchId, e.tfinger.fingerId, false);
      if (id < 0) break;
      // Forgetting the finger frees its id for a later press.
      fingers_.erase(std::make_pair(int64_t(e.tfinger.touchId), int64_t(e.tfinger.fingerId)));
      events.queueTouch(TouchPhase::Ended, id, fingerPoint(e.tfinger.x, e.tfinger.y));
      break;
    }
    case SDL_KEYUP:
      if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
          e.key.keysym.scancode == SDL_SCANCODE_AC_BACK || e.key.keysym.sym == SDLK_AC_BACK) {
        events.queueKeyRelease(KeyCode::Back);
      }
      break;
    default:
      break;
  }
}

}  // namespace cb::sdl
