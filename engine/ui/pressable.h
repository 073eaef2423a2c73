#pragma once
// A node a finger can press, such as a button. A scroll view that starts to scroll under a finger
// cancels that finger's presses on the pressable nodes it holds, so a drag never clicks; it knows
// them by this interface alone.

namespace cb {

class Pressable {
 public:
  // The finger pressing now (it may have slid off), or -1.
  virtual int pressingTouchId() const = 0;
  // Forgets the press in progress: lifting that finger clicks nothing.
  virtual void cancelPress() = 0;

 protected:
  ~Pressable() = default;
};

}  // namespace cb
