#pragma once
// Touch and key input. Input arrives through the queue* functions (from the platform, the test
// harness, a script or the autoplay) and is dispatched at the start of the next frame step.
//
// Touch listeners are one-by-one and attached to nodes with scene-graph priority: the node drawn
// on top first. Each finger is dispatched on its own. A listener whose began returns true claims
// that touch and gets its moves and its end or cancel. Listeners do not swallow unless asked, so
// a touch claimed by a button still reaches the scene's own listener. Only listeners of nodes in
// the running scene get touches; input is ignored during a scene transition.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/scene/touch.h"

namespace cb {

class Node;
class Scene;

struct TouchListener {
  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;
  // A claimed touch is not offered to the listeners below.
  bool swallowTouches = false;
};

// Keys go to every key listener of the running scene, top-most first; a key held down sends one
// press (the drivers drop the repeats) and one release.
struct KeyListener {
  std::function<void(KeyCode)> onKeyPressed;
  std::function<void(KeyCode)> onKeyReleased;
};

using ListenerId = uint64_t;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventDispatcher {
 public:
  EventDispatcher();
  ~EventDispatcher();

  ListenerId addTouchListener(Node* owner, TouchListener listener);
  ListenerId addKeyListener(Node* owner, std::function<void(KeyCode)> onKeyReleased);
  ListenerId addKeyListener(Node* owner, KeyListener listener);
  void removeListener(ListenerId id);
  void removeListenersFor(Node* owner);
  void setListenerEnabled(ListenerId id, bool enabled);

  // Input, in window pixels, y up (the platform converts from screen coordinates).
  void queueTouch(TouchPhase phase, int finger, Vec2 location, Pointer pointer = Pointer::Finger);
  void queueKeyPress(KeyCode key);
  void queueKeyRelease(KeyCode key);
  // The mouse is the pointer: a touch of the mouse has come in and none of a finger yet (a
  // desktop with no touch screen, as far as the game can tell).
  bool mouseIsThePointer() const;
  // Someone watching every touch that enters (the trace); called when it is dispatched.
  std::function<void(TouchPhase, int finger, Vec2 location)> onTouchObserved;

  // Dispatches everything queued to the given scene (nullptr or blocked: dropped).
  void dispatchQueued(Scene* running, bool blocked);
  // The scene changes: input still queued in the dispatch under way is dropped, so a second tap
  // of the same frame never reaches the scene that is leaving.
  void dropRestOfDispatch();
  size_t listenerCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cb
