#pragma once
// The back button at the top left: "BTN_Back.png", scale ky. A workshop scene's stands at canvas
// (60, 700) (game/toolkit/workshop_scene.h), the shop's and the picker's at canvas (60, 708).
// Leaving by it: the effects playing stop, a click, its touch goes off and it squeezes; the
// caller then opens the scene it leads to at once, without waiting for the squeeze.

#include <functional>

#include "engine/core/geometry.h"

namespace cb {
class Button;
class Node;
}  // namespace cb

cb::Button* addBackButton(cb::Node* parent, cb::Vec2 at, float scale, int z,
                          std::function<void()> onClick);
void pressBackButton(cb::Button* back);
