#pragma once
// Where things go on the window. The layout factors are read from the window size at the moment
// of use (the engine's design canvas rule, cb::DesignCanvas): a canvas point (a, b) of the
// 1024 x 768 design canvas is (a kx, b ky) in window pixels; full-window pictures are 1385 x 768
// and scaled by bx and by.

#include "engine/core/design_canvas.h"
#include "engine/core/geometry.h"
#include "engine/scene/node.h"

// A window as the layout sees it: the game's own (Screen::ofWindow()), or a miniature window of
// the workshop sheet, laid out with the factors of its own size.
struct Screen {
  cb::Size size{1024, 768};

  // The game's window now.
  static Screen ofWindow();

  float width() const { return size.width; }
  float height() const { return size.height; }
  cb::Vec2 centre() const { return {size.width / 2, size.height / 2}; }
  float kx() const { return cb::DesignCanvas::scale(size).x; }
  float ky() const { return cb::DesignCanvas::scale(size).y; }
  float bx() const { return cb::DesignCanvas::backgroundScale(size).x; }
  float by() const { return cb::DesignCanvas::backgroundScale(size).y; }
  // A canvas point (a, b) in window pixels: (a * kx, b * ky).
  cb::Vec2 canvas(float a, float b) const { return cb::DesignCanvas::toWindow({a, b}, size); }
};

namespace layout {

float kx();  // W / 1024 on a landscape window, W / 768 on a portrait one
float ky();  // H / 768 on a landscape window, H / 1024 on a portrait one
float bx();  // W / 1385 on a landscape window, W / 768 on a portrait one
float by();  // H / 768 on a landscape window, H / 1385 on a portrait one
// A canvas point (a, b) in window pixels: (a * kx, b * ky).
cb::Vec2 canvas(float a, float b);
// A multiplier applied to a factor in double precision, stored as a float (0.9 x ky).
inline float times(double m, float factor) {
  return static_cast<float>(m * factor);
}
// A point at fractions of a node's own content size, in its own coordinates ((0.5 w, 0.7 h)).
inline cb::Vec2 within(const cb::Node* node, double fx, double fy) {
  const cb::Size s = node->getContentSize();
  return {static_cast<float>(fx * s.width), static_cast<float>(fy * s.height)};
}

}  // namespace layout

// The parking point: a node placed here waits out of sight until it is needed.
inline constexpr cb::Vec2 PARKING_POINT{50000000.f, 50000000.f};
