// The four customers seen from the front, standing at the counter, built from their rig tables
// (front_rig.h): the looks, the blink and the talking mouth.

#include <optional>

#include "engine/action/action.h"
#include "engine/scene/sprite.h"
#include "game/characters/animal_views.h"
#include "game/characters/front_rig.h"

using cb::Vec2;
using namespace rig;
using namespace rig::front;

namespace {

Rig buildFront(cb::Node* holder, const FrontAnimal& animal, const std::string& expression) {
  const Rig r = build(holder, animal.prefix, rowsOf(animal));
  startBlink(r);
  if (std::optional<Look> look = lookOf(animal, expression)) play(r, animal.prefix, *look, 1.f);
  return r;
}

}  // namespace

void showFrontView(cb::Node* holder, Animal a, const std::string& expression) {
  buildFront(holder, rig::front::animal(a), expression);
}

void showFrontFace(cb::Node* holder, Animal a, const std::string& expression) {
  const Rig r = buildFront(holder, rig::front::animal(a), expression);
  for (Part p : {P::Body, P::LeftHand, P::RightHand, P::Leg1, P::Leg2, P::Tail}) {
    if (cb::Sprite* s = r[p]) s->setVisible(false);
  }
}
