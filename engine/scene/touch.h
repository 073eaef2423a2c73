#pragma once
#include "engine/core/geometry.h"

namespace cb {

// One finger (the mouse is finger 0). Locations are window pixels, y up.
struct Touch {
  int id = 0;
  Vec2 location;
  Vec2 previousLocation;
  Vec2 startLocation;

  int getId() const { return id; }
  Vec2 getLocation() const { return location; }
  Vec2 getPreviousLocation() const { return previousLocation; }
  Vec2 getStartLocation() const { return startLocation; }
  Vec2 getDelta() const { return location - previousLocation; }
};

// Passed with each touch callback; stopPropagation() keeps the touch from the listeners below.
class Event {
 public:
  void stopPropagation() { stopped_ = true; }
  bool isStopped() const { return stopped_; }

 private:
  bool stopped_ = false;
};

enum class KeyCode { Back, Other };

}  // namespace cb
