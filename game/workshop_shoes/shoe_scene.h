#pragma once
// A shoe scene that watches every touch without taking it (painting, nailing, decorating): the
// buttons and the palette handle their own touches, the scene keeps the last touch point, and a
// touch that starts on the scene's press target (the nozzle, the hammer) presses it.

#include "engine/core/geometry.h"
#include "engine/scene/scene.h"

class ShoeScene : public cb::Scene {
 public:
  // Each keeps the touch point (in the scene's coordinates); a start also goes to TOUCH_STARTED.
  // None takes the touch.
  bool onTouchBegan(cb::Touch* touch, cb::Event* event) override;
  void onTouchMoved(cb::Touch* touch, cb::Event* event) override;
  void onTouchEnded(cb::Touch* touch, cb::Event* event) override;
  void onTouchCancelled(cb::Touch* touch, cb::Event* event) override;

  cb::Vec2 TOUCH_POS;  // the last touch, in the scene's coordinates

 protected:
  // A touch started at TOUCH_POS.
  virtual void TOUCH_STARTED() {}
  // True when the touch started on `target` while it takes a press (named "SHOW"): it is then
  // named "STOP", `sound` plays and its hint hand goes.
  bool PRESSED(cb::Node* target, const char* sound);
  // True for a shoe item (1 to 4); otherwise the scene says so as a data error and goes back to
  // the shop, and the caller builds nothing more.
  bool SHOE_ITEM_OR_LEAVE(int item);

 private:
  void convertTouch(cb::Touch* touch);
};
