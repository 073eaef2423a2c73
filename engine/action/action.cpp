// The action base classes: the clock of timed actions and the one-shot step of instants.

#include "engine/action/action.h"

#include <algorithm>

#include "engine/action/action_time.h"

namespace cb {

using action_time::kEpsilon;

// ------------------------------------------------------------------ ActionInterval

ActionInterval::ActionInterval(float d) {
  // Negative and NaN durations mean "at once".
  duration_ = d > 0.f ? d : 0.f;
}

void ActionInterval::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  clock_ = 0.0;
  elapsed_ = 0.f;
  firstTick_ = true;
}

void ActionInterval::step(float dt) {
  firstTick_ = false;
  clock_ += static_cast<double>(std::max(dt, 0.f));
  elapsed_ = static_cast<float>(clock_);
  if (ActionInterval::isDone()) {
    update(1.f);
  } else {
    update(static_cast<float>(std::clamp(clock_ / duration_, 0.0, 1.0)));
  }
}

bool ActionInterval::isDone() const {
  return clock_ >= static_cast<double>(duration_) - kEpsilon;
}

// ------------------------------------------------------------------ ActionInstant

void ActionInstant::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  done_ = false;
}

void ActionInstant::step(float dt) {
  done_ = true;
  update(1.f);
}

}  // namespace cb
