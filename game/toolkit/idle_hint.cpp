#include "game/toolkit/idle_hint.h"

#include <utility>

#include "engine/assets/sprite_frame_cache.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "game/core/layout.h"
#include "game/toolkit/effects.h"

namespace {

bool isHintHand(const cb::Node* node) {
  const auto* sprite = dynamic_cast<const cb::Sprite*>(node);
  return sprite && sprite->getPictureName().rfind("Hint_Hand", 0) == 0;
}

// A hint hand somewhere under `node` that is shown (it and its parents visible), other than
// under `except`.
bool showsHintHand(const cb::Node* node, const cb::Node* except) {
  if (node == except || !node->isVisible()) return false;
  if (isHintHand(node)) return true;
  for (const cb::Node* child : node->getChildren()) {
    if (showsHintHand(child, except)) return true;
  }
  return false;
}

bool gShown = true;

}  // namespace

void IdleHint::setShown(bool shown) {
  gShown = shown;
}

IdleHint* IdleHint::attach(cb::Node* scene, Targets targets) {
  IdleHint* hint = cb::createNode<IdleHint>();
  hint->targets_ = std::move(targets);
  hint->shown_ = gShown;
  scene->addChild(hint, kOnTop);
  return hint;
}

bool IdleHint::init() {
  // Every touch is watched and none is taken from anyone: the hint claims each one only to hear
  // how it ends, and never keeps it from the nodes below.
  cb::TouchListener watch;
  watch.onTouchBegan = [this](cb::Touch*, cb::Event*) {
    ++fingersDown_;
    touched();
    return true;
  };
  watch.onTouchMoved = [this](cb::Touch*, cb::Event*) { touched(); };
  auto lifted = [this](cb::Touch*, cb::Event*) {
    if (fingersDown_ > 0) --fingersDown_;
    touched();
  };
  watch.onTouchEnded = lifted;
  watch.onTouchCancelled = lifted;
  cb::Engine::current().events().addTouchListener(this, std::move(watch));
  return true;
}

void IdleHint::onEnter() {
  cb::Node::onEnter();
  scheduleUpdate();
}

void IdleHint::touched() {
  idle_ = 0;
  hide();
}

void IdleHint::update(float dt) {
  if (!shown_ || fingersDown_ > 0) return;
  idle_ += dt;
  if (!hand_ && idle_ < kIdleSeconds) return;
  cb::Node* target = reachableTarget();
  if (!target) {
    hide();
  } else if (hand_) {
    hand_->setPosition(convertToNodeSpace(target->getWorldBoundingBox().center()));
  } else if (!otherHintShowing()) {
    show(target);
  }
}

cb::Node* IdleHint::reachableTarget() const {
  if (!targets_) return nullptr;
  const cb::Size window = cb::Engine::current().director().getWinSize();
  const cb::Rect inside(0, 0, window.width, window.height);
  // Where the hand would lie pointing at a point: the fingertip is a quarter in from its left
  // and a quarter down from its top (anchor (0.25, 0.75)).
  cb::Size handSize;
  if (cb::SpriteFramePtr frame = cb::Engine::current().frames().getSpriteFrameByName(kHandFrame))
    handSize = frame->originalSize * layout::ky();
  auto handFits = [&](cb::Vec2 tip) {
    const cb::Rect hand(tip.x - 0.25f * handSize.width, tip.y - 0.75f * handSize.height,
                        handSize.width, handSize.height);
    return hand.getMinX() >= 0 && hand.getMinY() >= 0 && hand.getMaxX() <= window.width &&
           hand.getMaxY() <= window.height;
  };
  // The first target a touch reaches, the first whose hand lies whole in the window if any does.
  cb::Node* reachable = nullptr;
  for (cb::Node* target : targets_()) {
    if (!target) continue;
    if (const auto* button = dynamic_cast<const cb::Button*>(target);
        button && (!button->isTouchEnabled() || !button->isEnabled()))
      continue;
    const cb::Vec2 centre = target->getWorldBoundingBox().center();
    if (!inside.containsPoint(centre) || !target->isTouchableAt(centre)) continue;
    if (handFits(centre)) return target;
    if (!reachable) reachable = target;
  }
  return reachable;
}

bool IdleHint::otherHintShowing() const {
  const cb::Node* scene = getScene();
  return scene && showsHintHand(scene, this);
}

void IdleHint::show(cb::Node* target) {
  hand_ = cb::Node::create();
  hand_->setPosition(convertToNodeSpace(target->getWorldBoundingBox().center()));
  addChild(hand_);
  showTapHint(hand_, {0, 0}, layout::ky(), 0, 1);
}

void IdleHint::hide() {
  if (!hand_) return;
  removeChild(hand_);
  hand_ = nullptr;
}
