#include "game/core/layout.h"

#include "engine/core/design_canvas.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"

Screen Screen::ofWindow() {
  return Screen{cb::Engine::current().director().getWinSize()};
}

namespace layout {
namespace {

cb::Size windowSize() {
  return cb::Engine::current().director().getWinSize();
}

}  // namespace

float kx() {
  return cb::DesignCanvas::scale(windowSize()).x;
}

float ky() {
  return cb::DesignCanvas::scale(windowSize()).y;
}

float bx() {
  return cb::DesignCanvas::backgroundScale(windowSize()).x;
}

float by() {
  return cb::DesignCanvas::backgroundScale(windowSize()).y;
}

cb::Vec2 canvas(float a, float b) {
  return cb::DesignCanvas::toWindow({a, b}, windowSize());
}

}  // namespace layout
