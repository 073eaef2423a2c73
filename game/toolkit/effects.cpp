#include "game/toolkit/effects.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "engine/action/action.h"
#include "engine/scene/node.h"
#include "engine/scene/particles.h"
#include "engine/scene/sprite.h"
#include "game/core/layout.h"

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

void showTapHint(cb::Node* parent, Vec2 fingertip, float scale, float rotation, int z) {
  cb::Sprite* hand = makeHintHand("Hint_Hand1.png", fingertip, scale, rotation);
  parent->addChild(hand, z);
  // The hand starts on its second picture, then flips every 0.2 s while it lives.
  std::function<void()> flip = frameFlipper(hand, "Hint_Hand", 2);
  flip();
  hand->runAction(cb::RepeatForever::create(
      cb::Sequence::create(cb::DelayTime::create(0.2f), cb::CallFunc::create(flip))));
}

void showSlideHint(cb::Node* parent, Vec2 from, Vec2 to, float travelSeconds, float scale,
                   float rotation, int z) {
  cb::Sprite* hand = makeHintHand("Hint_Hand2.png", from, scale, rotation);
  parent->addChild(hand, z);
  // Slides to the end, waits, and jumps back to the start without travelling.
  hand->runAction(cb::RepeatForever::create(
      cb::Sequence::create(cb::DelayTime::create(0.2f), cb::MoveTo::create(travelSeconds, to),
                           cb::DelayTime::create(0.2f), cb::MoveTo::create(0.0f, from))));
}

std::function<void()> frameFlipper(cb::Sprite* holder, std::string prefix, int count, int shown) {
  auto current = std::make_shared<int>(shown);
  return [holder, prefix = std::move(prefix), count, current] {
    holder->removeAllChildren();
    // The holder stays see-through; its one child shows the current frame.
    holder->setOpacity(0);
    *current = *current >= count ? 1 : *current + 1;
    char number[32];
    std::snprintf(number, sizeof number, "%d.png", *current);
    cb::Sprite* frame = cb::Sprite::createWithSpriteFrameName(prefix + number);
    const cb::Size& size = holder->getContentSize();
    frame->setPosition(Vec2(size.width / 2, size.height / 2));
    holder->addChild(frame);
  };
}

void squeezeButton(cb::Node* button) {
  // Buttons rest at scale ky.
  squeezeButton(button, layout::ky());
}

void squeezeButton(cb::Node* button, float restScale) {
  button->runAction(cb::Sequence::create(cb::ScaleTo::create(0.2f, layout::times(0.9, restScale)),
                                         cb::ScaleTo::create(0.2f, restScale)));
}

void swingBetween(cb::Node* node, float delay, float step, float first, float second,
                  bool forever) {
  runSwing(node, delay, cb::RotateTo::create(step, first), cb::RotateTo::create(step, second),
           forever);
}

void pulseBetween(cb::Node* node, float delay, float step, float first, float second,
                  bool forever) {
  runSwing(node, delay, cb::ScaleTo::create(step, first), cb::ScaleTo::create(step, second),
           forever);
}

cb::ParticleSystem* addParticles(cb::Node* parent, const std::string& file, Vec2 at, float scale,
                                 int z) {
  cb::ParticleSystem* effect = cb::ParticleSystem::create(file);
  if (effect == nullptr) return nullptr;
  effect->setPosition(at);
  effect->setScale(scale);
  parent->addChild(effect, z);
  return effect;
}
