// The engine's list of running actions.
//
// Actions are kept in order of arrival (so a frame runs them in the order they were started, the
// same on every run) and indexed by their node. An action starts (reads its start values) on the
// first update after the frame step it was run in, in which its node is running, and advances by
// the whole dt of that update. A frame step is one moment of game time: an action run in it (by
// a touch handler, a call-back or a timer) starts counting with the next step, so a 0.5 s move
// run at 0.5 s ends at 1.0 s wherever it was run.
//
// Safety while the loop runs: a call-back inside an action may remove its own node, stop its own
// or any other action, run new actions or remove the whole scene. A removed action is stopped at
// once and only marked; nothing is freed until the loop is over, and a removed entry's node is
// never looked at again (the node may be gone by then). Actions added during the loop wait for
// the next update.

#include "engine/scene/action_manager.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "engine/core/small_arena.h"
#include "engine/scene/node.h"

namespace cb {

void Action::startWithTarget(Node* target) {
  target_ = target;
}

void Action::stop() {}

namespace {

struct Entry {
  static void* operator new(size_t bytes) { return small_arena::allocate(bytes); }
  static void operator delete(void* p, size_t bytes) noexcept { small_arena::release(p, bytes); }
  ActionPtr action;
  Node* target = nullptr;
  uint64_t runInStep = 0;  // the frame step it was run in (0: between steps)
  bool started = false;
  bool removed = false;
};

// Outside an update, removed entries are swept once this many have piled up (or at the end of
// the next update), so taking down a big scene does not rescan the list once per node.
constexpr size_t kSweepBatch = 64;

}  // namespace

struct ActionManager::Impl {
  std::vector<std::unique_ptr<Entry>> all;
  std::unordered_map<const Node*, std::vector<Entry*>> byTarget;
  size_t live = 0;
  size_t removedPending = 0;
  uint64_t step = 0;    // the frame step under way, or the last one between steps
  bool inStep = false;  // beginStep() was called and update() has not ended that step yet
  int updating = 0;

  void remove(Entry* e) {
    if (e->removed) return;
    e->removed = true;
    --live;
    ++removedPending;
    // An action that never started has nothing to undo.
    if (e->started) e->action->stop();
  }

  void sweepIfIdle() {
    if (updating == 0 && removedPending >= std::max(kSweepBatch, all.size() / 4)) sweep();
  }

  void sweep() {
    if (removedPending == 0) return;
    std::vector<std::unique_ptr<Entry>> dead;
    dead.reserve(removedPending);
    size_t w = 0;
    for (auto& e : all) {
      if (e->removed) {
        dead.push_back(std::move(e));
      } else {
        all[w++] = std::move(e);
      }
    }
    all.resize(w);
    for (const auto& d : dead) {
      auto it = byTarget.find(d->target);
      if (it == byTarget.end()) continue;
      std::erase_if(it->second, [](const Entry* e) { return e->removed; });
      if (it->second.empty()) byTarget.erase(it);
    }
    removedPending = 0;
    // `dead` goes last, once the lists are consistent again: destroying an action destroys
    // whatever its call-backs captured, and that may call back into this manager.
  }

  const std::vector<Entry*>* listOf(const Node* target) const {
    auto it = byTarget.find(target);
    return it == byTarget.end() ? nullptr : &it->second;
  }
};

ActionManager::ActionManager() : impl_(std::make_unique<Impl>()) {}

// Frees every action without stop(): at engine shutdown their nodes may already be gone.
ActionManager::~ActionManager() = default;

Action* ActionManager::addAction(ActionPtr action, Node* target) {
  if (!action || !target) return nullptr;
  auto entry = std::make_unique<Entry>();
  entry->action = std::move(action);
  entry->target = target;
  entry->runInStep = impl_->inStep ? impl_->step : 0;
  Entry* raw = entry.get();
  impl_->all.push_back(std::move(entry));
  impl_->byTarget[target].push_back(raw);
  ++impl_->live;
  return raw->action.get();
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  Entry* found = nullptr;
  // A started action knows its node; one that has not started yet is looked for everywhere.
  if (const auto* list = impl_->listOf(action->getTarget())) {
    for (Entry* e : *list) {
      if (e->action.get() == action && !e->removed) {
        found = e;
        break;
      }
    }
  }
  if (!found) {
    for (const auto& e : impl_->all) {
      if (e->action.get() == action && !e->removed) {
        found = e.get();
        break;
      }
    }
  }
  if (found) impl_->remove(found);
  impl_->sweepIfIdle();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  const auto* list = impl_->listOf(target);
  if (!list) return;
  // A copy: stop() may run code that adds actions to this very node.
  const std::vector<Entry*> entries = *list;
  for (Entry* e : entries) impl_->remove(e);
  impl_->sweepIfIdle();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  const auto* list = impl_->listOf(target);
  if (!list) return;
  for (Entry* e : *list) {
    if (!e->removed && e->action->getTag() == tag) {
      impl_->remove(e);
      break;
    }
  }
  impl_->sweepIfIdle();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  const auto* list = impl_->listOf(target);
  if (!list) return nullptr;
  for (const Entry* e : *list) {
    if (!e->removed && e->action->getTag() == tag) return e->action.get();
  }
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  const auto* list = impl_->listOf(target);
  if (!list) return 0;
  return static_cast<size_t>(
      std::count_if(list->begin(), list->end(), [](const Entry* e) { return !e->removed; }));
}

size_t ActionManager::totalActions() const {
  return impl_->live;
}

void ActionManager::beginStep() {
  ++impl_->step;
  impl_->inStep = true;
}

void ActionManager::update(float dt) {
  Impl& m = *impl_;
  if (m.updating > 0) return;  // no nested updates from inside a call-back
  if (!m.inStep) beginStep();
  struct Guard {
    int& n;
    explicit Guard(int& c) : n(c) { ++n; }
    ~Guard() { --n; }
  };
  {
    Guard guard(m.updating);
    // Entries added during the loop sit beyond `n` and wait for the next update.
    const size_t n = m.all.size();
    for (size_t i = 0; i < n; ++i) {
      Entry* e = m.all[i].get();
      if (e->removed || e->runInStep == m.step || !e->target->isRunning()) continue;
      if (!e->started) {
        e->started = true;
        e->action->startWithTarget(e->target);
        if (e->removed) continue;
      }
      e->action->step(dt);
      if (!e->removed && e->action->isDone()) m.remove(e);
    }
  }
  m.inStep = false;
  m.sweep();
}

}  // namespace cb
