#pragma once
// An animal customer built into a holder node, in one of its expressions: seen from the front at
// the counter ("NORMAL", "WAITING", "HEY", "HAPPY", "SAD") or from the side walking in place
// ("NORMAL", "HAPPY", "SAD"). The holder is emptied first; any other expression text builds the
// animal standing still, blinking only.

#include <string>

#include "game/core/animal.h"

namespace cb {
class Node;
}

void showFrontView(cb::Node* holder, Animal animal, const std::string& expression);
// The front view's head only (the album's face badges): built as the front view, its body, arms,
// legs and tail hidden. The face's middle sits at FRONT_FACE_CENTRE of the holder (whose content
// size is the shop's 200 x 300).
void showFrontFace(cb::Node* holder, Animal animal, const std::string& expression);
inline constexpr float FRONT_FACE_CENTRE_X = 100.f;
inline constexpr float FRONT_FACE_CENTRE_Y = 300.f;
void showSideView(cb::Node* holder, Animal animal, const std::string& expression);
