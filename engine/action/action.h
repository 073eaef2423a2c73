#pragma once
// Timed actions on nodes. Every create() returns a unique_ptr; composites take ownership of their
// parts and Node::runAction takes ownership of the whole. An action object runs on one node once.
//
// Semantics (the game relies on them):
// - A "-to" action reads its start value when it starts (inside a sequence: when its turn comes).
// - Leftover time carries across sequence steps and repeats, so a repeat-forever of
//   (delay 0.2, call-back) calls back exactly every 0.2 s.
// - An instant step fires exactly once per pass, even when one long frame skips over it.
// - A 0-second interval completes at once (a 0-second move lands in the frame it is reached).
// - Several actions may run on one node together.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/scene/action_manager.h"

namespace cb {

// An action with a known duration (everything but repeat-forever).
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }
  // Progress 0..1 (may leave the range under back easing).
  virtual void update(float t) = 0;

 protected:
  float duration_ = 0.f;
};
using FiniteActionPtr = std::unique_ptr<FiniteTimeAction>;

// Base of the timed actions: step() accumulates elapsed time and calls update(min(1, e/d)).
class ActionInterval : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override;
  float getElapsed() const { return elapsed_; }

 protected:
  explicit ActionInterval(float d);
  float elapsed_ = 0.f;
  bool firstTick_ = true;
  double clock_ = 0.0;  // elapsed time kept exactly; elapsed_ mirrors it
};

// Base of the instant actions: they fire on their first step.
class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return done_; }

 protected:
  bool done_ = false;
};

// ------------------------------------------------------------------ interval actions
class MoveTo : public ActionInterval {
 public:
  static std::unique_ptr<MoveTo> create(float d, const Vec2& to);
  void startWithTarget(Node* t) override;
  void update(float t) override;
  explicit MoveTo(float d, const Vec2& to);

 protected:
  Vec2 start_, delta_, end_;
  bool isBy_ = false;
  // Moves stack: a change made by someone else since our last update shifts our path.
  Vec2 previous_, shift_;
};

class MoveBy : public MoveTo {
 public:
  static std::unique_ptr<MoveBy> create(float d, const Vec2& by);
  void startWithTarget(Node* t) override;
  explicit MoveBy(float d, const Vec2& by);
};

// A parabolic hop per jump on top of the linear travel: int(jumps) hops of `height`.
class JumpBy : public ActionInterval {
 public:
  static std::unique_ptr<JumpBy> create(float d, const Vec2& by, float height, int jumps);
  void startWithTarget(Node* t) override;
  void update(float t) override;
  JumpBy(float d, const Vec2& by, float height, int jumps);

 protected:
  Vec2 start_, delta_;
  float height_;
  int jumps_;
  Vec2 previous_, shift_;
  Vec2 landing_;  // jump-to: the exact end point
  bool hasLanding_ = false;
};

class JumpTo : public JumpBy {
 public:
  static std::unique_ptr<JumpTo> create(float d, const Vec2& to, float height, int jumps);
  void startWithTarget(Node* t) override;
  JumpTo(float d, const Vec2& to, float height, int jumps);

 private:
  Vec2 end_;
};

class ScaleTo : public ActionInterval {
 public:
  static std::unique_ptr<ScaleTo> create(float d, float s);
  static std::unique_ptr<ScaleTo> create(float d, float sx, float sy);
  void startWithTarget(Node* t) override;
  void update(float t) override;
  ScaleTo(float d, float sx, float sy);

 private:
  float startX_ = 1, startY_ = 1, endX_, endY_;
};

// Takes the short way round (350 -> 10 turns +20; an exact 180 turns +180).
class RotateTo : public ActionInterval {
 public:
  static std::unique_ptr<RotateTo> create(float d, float degrees);
  void startWithTarget(Node* t) override;
  void update(float t) override;
  RotateTo(float d, float degrees);

 private:
  float start_ = 0, diff_ = 0, end_;
  float land_ = 0;  // the value at t = 1
};

class RotateBy : public ActionInterval {
 public:
  static std::unique_ptr<RotateBy> create(float d, float degrees);
  void startWithTarget(Node* t) override;
  void update(float t) override;
  RotateBy(float d, float degrees);

 private:
  float start_ = 0, by_;
};

class FadeTo : public ActionInterval {
 public:
  static std::unique_ptr<FadeTo> create(float d, uint8_t opacity);
  void startWithTarget(Node* t) override;
  void update(float t) override;
  FadeTo(float d, uint8_t opacity);

 protected:
  uint8_t from_ = 255, to_;
};

class FadeIn : public FadeTo {
 public:
  static std::unique_ptr<FadeIn> create(float d);
  explicit FadeIn(float d);
};

class FadeOut : public FadeTo {
 public:
  static std::unique_ptr<FadeOut> create(float d);
  explicit FadeOut(float d);
};

// Hidden in the first half of each of n slices, shown in the second; restores the node's
// visibility when it ends or is stopped.
class Blink : public ActionInterval {
 public:
  static std::unique_ptr<Blink> create(float d, int times);
  void startWithTarget(Node* t) override;
  void update(float t) override;
  void stop() override;
  Blink(float d, int times);

 private:
  int times_;
  bool originalVisible_ = true;
};

class DelayTime : public ActionInterval {
 public:
  static std::unique_ptr<DelayTime> create(float d);
  void update(float t) override {}
  explicit DelayTime(float d);
};

// Progress of a ProgressTimer target from its current percentage to `percent` (0..100).
class ProgressTo : public ActionInterval {
 public:
  static std::unique_ptr<ProgressTo> create(float d, float percent);
  void startWithTarget(Node* t) override;
  void update(float t) override;
  ProgressTo(float d, float percent);

