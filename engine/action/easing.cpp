// Penner's easing curves, normalised to f(0) = 0 and f(1) = 1, and the action that applies one
// to the progress of another.

#include <cmath>
#include <numbers>

#include "engine/action/action.h"

namespace cb {

namespace {

constexpr double kBack = 1.70158;  // a 10 % overshoot

double bounceOut(double t) {
  constexpr double n = 7.5625;
  constexpr double d = 2.75;
  if (t < 1.0 / d) return n * t * t;
  if (t < 2.0 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

}  // namespace

float easeValue(Ease e, float tf) {
  // The ends are exact, so an eased step still lands on its end value.
  if (tf == 0.f) return 0.f;
  if (tf == 1.f) return 1.f;
  const double t = tf;
  double v = t;
  switch (e) {
    case Ease::SineIn:
      v = 1.0 - std::cos(t * std::numbers::pi / 2.0);
      break;
    case Ease::SineOut:
      v = std::sin(t * std::numbers::pi / 2.0);
      break;
    case Ease::BounceOut:
      v = bounceOut(t);
      break;
    case Ease::BackIn:
      v = (kBack + 1.0) * t * t * t - kBack * t * t;
      break;
    case Ease::BackOut: {
      const double u = t - 1.0;
      v = 1.0 + (kBack + 1.0) * u * u * u + kBack * u * u;
      break;
    }
  }
  return static_cast<float>(v);
}

EaseAction::EaseAction(FiniteActionPtr inner, Ease e)
    : ActionInterval(inner ? inner->getDuration() : 0.f), inner_(std::move(inner)), ease_(e) {}

void EaseAction::startWithTarget(Node* t) {
  ActionInterval::startWithTarget(t);
  if (inner_) inner_->startWithTarget(t);
}

void EaseAction::update(float t) {
  // Back easings leave 0..1 on the way; the inner action extrapolates (a composite never runs a
  // finished step again).
  if (inner_) inner_->update(easeValue(ease_, t));
}

void EaseAction::stop() {
  if (inner_) inner_->stop();
  ActionInterval::stop();
}

std::unique_ptr<EaseAction> EaseSineIn::create(FiniteActionPtr a) {
  return std::make_unique<EaseAction>(std::move(a), Ease::SineIn);
}
std::unique_ptr<EaseAction> EaseSineOut::create(FiniteActionPtr a) {
  return std::make_unique<EaseAction>(std::move(a), Ease::SineOut);
}
std::unique_ptr<EaseAction> EaseBounceOut::create(FiniteActionPtr a) {
  return std::make_unique<EaseAction>(std::move(a), Ease::BounceOut);
}
std::unique_ptr<EaseAction> EaseBackIn::create(FiniteActionPtr a) {
  return std::make_unique<EaseAction>(std::move(a), Ease::BackIn);
}
std::unique_ptr<EaseAction> EaseBackOut::create(FiniteActionPtr a) {
  return std::make_unique<EaseAction>(std::move(a), Ease::BackOut);
}

}  // namespace cb
