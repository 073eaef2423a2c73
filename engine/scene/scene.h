#pragma once
// A scene: the root of what is shown. It has the window's size and ignores its anchor point.
// Its name is the one the outside knows it by (the command line, the trace); whoever makes the
// scene gives it (the game's scene registry), and the Director hands it on when the scene shows.
// A scene that wants the touches of the whole screen calls listenToTouches() in its init; the
// four virtual callbacks below then receive every touch that reaches the scene (after the nodes
// drawn above it, which do not swallow unless asked).

#include <string>
#include <utility>

#include "engine/scene/event_dispatcher.h"
#include "engine/scene/touch.h"
#include "engine/scene/node.h"

namespace cb {

class Scene : public Node {
 public:
  static Scene* create();
  Scene();
  bool init() override;

  const std::string& sceneName() const { return sceneName_; }
  void setSceneName(std::string name) { sceneName_ = std::move(name); }

  void listenToTouches(bool swallow = false);
  virtual bool onTouchBegan(Touch* touch, Event* event) { return false; }
  virtual void onTouchEnded(Touch* touch, Event* event) {}
  virtual void onTouchMoved(Touch* touch, Event* event) {}
  virtual void onTouchCancelled(Touch* touch, Event* event) {}

  // The back key (Escape on the desktop) was released while this scene runs.
  void listenToBackKey();
  virtual void onBackKeyReleased() {}

 private:
  std::string sceneName_;
  ListenerId touchListener_ = 0;
  ListenerId keyListener_ = 0;
};

// A window-sized node that ignores its anchor point, to group parts of a scene.
class Layer : public Node {
 public:
  static Layer* create();
  Layer();
};

}  // namespace cb
