#include "game/app/game_state.h"

#include "engine/core/design_canvas.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"

// The values at launch. The integers are static data; the texts and the colour are built when the
// game library is loaded, before the application object runs.
int LEVEL_STORE = 2;
int SUB_LVL_STORE = 2;
int CLOTH_ITEM = 3;
std::string LVL_MODE = "BEGIN";
std::string CHAR_BRIDGE;
unsigned int VocalSound = 0;
cb::Color3B CLR_BRIDGE{60, 127, 211};

void resetGameState() {
  LEVEL_STORE = 2;
  SUB_LVL_STORE = 2;
  CLOTH_ITEM = 3;
  LVL_MODE = "BEGIN";
  CHAR_BRIDGE.clear();
  VocalSound = 0;
  CLR_BRIDGE = cb::Color3B{60, 127, 211};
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
