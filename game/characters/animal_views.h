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
void showSideView(cb::Node* holder, Animal animal, const std::string& expression);
