#pragma once
// What runs on nodes: the base of every action and the engine's list of running actions. The
// actions themselves (moves, fades, sequences, ...) are in engine/action/action.h; a node only
// needs to hand an action over and take it back.

#include <cstddef>
#include <memory>

#include "engine/core/small_arena.h"

namespace cb {

class Node;

class Action {
 public:
  virtual ~Action() = default;
  // Actions come from the small-object arena: those run together lie together in memory.
  static void* operator new(size_t bytes) { return small_arena::allocate(bytes); }
  static void operator delete(void* p, size_t bytes) noexcept { small_arena::release(p, bytes); }
  // Binds the action to its node and reads start values.
  virtual void startWithTarget(Node* target);
  // Advances by dt seconds of node time.
  virtual void step(float dt) = 0;
  virtual bool isDone() const = 0;
  // Called once when the action ends or is removed.
  virtual void stop();

  Node* getTarget() const { return target_; }
  int getTag() const { return tag_; }
  void setTag(int t) { tag_ = t; }

 protected:
  Node* target_ = nullptr;
  int tag_ = -1;
};
using ActionPtr = std::unique_ptr<Action>;

// The engine's list of running actions. Node::runAction and friends go through it; the Director
// advances it once per frame step for nodes that are running. Actions of a removed node stop at
// once and are freed after the step, so a call-back may remove its own node.
class ActionManager {
 public:
  ActionManager();
  ~ActionManager();
  Action* addAction(ActionPtr action, Node* target);
  void removeAction(Action* action);
  void removeAllActionsFromTarget(Node* target);
  void removeActionByTag(int tag, Node* target);
  Action* getActionByTag(int tag, const Node* target) const;
  size_t getNumberOfRunningActionsInTarget(const Node* target) const;
  size_t totalActions() const;
  // A frame step starts: actions run from now on (in input handlers, say) start with the next
  // step, as those run from call-backs and timers do. The Director calls this first thing in a
  // step; an update() without it starts a step of its own.
  void beginStep();
  // Advances every action whose target is running by dt.
  void update(float dt);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cb
