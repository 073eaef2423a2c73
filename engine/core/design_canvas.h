#pragma once
// The game's design canvas and how it maps onto the window: the one place this rule lives. The
// canvas is 1024 x 768 points on a landscape window and 768 x 1024 on a portrait one; a
// full-window background is drawn for 1385 x 768 (landscape) or 768 x 1385 (portrait). A square
// window divides like a landscape one across and like a portrait one up (1024 x 1024, and
// 1385 x 1385 for the background). The factors are single-precision, window size over canvas.

#include "engine/core/geometry.h"

namespace cb {

struct DesignCanvas {
  // The canvas the window shows, in points.
  static Size size(Size window) {
    return {window.height > window.width ? 768.f : 1024.f,
            window.width > window.height ? 768.f : 1024.f};
  }
  // The canvas a full-window background picture is drawn for.
  static Size backgroundSize(Size window) {
    return {window.height > window.width ? 768.f : 1385.f,
            window.width > window.height ? 768.f : 1385.f};
  }
  // Window pixels per canvas point across (x) and up (y).
  static Vec2 scale(Size window) {
    const Size c = size(window);
    return {window.width / c.width, window.height / c.height};
  }
  static Vec2 backgroundScale(Size window) {
    const Size c = backgroundSize(window);
    return {window.width / c.width, window.height / c.height};
  }
  // A canvas point in window pixels (y up, like the canvas).
  static Vec2 toWindow(Vec2 point, Size window) {
    const Vec2 k = scale(window);
    return {point.x * k.x, point.y * k.y};
  }
};

}  // namespace cb
