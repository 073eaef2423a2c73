#include "engine/scene/scheduler.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/time_reached.h"
#include "engine/scene/node.h"

namespace cb {

namespace {

// More fires than this in one frame step means a tiny interval against a huge step: stop there.
constexpr int kMaxFiresPerStep = 10000;

struct Timer {
  Node* owner = nullptr;
  std::string key;
  Scheduler::Callback cb;
  double interval = 0;
  int repeat = -1;  // extra runs after the first, -1 forever
  int runs = 0;
  double clock = 0;   // node time since scheduling
  double nextAt = 0;  // node time of the next fire
  double lastAt = 0;
  uint64_t madeInStep = 0;  // the frame step it was made in: that step's time does not count
  bool dead = false;
};

struct UpdateEntry {
  Node* owner = nullptr;
  uint64_t madeInStep = 0;  // its first update comes with the step after this one
  bool dead = false;
};

}  // namespace

struct Scheduler::Impl {
  std::vector<std::unique_ptr<Timer>> timers;
  std::map<std::pair<const Node*, std::string>, Timer*> byKey;
  std::vector<UpdateEntry> updates;
  std::map<const Node*, size_t> updateIndex;  // owner -> index in updates
  const Node* frozen = nullptr;
  uint64_t step = 0;    // the frame step under way, or the last one between steps
  bool inStep = false;  // beginStep() was called and update() has not ended that step yet
  int updating = 0;
  bool needsCompact = false;

  bool active(const Node* owner) const {
    if (!owner->isRunning()) return false;
    if (frozen) {
      const Node* root = owner;
      while (root->getParent()) root = root->getParent();
      if (root == frozen) return false;
    }
    return true;
  }

  void kill(Timer* t) {
    t->dead = true;
    needsCompact = true;
  }

  void compact() {
    if (updating || !needsCompact) return;
    needsCompact = false;
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [](const std::unique_ptr<Timer>& t) { return t->dead; }),
                 timers.end());
    updates.erase(
        std::remove_if(updates.begin(), updates.end(), [](const UpdateEntry& u) { return u.dead; }),
        updates.end());
    updateIndex.clear();
    for (size_t i = 0; i < updates.size(); ++i) updateIndex[updates[i].owner] = i;
  }
};

Scheduler::Scheduler() : impl_(std::make_unique<Impl>()) {}
Scheduler::~Scheduler() = default;

void Scheduler::schedule(Callback cb, Node* owner, float interval, int repeat, float delay,
                         const std::string& key) {
  if (!owner || !cb) return;
  unschedule(key, owner);
  auto t = std::make_unique<Timer>();
  t->owner = owner;
  t->key = key;
  t->cb = std::move(cb);
  t->interval = std::max(0.f, interval);
  t->repeat = repeat < -1 ? -1 : repeat;
  // The first run comes after the delay when there is one, else after one interval.
  t->nextAt = delay > 0.f ? static_cast<double>(delay) : t->interval;
  // Between steps, the last step is over: the next one counts in full.
  t->madeInStep = impl_->inStep ? impl_->step : 0;
  impl_->byKey[{owner, key}] = t.get();
  impl_->timers.push_back(std::move(t));
}

void Scheduler::scheduleOnce(Callback cb, Node* owner, float delay, const std::string& key) {
  schedule(std::move(cb), owner, 0.f, 0, delay, key);
}

void Scheduler::unschedule(const std::string& key, Node* owner) {
  auto it = impl_->byKey.find({owner, key});
  if (it == impl_->byKey.end()) return;
  impl_->kill(it->second);
  impl_->byKey.erase(it);
  impl_->compact();
}

void Scheduler::unscheduleAllForTarget(Node* owner) {
  auto it = impl_->byKey.lower_bound({owner, std::string()});
  while (it != impl_->byKey.end() && it->first.first == owner) {
    impl_->kill(it->second);
    it = impl_->byKey.erase(it);
  }
  unscheduleUpdate(owner);
  impl_->compact();
}

bool Scheduler::isScheduled(const std::string& key, const Node* owner) const {
  return impl_->byKey.count({owner, key}) > 0;
}

void Scheduler::scheduleUpdate(Node* owner) {
  if (!owner || impl_->updateIndex.count(owner)) return;
  impl_->updateIndex[owner] = impl_->updates.size();
  impl_->updates.push_back({owner, impl_->inStep ? impl_->step : 0, false});
}

void Scheduler::unscheduleUpdate(Node* owner) {
  auto it = impl_->updateIndex.find(owner);
  if (it == impl_->updateIndex.end()) return;
  impl_->updates[it->second].dead = true;
  impl_->updateIndex.erase(it);
  impl_->needsCompact = true;
  impl_->compact();
}

size_t Scheduler::timerCount() const {
  return impl_->byKey.size();
}

void Scheduler::setFrozenScene(const Node* scene) {
  impl_->frozen = scene;
}

void Scheduler::beginStep() {
  ++impl_->step;
  impl_->inStep = true;
}

void Scheduler::update(float dt) {
  Impl& m = *impl_;
  if (!m.inStep) beginStep();
  ++m.updating;
  const double step = dt > 0.f ? static_cast<double>(dt) : 0.0;

  // Per-frame update() calls first, in the order they were asked for. Entries made in this step
  // (before the pass or during it) get their first call, and its dt, with the next one.
  const size_t updateCount = m.updates.size();
  for (size_t i = 0; i < updateCount; ++i) {
    UpdateEntry u = m.updates[i];
    if (u.dead || u.madeInStep == m.step || !m.active(u.owner)) continue;
    u.owner->update(dt);
  }

  // Then the keyed timers, oldest first. A timer made in this step (before the pass or during it)
  // starts counting with the next one.
  const size_t timerCount = m.timers.size();
  for (size_t i = 0; i < timerCount; ++i) {
    Timer* t = m.timers[i].get();
    if (t->dead || t->madeInStep == m.step || !m.active(t->owner)) continue;
    t->clock += step;
    int fires = 0;
    while (!t->dead && timeReached(t->clock, t->nextAt) && fires < kMaxFiresPerStep) {
      ++fires;
      float arg = t->interval == 0 ? dt : static_cast<float>(t->nextAt - t->lastAt);
      t->lastAt = t->nextAt;
      ++t->runs;
      bool last = t->repeat >= 0 && t->runs > t->repeat;
      if (last) {
        // Gone before the call, so the call may schedule the same key again.
        auto it = m.byKey.find({t->owner, t->key});
        if (it != m.byKey.end() && it->second == t) m.byKey.erase(it);
        m.kill(t);
      }
      t->cb(arg);
      if (t->dead) break;
      if (t->interval == 0) {
        // Every frame from now on: due again at the next step, however short.
        t->nextAt = t->clock;
        break;
      }
      t->nextAt += t->interval;
      // The node may have left the scene in the call.
      if (!m.active(t->owner)) break;
    }
  }

  --m.updating;
  m.inStep = false;
  m.compact();
}

}  // namespace cb
