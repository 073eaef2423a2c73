#include "engine/scene/event_dispatcher.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace cb {

namespace {

struct Listener {
  ListenerId id = 0;
  Node* owner = nullptr;
  bool isKey = false;
  TouchListener touch;
  KeyListener key;
  bool enabled = true;
  bool removed = false;
};

struct QueuedInput {
  bool isKey = false;
  bool keyPressed = false;  // a key going down (else: going up)
  TouchPhase phase = TouchPhase::Began;
  int finger = 0;
  Vec2 location;
  Pointer pointer = Pointer::Finger;
  KeyCode key = KeyCode::Other;
};

// One finger that is down: its touch and the listeners that claimed it, top-most first.
struct Finger {
  Touch touch;
  std::vector<ListenerId> claims;
};

}  // namespace

struct EventDispatcher::Impl {
  std::map<ListenerId, std::unique_ptr<Listener>> listeners;
  std::unordered_map<const Node*, std::vector<ListenerId>> byOwner;  // in order of adding
  ListenerId nextId = 1;
  std::vector<QueuedInput> queue;
  std::map<int, std::unique_ptr<Finger>> fingers;
  int dispatching = 0;
  bool needsCompact = false;
  bool dropRest = false;  // the scene changed during the dispatch under way
  bool mouseSeen = false;
  bool fingerSeen = false;

  Listener* find(ListenerId id) {
    auto it = listeners.find(id);
    return it == listeners.end() || it->second->removed ? nullptr : it->second.get();
  }

  void remove(Listener* l) {
    if (l->removed) return;
    l->removed = true;
    auto it = byOwner.find(l->owner);
    if (it != byOwner.end()) {
      auto& ids = it->second;
      ids.erase(std::remove(ids.begin(), ids.end(), l->id), ids.end());
      if (ids.empty()) byOwner.erase(it);
    }
    needsCompact = true;
    compact();
  }

  // Listeners are freed only when no dispatch holds pointers to them.
  void compact() {
    if (dispatching || !needsCompact) return;
    needsCompact = false;
    for (auto it = listeners.begin(); it != listeners.end();) {
      if (it->second->removed) {
        it = listeners.erase(it);
      } else {
        ++it;
      }
    }
  }

  // A listener may be called: not removed, enabled, and its node is in the running scene.
  bool callable(const Listener* l, const Scene* running) const {
    return l && !l->removed && l->enabled && l->owner->isRunning() &&
           l->owner->getScene() == running;
  }

  // The nodes of the scene in draw order (what is drawn first comes first).
  void collect(Node* n, std::vector<Node*>& out) const {
    const auto& children = n->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collect(children[i], out);
    out.push_back(n);
    for (; i < children.size(); ++i) collect(children[i], out);
  }

  // The listeners of one kind in dispatch order: the node drawn on top first; listeners of one
  // node in the order they were added.
  std::vector<Listener*> ordered(Scene* running, bool keys) {
    std::vector<Listener*> out;
    if (byOwner.empty()) return out;
    std::vector<Node*> nodes;
    collect(running, nodes);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
      auto found = byOwner.find(*it);
      if (found == byOwner.end()) continue;
      for (ListenerId id : found->second) {
        Listener* l = find(id);
        if (l && l->isKey == keys) out.push_back(l);
      }
    }
    return out;
  }

  void began(Scene* running, int fingerId, Vec2 p) {
    // A finger that goes down again without having gone up: its old touch is cancelled first.
    if (fingers.count(fingerId)) finish(running, TouchPhase::Cancelled, fingerId, p);
    auto f = std::make_unique<Finger>();
    f->touch.id = fingerId;
    f->touch.location = f->touch.previousLocation = f->touch.startLocation = p;
    Finger* finger = f.get();
    fingers[fingerId] = std::move(f);

    Event event;
    for (Listener* l : ordered(running, false)) {
      if (!callable(l, running) || !l->touch.onTouchBegan) continue;
      bool claimed = l->touch.onTouchBegan(&finger->touch, &event);
      if (claimed) finger->claims.push_back(l->id);
      if (event.isStopped() || (claimed && l->touch.swallowTouches)) break;
    }
  }

  void moved(Scene* running, int fingerId, Vec2 p) {
    auto it = fingers.find(fingerId);
    if (it == fingers.end()) return;
    Finger* finger = it->second.get();
    finger->touch.previousLocation = finger->touch.location;
    finger->touch.location = p;
    Event event;
    std::vector<ListenerId> claims = finger->claims;
    for (ListenerId id : claims) {
      Listener* l = find(id);
      if (!callable(l, running)) continue;
      if (l->touch.onTouchMoved) l->touch.onTouchMoved(&finger->touch, &event);
      if (event.isStopped()) break;
    }
  }

  void finish(Scene* running, TouchPhase phase, int fingerId, Vec2 p) {
    auto it = fingers.find(fingerId);
    if (it == fingers.end()) return;
    // Out of the table before the calls, so a call that queues a new touch of this finger
    // starts afresh; the touch itself lives until the calls are done.
    std::unique_ptr<Finger> finger = std::move(it->second);
    fingers.erase(it);
    finger->touch.previousLocation = finger->touch.location;
    finger->touch.location = p;
    Event event;
    for (ListenerId id : finger->claims) {
      Listener* l = find(id);
      if (!callable(l, running)) continue;
      auto& fn = phase == TouchPhase::Ended ? l->touch.onTouchEnded : l->touch.onTouchCancelled;
      if (fn) fn(&finger->touch, &event);
      if (event.isStopped()) break;
    }
  }

  void queueKey(KeyCode k, bool pressed) {
    QueuedInput q;
    q.isKey = true;
    q.keyPressed = pressed;
    q.key = k;
    queue.push_back(q);
  }

  void key(Scene* running, KeyCode k, bool pressed) {
    for (Listener* l : ordered(running, true)) {
      if (!callable(l, running)) continue;
      auto& fn = pressed ? l->key.onKeyPressed : l->key.onKeyReleased;
      if (fn) fn(k);
    }
  }
};

