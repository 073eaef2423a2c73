#pragma once
// Timers keyed by (owner node, key): one-shot, repeating at an interval, or every frame. A timer
// fires only while its node is running; timers die with their node (detach removes them).
//
// A timer counts from the moment it is made. A frame step happens at one moment of game time:
// input, actions and timers of the step all see the same clock, so the step a timer is made in
// (in a touch handler, an action's call-back, an update, another timer or a scene's init) does
// not count towards its delay. A 0.5 s timer made at 0.5 s fires at 1.0 s, wherever it was made,
// and no timer fires in the step that made it.

#include <functional>
#include <memory>
#include <string>

namespace cb {

class Node;

class Scheduler {
 public:
  using Callback = std::function<void(float)>;
  Scheduler();
  ~Scheduler();

  // interval 0 = every frame. repeat: number of extra runs after the first, -1 = forever.
  // Leftover time carries over, so a 0.5 s timer fires at 0.5, 1.0, 1.5 ... of node time.
  // Scheduling a key that exists replaces it.
  void schedule(Callback cb, Node* owner, float interval, int repeat, float delay,
                const std::string& key);
  void scheduleOnce(Callback cb, Node* owner, float delay, const std::string& key);
  void unschedule(const std::string& key, Node* owner);
  void unscheduleAllForTarget(Node* owner);
  bool isScheduled(const std::string& key, const Node* owner) const;
  // Per-frame update(dt) calls of a node, from the step after the one that asks for them.
  void scheduleUpdate(Node* owner);
  void unscheduleUpdate(Node* owner);
  size_t timerCount() const;

  // A frame step starts: timers made from now on belong to it. The Director calls this first
  // thing in a step; an update() without it starts a step of its own.
  void beginStep();
  // Fires due timers of running nodes; called once per frame step.
  void update(float dt);

  // The outgoing scene of a transition: timers (and update calls) of its nodes stop. The
  // Director sets it when a transition starts and clears it when that scene is gone.
  void setFrozenScene(const Node* scene);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cb
