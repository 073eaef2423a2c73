// The four customers seen from the front, standing at the counter, built from their rig tables
// (front_rig.h): the looks, the blink and the talking mouth.

#include <optional>

#include "engine/action/action.h"
#include "engine/scene/sprite.h"
#include "game/characters/animal_views.h"
#include "game/characters/front_rig.h"
#include "game/toolkit/bridge_method.h"

using cb::Vec2;
using namespace rig;
using namespace rig::front;

namespace {

void buildFront(cb::Node* holder, const FrontAnimal& animal, const std::string& expression) {
  const Rig r = build(holder, animal.prefix, rowsOf(animal));
  startBlink(r);
  if (std::optional<Look> look = lookOf(animal, expression)) play(r, animal.prefix, *look, 1.f);
}

}  // namespace

void showFrontView(cb::Node* holder, Animal a, const std::string& expression) {
  buildFront(holder, rig::front::animal(a), expression);
}

void Bridge_Method::CLOSE_EYES(cb::Node* openEyes, cb::Node* closedEyes, std::string mode) {
  if (mode == "OPEN") {
    openEyes->setVisible(true);
    closedEyes->setVisible(false);
  } else if (mode == "CLOSE") {
    openEyes->setVisible(false);
    closedEyes->setVisible(true);
  }
}

void Bridge_Method::CHAR_SPEAK_ANIM(cb::Sprite* mouth) {
  mouth->setOpacity(0);
  cb::Sprite* talking = cb::Sprite::createWithSpriteFrameName("CHAR_Mouth1.png");
  talking->setAnchorPoint(Vec2(0.5f, 0.8f));
  const cb::Size& size = mouth->getContentSize();
  talking->setPosition(Vec2(size.width / 2, size.height / 2));
  talking->setTag(1);
  mouth->addChild(talking);
  // Frames 2, 3, 4, 1, ... every 0.3 s; the twelfth change (back to frame 1, at 3.6 s) is
  // followed at once by the talking mouth going away.
  talking->runAction(cb::Sequence::create(
      cb::Repeat::create(
          cb::Sequence::create(cb::DelayTime::create(0.3f), cb::CallFunc::create([talking] {
                                 Bridge_Method::UNSTOP_ANIM1(talking, "CHAR_Mouth", 4);
                               })),
          12),
      cb::RemoveSelf::create()));
  // The mouth's own picture comes back as the talking one goes.
  mouth->runAction(cb::Sequence::create(cb::DelayTime::create(3.6f), cb::FadeIn::create(0.f)));
}
