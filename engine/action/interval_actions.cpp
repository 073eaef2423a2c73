// The timed leaf actions: moves, jumps, scales, turns, fades, blinking and waiting.
//
// Every "-to" action reads its start value in startWithTarget, which runs when the action's turn
// comes. At t = 1 each lands exactly on its end value (no rounding left over from start + delta).

#include <algorithm>
#include <cmath>

#include "engine/action/action.h"
#include "engine/scene/node.h"

namespace cb {

// ------------------------------------------------------------------ MoveTo / MoveBy
//
// Several moves (and jumps) on one node add up: each one keeps the position it set last, and a
// change made since then by another action or by game code shifts its whole path by that much.
// A drift and a hop on the same node therefore travel and bounce at once.

std::unique_ptr<MoveTo> MoveTo::create(float d, const Vec2& to) {
  return std::make_unique<MoveTo>(d, to);
}

MoveTo::MoveTo(float d, const Vec2& to) : ActionInterval(d), end_(to) {}

void MoveTo::startWithTarget(Node* t) {
  ActionInterval::startWithTarget(t);
  start_ = t->getPosition();
  previous_ = start_;
  shift_ = Vec2();
  if (!isBy_) delta_ = end_ - start_;
}

void MoveTo::update(float t) {
  if (!target_) return;
  shift_ += target_->getPosition() - previous_;
  const Vec2 base = (t == 1.f && !isBy_) ? end_ : start_ + delta_ * t;
  const Vec2 p = base + shift_;
  target_->setPosition(p);
  previous_ = p;
}

std::unique_ptr<MoveBy> MoveBy::create(float d, const Vec2& by) {
  return std::make_unique<MoveBy>(d, by);
}

MoveBy::MoveBy(float d, const Vec2& by) : MoveTo(d, by) {
  isBy_ = true;
  delta_ = by;
}

void MoveBy::startWithTarget(Node* t) {
  MoveTo::startWithTarget(t);
}

// ------------------------------------------------------------------ JumpBy / JumpTo
//
// pos(t) = start + (dx t, dy t + hop), hop = h 4 f (1 - f), f = fmod(t n, 1): one parabola of
// height h per jump. For a whole number of jumps f = 0 at t = 1, so the node lands on its end.

std::unique_ptr<JumpBy> JumpBy::create(float d, const Vec2& by, float height, int jumps) {
  return std::make_unique<JumpBy>(d, by, height, jumps);
}

JumpBy::JumpBy(float d, const Vec2& by, float height, int jumps)
    : ActionInterval(d), delta_(by), height_(height), jumps_(std::max(jumps, 0)) {}

void JumpBy::startWithTarget(Node* t) {
  ActionInterval::startWithTarget(t);
  start_ = t->getPosition();
  previous_ = start_;
  shift_ = Vec2();
}

void JumpBy::update(float t) {
  if (!target_) return;
  shift_ += target_->getPosition() - previous_;
  Vec2 base;
  if (t == 1.f && hasLanding_) {
    base = landing_;
  } else {
    const double f = std::fmod(static_cast<double>(t) * jumps_, 1.0);
    const double hop = static_cast<double>(height_) * 4.0 * f * (1.0 - f);
    base.x = start_.x + delta_.x * t;
    base.y = static_cast<float>(start_.y + static_cast<double>(delta_.y) * t + hop);
  }
  const Vec2 p = base + shift_;
  target_->setPosition(p);
  previous_ = p;
}

std::unique_ptr<JumpTo> JumpTo::create(float d, const Vec2& to, float height, int jumps) {
  return std::make_unique<JumpTo>(d, to, height, jumps);
}

JumpTo::JumpTo(float d, const Vec2& to, float height, int jumps)
    : JumpBy(d, Vec2(), height, jumps), end_(to) {}

void JumpTo::startWithTarget(Node* t) {
  JumpBy::startWithTarget(t);
  delta_ = end_ - start_;
  landing_ = end_;
  hasLanding_ = true;
}

// ------------------------------------------------------------------ ScaleTo

std::unique_ptr<ScaleTo> ScaleTo::create(float d, float s) {
  return std::make_unique<ScaleTo>(d, s, s);
}

std::unique_ptr<ScaleTo> ScaleTo::create(float d, float sx, float sy) {
  return std::make_unique<ScaleTo>(d, sx, sy);
}

ScaleTo::ScaleTo(float d, float sx, float sy) : ActionInterval(d), endX_(sx), endY_(sy) {}

void ScaleTo::startWithTarget(Node* t) {
  ActionInterval::startWithTarget(t);
  startX_ = t->getScaleX();
  startY_ = t->getScaleY();
}

void ScaleTo::update(float t) {
  if (!target_) return;
  if (t == 1.f) {
    target_->setScale(endX_, endY_);
  } else {
    target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
  }
}

// ------------------------------------------------------------------ RotateTo / RotateBy

std::unique_ptr<RotateTo> RotateTo::create(float d, float degrees) {
  return std::make_unique<RotateTo>(d, degrees);
}

RotateTo::RotateTo(float d, float degrees) : ActionInterval(d), end_(degrees) {}

void RotateTo::startWithTarget(Node* t) {
  ActionInterval::startWithTarget(t);
  start_ = t->getRotation();
  // The short way round: 350 -> 10 turns +20, 10 -> 350 turns -20. An exact half turn keeps its
  // sign (+180 stays +180, -180 stays -180).
  const float straight = end_ - start_;
  float diff = std::fmod(straight, 360.f);
  if (diff > 180.f) diff -= 360.f;
  if (diff < -180.f) diff += 360.f;
  diff_ = diff;
  // Without a wrap the turn ends on the exact target; with one it ends at start + diff, the
  // same direction on screen (350 -> 10 ends at 370).
  land_ = (diff == straight) ? end_ : start_ + diff_;
}

void RotateTo::update(float t) {
  if (!target_) return;
  target_->setRotation(t == 1.f ? land_ : start_ + diff_ * t);
}

std::unique_ptr<RotateBy> RotateBy::create(float d, float degrees) {
  return std::make_unique<RotateBy>(d, degrees);
}

RotateBy::RotateBy(float d, float degrees) : ActionInterval(d), by_(degrees) {}

void RotateBy::startWithTarget(Node* t) {
  ActionInterval::startWithTarget(t);
  start_ = t->getRotation();
}

void RotateBy::update(float t) {
  if (!target_) return;
  target_->setRotation(t == 1.f ? start_ + by_ : start_ + by_ * t);
}

// ------------------------------------------------------------------ FadeTo / FadeIn / FadeOut

std::unique_ptr<FadeTo> FadeTo::create(float d, uint8_t opacity) {
  return std::make_unique<FadeTo>(d, opacity);
}

FadeTo::FadeTo(float d, uint8_t opacity) : ActionInterval(d), to_(opacity) {}

void FadeTo::startWithTarget(Node* t) {
  ActionInterval::startWithTarget(t);
  from_ = t->getOpacity();
}

void FadeTo::update(float t) {
  if (!target_) return;
  if (t == 1.f) {
    target_->setOpacity(to_);
    return;
  }
  // Overshooting easings may leave 0..255; the opacity stops at the ends.
  const double v = from_ + (static_cast<double>(to_) - from_) * t;
  target_->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))));
}