 private:
  float from_ = 0, to_;
};

// ------------------------------------------------------------------ instant actions
class CallFunc : public ActionInstant {
 public:
  static std::unique_ptr<CallFunc> create(std::function<void()> fn);
  void update(float t) override;
  explicit CallFunc(std::function<void()> fn);

 private:
  std::function<void()> fn_;
};

// Calls back with the node running the action.
class CallFuncN : public ActionInstant {
 public:
  static std::unique_ptr<CallFuncN> create(std::function<void(Node*)> fn);
  void update(float t) override;
  explicit CallFuncN(std::function<void(Node*)> fn);

 private:
  std::function<void(Node*)> fn_;
};

// Removes the node from its parent (safe: it is destroyed at the end of the frame step).
class RemoveSelf : public ActionInstant {
 public:
  static std::unique_ptr<RemoveSelf> create();
  void update(float t) override;
};

class Show : public ActionInstant {
 public:
  static std::unique_ptr<Show> create();
  void update(float t) override;
};

class Hide : public ActionInstant {
 public:
  static std::unique_ptr<Hide> create();
  void update(float t) override;
};

class Place : public ActionInstant {
 public:
  static std::unique_ptr<Place> create(const Vec2& p);
  void update(float t) override;
  explicit Place(const Vec2& p) : pos_(p) {}

 private:
  Vec2 pos_;
};

// ------------------------------------------------------------------ composites
class Sequence : public ActionInterval {
 public:
  static std::unique_ptr<Sequence> create(std::vector<FiniteActionPtr> steps);
  template <class... A>
  static std::unique_ptr<Sequence> create(A&&... steps) {
    std::vector<FiniteActionPtr> v;
    (v.push_back(FiniteActionPtr(std::forward<A>(steps))), ...);
    return create(std::move(v));
  }
  void startWithTarget(Node* t) override;
  void step(float dt) override;
  void update(float t) override;
  void stop() override;
  bool isDone() const override;
  explicit Sequence(std::vector<FiniteActionPtr> steps);
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;

 private:
  void advanceTo(double e);

  // A step and when it starts. A short sequence (most are) keeps its steps inside itself, so
  // stepping it reads no memory elsewhere; a longer one keeps them in one array of its own.
  struct Part {
    FiniteActionPtr action;
    double start = 0;
  };
  static constexpr size_t kInlineParts = 4;
  std::array<Part, kInlineParts> inline_;
  std::vector<Part> more_;
  Part* parts_ = nullptr;  // inline_ or more_
  size_t count_ = 0;
  size_t current_ = 0;
  bool currentStarted_ = false;
  bool stopped_ = false;
};

class Spawn : public ActionInterval {
 public:
  static std::unique_ptr<Spawn> create(std::vector<FiniteActionPtr> parts);
  template <class... A>
  static std::unique_ptr<Spawn> create(A&&... parts) {
    std::vector<FiniteActionPtr> v;
    (v.push_back(FiniteActionPtr(std::forward<A>(parts))), ...);
    return create(std::move(v));
  }
  void startWithTarget(Node* t) override;
  void update(float t) override;
  void stop() override;
  explicit Spawn(std::vector<FiniteActionPtr> parts);

 private:
  std::vector<FiniteActionPtr> parts_;
  std::vector<bool> finished_;
  bool stopped_ = false;
};

class Repeat : public ActionInterval {
 public:
  static std::unique_ptr<Repeat> create(FiniteActionPtr inner, unsigned times);
  void startWithTarget(Node* t) override;
  void step(float dt) override;
  void update(float t) override;
  bool isDone() const override;
  void stop() override;
  Repeat(FiniteActionPtr inner, unsigned times);

 private:
  void advanceTo(double e);

  FiniteActionPtr inner_;
  unsigned times_;
  unsigned done_ = 0;
  bool innerRunning_ = false;
  bool stopped_ = false;
};

// Never done. A zero-duration inner action runs once per frame step.
class RepeatForever : public Action {
 public:
  static std::unique_ptr<RepeatForever> create(FiniteActionPtr inner);
  void startWithTarget(Node* t) override;
  void step(float dt) override;
  bool isDone() const override { return false; }
  void stop() override;
  explicit RepeatForever(FiniteActionPtr inner);

 private:
  FiniteActionPtr inner_;
  double elapsed_ = 0.0;
  bool innerRunning_ = false;
  bool stopped_ = false;
};

// ------------------------------------------------------------------ easing (Penner)
enum class Ease { SineIn, SineOut, BounceOut, BackIn, BackOut };
// f(t) for t in [0,1], f(0)=0, f(1)=1.
float easeValue(Ease e, float t);

class EaseAction : public ActionInterval {
 public:
  void startWithTarget(Node* t) override;
  void update(float t) override;
  void stop() override;
  EaseAction(FiniteActionPtr inner, Ease e);

 private:
  FiniteActionPtr inner_;
  Ease ease_;
};

struct EaseSineIn {
  static std::unique_ptr<EaseAction> create(FiniteActionPtr a);
};
struct EaseSineOut {
  static std::unique_ptr<EaseAction> create(FiniteActionPtr a);
};
struct EaseBounceOut {
  static std::unique_ptr<EaseAction> create(FiniteActionPtr a);
};
struct EaseBackIn {
  static std::unique_ptr<EaseAction> create(FiniteActionPtr a);
};
struct EaseBackOut {
  static std::unique_ptr<EaseAction> create(FiniteActionPtr a);
};

}  // namespace cb
