#include "game/toolkit/scene_player.h"

#include "engine/runtime/engine.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/scene/node.h"
#include "game/core/game_state.h"

AutoplayHands::AutoplayHands(uint64_t seed, float reaction) : reaction_(reaction), random_(seed) {}

bool AutoplayHands::ready(const cb::Node* target) {
  if (lookTarget_ != target) {
    lookTarget_ = target;
    lookUntil_ = now_ + reaction_;
  }
  return now_ >= lookUntil_;
}

void AutoplayHands::wait(double seconds) {
  readyAt_ = now_ + seconds;
}

void AutoplayHands::down(cb::Vec2 p, int finger) {
  queue_.push_back({static_cast<int>(cb::TouchPhase::Began), finger, p, 0});
}
void AutoplayHands::move(cb::Vec2 p, int finger) {
  queue_.push_back({static_cast<int>(cb::TouchPhase::Moved), finger, p, 0});
}
void AutoplayHands::up(cb::Vec2 p, int finger) {
  queue_.push_back({static_cast<int>(cb::TouchPhase::Ended), finger, p, 0});
}
void AutoplayHands::pause(double seconds) {
  queue_.push_back({-1, 0, {}, seconds});
}

void AutoplayHands::tap(const cb::Node* node) {
  tapAt(screenCentre(node));
}

void AutoplayHands::tapAt(cb::Vec2 p) {
  down(p);
  up(p);
  lookTarget_ = nullptr;
}

void AutoplayHands::drag(cb::Vec2 from, cb::Vec2 to, int steps) {
  down(from);
  for (int i = 1; i <= steps; ++i) move(from + (to - from) * (static_cast<float>(i) / steps));
  // Hold still a moment before letting go, so a strip does not glide on.
  for (int i = 0; i < 6; ++i) move(to);
  up(to);
  lookTarget_ = nullptr;
}

cb::Rect AutoplayHands::screenBox(const cb::Node* node) {
  const cb::Size s = node->getContentSize();
  return node->getNodeToWorldTransform().applyRect(cb::Rect(0, 0, s.width, s.height));
}

cb::Vec2 AutoplayHands::screenCentre(const cb::Node* node) {
  return screenBox(node).center();
}

cb::Vec2 AutoplayHands::screenPoint(const cb::Node* node, cb::Vec2 local) {
  return node->getNodeToWorldTransform().apply(local);
}

uint32_t AutoplayHands::random(uint32_t n) {
  return n == 0 ? 0 : random_.next() % n;
}

bool AutoplayHands::chance(float p) {
  return random_.zeroToOne() < p;
}

void AutoplayHands::served(bool happy) {
  pendingServed_ = true;
  pendingHappy_ = happy;
  pendingWho_ = customer_;
  customer_ = {};
  haveCustomer_ = false;
  ++served_;
}

bool AutoplayHands::takeServed(bool& happy, AutoplayCustomer& who) {
  if (!pendingServed_) return false;
  pendingServed_ = false;
  happy = pendingHappy_;
  who = pendingWho_;
  return true;
}

bool AutoplayHands::deliver() {
  if (pauseUntil_ >= 0) {
    if (now_ < pauseUntil_) return true;
    pauseUntil_ = -1;
  }
  if (queue_.empty()) return false;
  const Event e = queue_.front();
  queue_.pop_front();
  if (e.phase < 0) {
    pauseUntil_ = now_ + e.seconds;
    return true;
  }
  cb::Engine::current().events().queueTouch(static_cast<cb::TouchPhase>(e.phase), e.finger,
                                            e.point);
  return true;
}

AutoplayCustomer currentCustomer(bool withItem) {
  const GameState& state = gameState();
  return {state.customer, lineNumber(state.line), withItem ? state.item : 0};
}