std::unique_ptr<FadeIn> FadeIn::create(float d) {
  return std::make_unique<FadeIn>(d);
}
FadeIn::FadeIn(float d) : FadeTo(d, 255) {}

std::unique_ptr<FadeOut> FadeOut::create(float d) {
  return std::make_unique<FadeOut>(d);
}
FadeOut::FadeOut(float d) : FadeTo(d, 0) {}

// ------------------------------------------------------------------ Blink

std::unique_ptr<Blink> Blink::create(float d, int times) {
  return std::make_unique<Blink>(d, times);
}

Blink::Blink(float d, int times) : ActionInterval(d), times_(times) {}

void Blink::startWithTarget(Node* t) {
  ActionInterval::startWithTarget(t);
  originalVisible_ = t->isVisible();
}

void Blink::update(float t) {
  if (!target_ || times_ <= 0) return;
  // n slices; hidden in the first half of each, shown in the second.
  const double slice = 1.0 / times_;
  const double m = std::fmod(static_cast<double>(t), slice);
  target_->setVisible(m > slice / 2.0);
}

void Blink::stop() {
  // At t = 1 the formula says hidden; the node gets back what it had before the blinking.
  if (target_) target_->setVisible(originalVisible_);
  ActionInterval::stop();
}

// ------------------------------------------------------------------ DelayTime

std::unique_ptr<DelayTime> DelayTime::create(float d) {
  return std::make_unique<DelayTime>(d);
}
DelayTime::DelayTime(float d) : ActionInterval(d) {}

}  // namespace cb
