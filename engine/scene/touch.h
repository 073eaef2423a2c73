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

// The keys the game listens to: the back key (Escape, a phone's back button) and the digits of
// the top row and the keypad (both give the same code); every other key is Other.
enum class KeyCode {
  Back,
  Other,
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9
};

// The key of the digit 0 to 9 (Other for anything else), and the digit of a key (-1 for none).
constexpr KeyCode digitKey(int digit) {
  return digit >= 0 && digit <= 9 ? KeyCode(int(KeyCode::Digit0) + digit) : KeyCode::Other;
}
constexpr int digitOf(KeyCode key) {
  const int d = int(key) - int(KeyCode::Digit0);
  return d >= 0 && d <= 9 ? d : -1;
}

// What a touch comes from: a finger on a touch screen, or the mouse (always finger 0).
enum class Pointer { Finger, Mouse };

}  // namespace cb
