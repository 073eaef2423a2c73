// Hint hands, the button squeeze, swings and pulses, and particle effects. Each function builds
// its nodes and actions on the node it is given and returns at once; nothing is kept here.

#include <cstdio>
#include <utility>

#include "engine/action/action.h"
#include "engine/scene/node.h"
#include "engine/scene/particles.h"
#include "engine/scene/sprite.h"
#include "game/core/layout.h"
#include "game/toolkit/bridge_method.h"

using cb::Vec2;

namespace {

cb::Sprite* makeHintHand(const char* frame, Vec2 position, float scale, float rotation) {
  cb::Sprite* hand = cb::Sprite::createWithSpriteFrameName(frame);
  // The fingertip sits at the given point.
  hand->setAnchorPoint(Vec2(0.25f, 0.75f));
  hand->setPosition(position);
  hand->setScale(scale);
  hand->setRotation(rotation);
  hand->setName("HINT_Tap");
  hand->setTag(1);
  return hand;
}

// delay, then the first target, then the second, once or again and again.
void runSwing(cb::Node* node, float delay, cb::FiniteActionPtr first, cb::FiniteActionPtr second,
              bool forever) {
  auto swing =
      cb::Sequence::create(cb::DelayTime::create(delay), std::move(first), std::move(second));
  if (forever) {
    node->runAction(cb::RepeatForever::create(std::move(swing)));
  } else {
    node->runAction(std::move(swing));
  }
}

}  // namespace

void Bridge_Method::HINT_TAP(cb::Node* parent, Vec2 position, float scale, float rotation, int z) {
  cb::Sprite* hand = makeHintHand("Hint_Hand1.png", position, scale, rotation);
  parent->addChild(hand, z);
  // Tag 1, so the hand starts on its second frame, then flips every 0.2 s while it lives.
  UNSTOP_ANIM1(hand, "Hint_Hand", 2);
  hand->runAction(cb::RepeatForever::create(
      cb::Sequence::create(cb::DelayTime::create(0.2f),
                           cb::CallFunc::create([hand] { UNSTOP_ANIM1(hand, "Hint_Hand", 2); }))));
}

void Bridge_Method::HINT_MOVER(cb::Node* parent, Vec2 start, Vec2 end, float travelTime,
                               float scale, float rotation, int z) {
  cb::Sprite* hand = makeHintHand("Hint_Hand2.png", start, scale, rotation);
  parent->addChild(hand, z);
  // Slides to the end, waits, and jumps back to the start without travelling.
  hand->runAction(cb::RepeatForever::create(
      cb::Sequence::create(cb::DelayTime::create(0.2f), cb::MoveTo::create(travelTime, end),
                           cb::DelayTime::create(0.2f), cb::MoveTo::create(0.0f, start))));
}

void Bridge_Method::UNSTOP_ANIM1(cb::Sprite* holder, std::string prefix, int count) {
  holder->removeAllChildren();
  // The holder stays see-through; its one child shows the current frame.
  holder->setOpacity(0);
  holder->setTag(holder->getTag() == count ? 1 : holder->getTag() + 1);
  char number[32];
  std::snprintf(number, sizeof number, "%d.png", holder->getTag());
  cb::Sprite* frame = cb::Sprite::createWithSpriteFrameName(prefix + number);
  const cb::Size& size = holder->getContentSize();
  frame->setPosition(Vec2(size.width / 2, size.height / 2));
  holder->addChild(frame);
}

void Bridge_Method::Click_Act(cb::Node* node, int kind) {
  if (kind == 2) {
    node->runAction(
        cb::Sequence::create(cb::ScaleTo::create(0.2f, 0.9f), cb::ScaleTo::create(0.2f, 1.0f)));
  } else if (kind == 1) {
    // Buttons rest at scale ky.
    const float ky = layout::ky();
    node->runAction(cb::Sequence::create(cb::ScaleTo::create(0.2f, layout::times(0.9, ky)),
                                         cb::ScaleTo::create(0.2f, ky)));
  }
}

void Bridge_Method::SPRITE_ZOREDER(cb::Node* child, cb::Node* parent, int z) {
  parent->reorderChild(child, z);
}

void Bridge_Method::BRIDGE_SET_NAME(cb::Node* node, std::string name) {
  node->setName(name);
}

void Bridge_Method::ROTATE_ACT_1(cb::Node* node, float delay, float step, float first, float second,
                                 bool forever) {
  runSwing(node, delay, cb::RotateTo::create(step, first), cb::RotateTo::create(step, second),
           forever);
}

void Bridge_Method::SCALE_ACT_1(cb::Node* node, float delay, float step, float first, float second,
                                bool forever) {
  runSwing(node, delay, cb::ScaleTo::create(step, first), cb::ScaleTo::create(step, second),
           forever);
}

void Bridge_Method::SHOW_PART(cb::Node* parent, std::string plistFile, Vec2 position, float scale,
                              int z) {
  cb::ParticleSystem* effect = cb::ParticleSystem::create(plistFile);
  if (effect == nullptr) return;
  effect->setPosition(position);
  effect->setScale(scale);
  parent->addChild(effect, z);
}
