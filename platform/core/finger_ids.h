#pragma once
// The engine's finger ids for the touches a screen reports under its own ids (SDL's touch and
// finger ids, a browser's Touch.identifier): each new touch gets the lowest id not in use, and
// the mouse, while its button is down, holds finger 0.

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace cb::core {

class FingerIds {
 public:
  // The id of a touch that begins (a new one, or the one it already has).
  int begin(int64_t touch);
  // The id of a touch that moves or ends; -1 for a touch that never began here.
  int find(int64_t touch) const;
  // Forgets an ended or cancelled touch; returns its id (-1 if unknown).
  int end(int64_t touch);
  // The mouse's finger 0 is taken (true) or free again (false).
  void setMouseDown(bool down) { mouseDown_ = down; }
  bool mouseDown() const { return mouseDown_; }
  size_t touchesDown() const { return ids_.size(); }
  // Forgets every touch and the mouse at once (the screen stopped showing the game); returns the
  // ids that were down, the mouse's 0 among them, lowest first.
  std::vector<int> releaseAll();

 private:
  std::map<int64_t, int> ids_;
  bool mouseDown_ = false;
};

}  // namespace cb::core
