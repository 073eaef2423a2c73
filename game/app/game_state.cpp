#include "game/app/game_state.h"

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

// A portrait window divides by 768 across and by 1024 (1385 for the background) up; a landscape
// or square one by 1024 (1385) across and by 768 up.
float kx() {
  const cb::Size w = windowSize();
  return w.width / (w.height > w.width ? 768.f : 1024.f);
}

float ky() {
  const cb::Size w = windowSize();
  return w.height / (w.width > w.height ? 768.f : 1024.f);
}

float bx() {
  const cb::Size w = windowSize();
  return w.width / (w.height > w.width ? 768.f : 1385.f);
}

float by() {
  const cb::Size w = windowSize();
  return w.height / (w.width > w.height ? 768.f : 1385.f);
}

cb::Vec2 canvas(float a, float b) {
  return {a * kx(), b * ky()};
}

}  // namespace layout
