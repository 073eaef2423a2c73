#pragma once
// What outlives a scene: the game-state globals, the layout factors and the product lines (the
// catalogue).

#include <string>

#include "game/app/catalogue.h"

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/scene/node.h"

// ---- game-state globals (main thread only)
extern int LEVEL_STORE;          // product line of the current order: 1, 2 (clothes) or 3 (shoes)
extern int SUB_LVL_STORE;        // the item picked, 1 to the line's item count
extern int CLOTH_ITEM;           // cycles 1, 2, 3, 1, ... with every new order
extern std::string LVL_MODE;     // how the shop is entered: "BEGIN", "FAIL" or "WIN"
extern std::string CHAR_BRIDGE;  // the customer: "RABBIT", "MONKEY", "BEAR" or "CATE"
extern unsigned int VocalSound;  // effect id of the latest looped effect of Obj_Sound
extern cb::Color3B CLR_BRIDGE;   // the shoe colour picked in shoe painting

// Puts every global back to its value at launch (a new launch in the same process: tests, the
// autoplay's restarts).
void resetGameState();

// ---- layout factors, read from the window size at the moment of use (the design canvas rule
// of the engine, cb::DesignCanvas)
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
