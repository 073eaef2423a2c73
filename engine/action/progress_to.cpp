/*
 * Moves a progress timer's percentage in a straight line from the value it holds when the action
 * starts to a given one; on any other kind of node it changes nothing.
 */
#include "engine/action/action.h"
#include "engine/scene/progress_timer.h"

namespace cb {

std::unique_ptr<ProgressTo> ProgressTo::create(float d, float percent) {
  return std::make_unique<ProgressTo>(d, percent);
}

ProgressTo::ProgressTo(float d, float percent) : ActionInterval(d), to_(percent) {}

void ProgressTo::startWithTarget(Node* t) {
  ActionInterval::startWithTarget(t);
  auto* timer = dynamic_cast<ProgressTimer*>(t);
  from_ = timer ? timer->getPercentage() : 0.f;
}

void ProgressTo::update(float t) {
  if (auto* timer = dynamic_cast<ProgressTimer*>(target_))
    timer->setPercentage(from_ + (to_ - from_) * t);
}

}  // namespace cb
