// The four customers seen from the side, walking in place, built from their rig tables
// (side_rig.h). Every duration is a base time multiplied by the walking factor bx, read once per
// build, so the steps keep pace with the window's width.

#include <optional>

#include "engine/scene/sprite.h"
#include "game/core/layout.h"
#include "game/characters/animal_views.h"
#include "game/characters/side_rig.h"

using cb::Vec2;
using namespace rig;
using namespace rig::side;

namespace {

void buildSide(cb::Node* holder, const SideAnimal& animal, const std::string& expression) {
  const float walkingFactor = layout::bx();
  const Rig r = build(holder, animal.prefix, rowsOf(animal));
  // The blink is not tied to the walking pace.
  startBlink(r);
  if (std::optional<Look> look = lookOf(animal, expression)) {
    play(r, animal.prefix, *look, walkingFactor);
  }
}

}  // namespace

void showSideView(cb::Node* holder, Animal a, const std::string& expression) {
  buildSide(holder, rig::side::animal(a), expression);
}
