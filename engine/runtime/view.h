#pragma once
#include "engine/core/geometry.h"

namespace cb {

// The drawing surface the platform gives the engine (a window, or a fixed size headless).
class View {
 public:
  virtual ~View() = default;
  // Drawable size in pixels.
  virtual Size getFrameSize() const = 0;
};

// A view of a fixed size (headless runs and tests).
class FixedView : public View {
 public:
  explicit FixedView(Size s) : size_(s) {}
  Size getFrameSize() const override { return size_; }
  void setFrameSize(Size s) { size_ = s; }

 private:
  Size size_;
};

}  // namespace cb
