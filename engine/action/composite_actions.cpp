// Sequence, spawn, repeat N and repeat forever.
//
// Composites keep their clock in double seconds and walk their parts in order, so leftover time
// carries across step boundaries within one frame: a repeat-forever of (delay 0.2, call-back)
// calls back every 0.2 s of node time however the frames fall. A part whose time has come is
// started then (a "-to" part reads its start value at that moment), and a finished part gets
// update(1) and stop() exactly once, even when one long frame skips over it.
//
// A part may run game code (a call-back) that stops the whole action: the action manager then
// calls stop() on the top action at once, which reaches down to the running part. Each
// composite notices its own stopped_ flag after every call into a part and returns without
// touching anything more.

#include <algorithm>
#include <cmath>

#include "engine/action/action.h"
#include "engine/action/action_time.h"

namespace cb {

using action_time::kEnd;
using action_time::kEpsilon;
using action_time::localProgress;

namespace {

template <class P>
std::vector<P> withoutNulls(std::vector<P> v) {
  v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
  return v;
}

}  // namespace

// ------------------------------------------------------------------ Sequence

std::unique_ptr<Sequence> Sequence::create(std::vector<FiniteActionPtr> steps) {
  return std::make_unique<Sequence>(std::move(steps));
}

Sequence::Sequence(std::vector<FiniteActionPtr> steps) : ActionInterval(0.f) {
  steps = withoutNulls(std::move(steps));
  count_ = steps.size();
  if (count_ > kInlineParts) more_.resize(count_);
  parts_ = count_ > kInlineParts ? more_.data() : inline_.data();
  double t = 0.0;
  for (size_t i = 0; i < count_; ++i) {
    parts_[i].start = t;
    t += static_cast<double>(steps[i]->getDuration());
    parts_[i].action = std::move(steps[i]);
  }
  duration_ = static_cast<float>(t);
}

void Sequence::startWithTarget(Node* t) {
  ActionInterval::startWithTarget(t);
  current_ = 0;
  currentStarted_ = false;
  stopped_ = false;
}

void Sequence::advanceTo(double e) {
  const size_t n = count_;
  while (current_ < n) {
    FiniteTimeAction* s = parts_[current_].action.get();
    const double t0 = parts_[current_].start;
    const double d = s->getDuration();
    if (!currentStarted_) {
      // The first step starts with the sequence; a later one when the clock reaches it.
      if (current_ > 0 && e < t0 - kEpsilon) return;
      currentStarted_ = true;
      s->startWithTarget(target_);
      if (stopped_) return;
    }
    if (d <= kEpsilon || e >= t0 + d - kEpsilon) {
      s->update(1.f);
      if (stopped_) return;
      currentStarted_ = false;
      ++current_;
      s->stop();
      if (stopped_) return;
      continue;  // the rest of the time goes to the next step
    }
    s->update(localProgress(e - t0, d));
    return;
  }
}

void Sequence::step(float dt) {
  firstTick_ = false;
  clock_ += static_cast<double>(std::max(dt, 0.f));
  elapsed_ = static_cast<float>(clock_);
  advanceTo(clock_);
}

void Sequence::update(float t) {
  // Under easing the progress may go back; finished steps never run again.
  advanceTo(t >= 1.f ? kEnd : static_cast<double>(t) * duration_);
}

bool Sequence::isDone() const {
  return current_ >= count_;
}

void Sequence::stop() {
  stopped_ = true;
  if (currentStarted_ && current_ < count_) {
    currentStarted_ = false;
    parts_[current_].action->stop();
  }
  ActionInterval::stop();
}

// ------------------------------------------------------------------ Spawn

std::unique_ptr<Spawn> Spawn::create(std::vector<FiniteActionPtr> parts) {
  return std::make_unique<Spawn>(std::move(parts));
}

Spawn::Spawn(std::vector<FiniteActionPtr> parts)
    : ActionInterval(0.f), parts_(withoutNulls(std::move(parts))) {
  float d = 0.f;
  for (const auto& p : parts_) d = std::max(d, p->getDuration());
  duration_ = d;
}

void Spawn::startWithTarget(Node* t) {
  ActionInterval::startWithTarget(t);
  stopped_ = false;
  finished_.assign(parts_.size(), false);
  for (auto& p : parts_) p->startWithTarget(t);
}

void Spawn::update(float t) {
  const double e = t >= 1.f ? kEnd : static_cast<double>(t) * duration_;
  for (size_t i = 0; i < parts_.size(); ++i) {
    if (finished_[i]) continue;
    FiniteTimeAction* p = parts_[i].get();
    const double d = p->getDuration();
    if (d <= kEpsilon || e >= d - kEpsilon) {
      // A shorter part ends and then idles until the longest one is done.
      p->update(1.f);
      if (stopped_) return;
      finished_[i] = true;
      p->stop();
    } else {
      p->update(localProgress(e, d));
    }
    if (stopped_) return;
  }
}

void Spawn::stop() {
  stopped_ = true;
  for (size_t i = 0; i < finished_.size(); ++i) {
    if (finished_[i]) continue;
    finished_[i] = true;
    parts_[i]->stop();
  }
  ActionInterval::stop();
}

// ------------------------------------------------------------------ Repeat

std::unique_ptr<Repeat> Repeat::create(FiniteActionPtr inner, unsigned times) {
  return std::make_unique<Repeat>(std::move(inner), times);
}

Repeat::Repeat(FiniteActionPtr inner, unsigned times)
    : ActionInterval(0.f), inner_(std::move(inner)), times_(inner_ ? times : 0) {
  duration_ =
      inner_ ? static_cast<float>(static_cast<double>(inner_->getDuration()) * times_) : 0.f;
}

void Repeat::startWithTarget(Node* t) {
  ActionInterval::startWithTarget(t);
  done_ = 0;
  innerRunning_ = false;
  stopped_ = false;
}

void Repeat::advanceTo(double e) {
  // Zero passes: done at once, the inner action never runs.
  if (!inner_) return;
  const double d = inner_->getDuration();
  while (done_ < times_) {
    if (!innerRunning_) {
      // Each pass starts afresh: "by" parts add up, "to" parts go on from where they ended.
      innerRunning_ = true;
      inner_->startWithTarget(target_);
      if (stopped_) return;
    }
    const double passStart = static_cast<double>(done_) * d;
    if (d <= kEpsilon || e >= passStart + d - kEpsilon) {
      inner_->update(1.f);
      if (stopped_) return;
      innerRunning_ = false;
      ++done_;
      inner_->stop();
      if (stopped_) return;
      continue;
    }
    inner_->update(localProgress(e - passStart, d));
    return;
  }
}

void Repeat::step(float dt) {
  firstTick_ = false;
  clock_ += static_cast<double>(std::max(dt, 0.f));
  elapsed_ = static_cast<float>(clock_);
  advanceTo(clock_);
}

void Repeat::update(float t) {
  const double total = inner_ ? static_cast<double>(inner_->getDuration()) * times_ : 0.0;
  advanceTo(t >= 1.f ? kEnd : static_cast<double>(t) * total);
}

bool Repeat::isDone() const {
  return done_ >= times_;
}

void Repeat::stop() {
  stopped_ = true;
  if (innerRunning_) {
    innerRunning_ = false;
    inner_->stop();
  }
  ActionInterval::stop();
}

// ------------------------------------------------------------------ RepeatForever

namespace {
// One frame never runs more passes than this; beyond it the rest of the frame is dropped (only a
// frame of absurd length with a very short inner action gets there).
constexpr int kMaxPassesPerStep = 100000;
}  // namespace

std::unique_ptr<RepeatForever> RepeatForever::create(FiniteActionPtr inner) {
  return std::make_unique<RepeatForever>(std::move(inner));
}

RepeatForever::RepeatForever(FiniteActionPtr inner) : inner_(std::move(inner)) {}

void RepeatForever::startWithTarget(Node* t) {
  Action::startWithTarget(t);
  elapsed_ = 0.0;
  stopped_ = false;
  innerRunning_ = false;
  if (inner_) {
    innerRunning_ = true;
    inner_->startWithTarget(t);
  }
}

void RepeatForever::step(float dt) {
  if (!inner_ || stopped_) return;
  const double d = inner_->getDuration();
  if (d <= kEpsilon) {
    // A zero-length pass takes no time: run it once per frame step, never in an endless loop.
    if (!innerRunning_) {
      innerRunning_ = true;
      inner_->startWithTarget(target_);
      if (stopped_) return;
    }
    inner_->update(1.f);
    if (stopped_) return;
    innerRunning_ = false;
    inner_->stop();
    return;
  }
  elapsed_ += static_cast<double>(std::max(dt, 0.f));
  int passes = 0;
  while (elapsed_ >= d - kEpsilon) {
    if (!innerRunning_) {
      innerRunning_ = true;
      inner_->startWithTarget(target_);
      if (stopped_) return;
    }
    inner_->update(1.f);
    if (stopped_) return;
    innerRunning_ = false;
    inner_->stop();
    if (stopped_) return;
    elapsed_ -= d;  // the leftover goes into the next pass
    if (++passes >= kMaxPassesPerStep) {
      elapsed_ = std::fmod(std::max(elapsed_, 0.0), d);
      break;
    }
  }
  if (!innerRunning_) {
    innerRunning_ = true;
    inner_->startWithTarget(target_);
    if (stopped_) return;
  }
  inner_->update(localProgress(elapsed_, d));
}

void RepeatForever::stop() {
  stopped_ = true;
  if (innerRunning_) {
    innerRunning_ = false;
    inner_->stop();
  }
  Action::stop();
}

}  // namespace cb