EventDispatcher::EventDispatcher() : impl_(std::make_unique<Impl>()) {}
EventDispatcher::~EventDispatcher() = default;

ListenerId EventDispatcher::addTouchListener(Node* owner, TouchListener listener) {
  if (!owner) return 0;
  auto l = std::make_unique<Listener>();
  l->id = impl_->nextId++;
  l->owner = owner;
  l->touch = std::move(listener);
  ListenerId id = l->id;
  impl_->byOwner[owner].push_back(id);
  impl_->listeners[id] = std::move(l);
  return id;
}

ListenerId EventDispatcher::addKeyListener(Node* owner, std::function<void(KeyCode)> onKey) {
  return addKeyListener(owner, KeyListener{nullptr, std::move(onKey)});
}

ListenerId EventDispatcher::addKeyListener(Node* owner, KeyListener onKey) {
  if (!owner) return 0;
  auto l = std::make_unique<Listener>();
  l->id = impl_->nextId++;
  l->owner = owner;
  l->isKey = true;
  l->key = std::move(onKey);
  ListenerId id = l->id;
  impl_->byOwner[owner].push_back(id);
  impl_->listeners[id] = std::move(l);
  return id;
}

void EventDispatcher::removeListener(ListenerId id) {
  if (Listener* l = impl_->find(id)) impl_->remove(l);
}

void EventDispatcher::removeListenersFor(Node* owner) {
  auto it = impl_->byOwner.find(owner);
  if (it == impl_->byOwner.end()) return;
  std::vector<ListenerId> ids = it->second;
  for (ListenerId id : ids) removeListener(id);
}

void EventDispatcher::setListenerEnabled(ListenerId id, bool enabled) {
  if (Listener* l = impl_->find(id)) l->enabled = enabled;
}

void EventDispatcher::queueTouch(TouchPhase phase, int finger, Vec2 location, Pointer pointer) {
  QueuedInput q;
  q.phase = phase;
  q.finger = finger;
  q.location = location;
  q.pointer = pointer;
  impl_->queue.push_back(q);
}

void EventDispatcher::queueKeyPress(KeyCode key) {
  impl_->queueKey(key, true);
}

void EventDispatcher::queueKeyRelease(KeyCode key) {
  impl_->queueKey(key, false);
}

bool EventDispatcher::mouseIsThePointer() const {
  return impl_->mouseSeen && !impl_->fingerSeen;
}

void EventDispatcher::dispatchQueued(Scene* running, bool blocked) {
  Impl& m = *impl_;
  if (m.queue.empty()) return;
  // Input queued by a callback waits for the next frame step.
  std::vector<QueuedInput> queue;
  queue.swap(m.queue);
  ++m.dispatching;
  m.dropRest = false;
  for (const QueuedInput& q : queue) {
    if (m.dropRest) blocked = true;
    if (q.isKey) {
      if (!blocked && running) m.key(running, q.key, q.keyPressed);
      continue;
    }
    (q.pointer == Pointer::Mouse ? m.mouseSeen : m.fingerSeen) = true;
    if (onTouchObserved) onTouchObserved(q.phase, q.finger, q.location);
    if (blocked || !running) {
      // Ignored; a finger that goes down or up now leaves nothing behind to be continued.
      if (q.phase != TouchPhase::Moved) m.fingers.erase(q.finger);
      continue;
    }
    switch (q.phase) {
      case TouchPhase::Began:
        m.began(running, q.finger, q.location);
        break;
      case TouchPhase::Moved:
        m.moved(running, q.finger, q.location);
        break;
      case TouchPhase::Ended:
      case TouchPhase::Cancelled:
        m.finish(running, q.phase, q.finger, q.location);
        break;
    }
  }
  --m.dispatching;
  m.dropRest = false;
  m.compact();
}

void EventDispatcher::dropRestOfDispatch() {
  if (impl_->dispatching) impl_->dropRest = true;
}

size_t EventDispatcher::listenerCount() const {
  size_t n = 0;
  for (const auto& [id, l] : impl_->listeners) {
    if (!l->removed) ++n;
  }
  return n;
}

}  // namespace cb
