#pragma once
// The autoplay's hands and one small player per scene. The autoplay (autoplay.h) follows the
// scenes as they come and gives each its own player, made fresh when the scene shows; a player
// looks at its scene's nodes and plays it through real touches queued into the engine's input,
// on what a child would touch, as a child would (with a moment to look before each tap, and now
// and then a clumsy move).
//
// A player never reaches into the game's state beyond what a child sees on screen: node names,
// tags, positions and visibility of the scene's public nodes.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/random.h"
#include "game/core/animal.h"

namespace cb {
class Node;
class Scene;
}  // namespace cb

// The customer being served, as far as the player has followed it.
struct AutoplayCustomer {
  std::optional<Animal> animal;
  int line = 0;
  int item = 0;
};

// The customer at the counter now, with the item picked (or 0 before one is picked).
AutoplayCustomer currentCustomer(bool withItem);

class AutoplayHands {
 public:
  AutoplayHands(uint64_t seed, float reaction);

  // ---- time
  double now() const { return now_; }
  // True once the player has looked at `target` for the reaction time (a new target restarts
  // the look).
  bool ready(const cb::Node* target);
  // No new action before `seconds` from now.
  void wait(double seconds);

  // ---- touches, queued and delivered one event a frame, in order. Points are window pixels,
  // y up. Several fingers may be down at once.
  void down(cb::Vec2 p, int finger = 0);
  void move(cb::Vec2 p, int finger = 0);
  void up(cb::Vec2 p, int finger = 0);
  // A gap of `seconds` between the queued events around it (a finger held still).
  void pause(double seconds);
  void tap(const cb::Node* node);  // down and up on the centre of its box on screen
  void tapAt(cb::Vec2 p);
  // Down, `steps` moves along the straight line, a short hold, up.
  void drag(cb::Vec2 from, cb::Vec2 to, int steps = 12);
  bool busy() const { return !queue_.empty(); }

  // ---- where things are on screen (window pixels)
  static cb::Rect screenBox(const cb::Node* node);  // its content box
  static cb::Vec2 screenCentre(const cb::Node* node);
  // A point of a node's own space (origin at the bottom left of its content box).
  static cb::Vec2 screenPoint(const cb::Node* node, cb::Vec2 local);

  // ---- the player's own random draws (never the game's source, so playing does not change
  // which customer comes next)
  uint32_t random(uint32_t n);  // 0 .. n-1
  bool chance(float p);         // true with probability p

  // ---- the game's flow, kept across scenes
  AutoplayCustomer& customer() { return customer_; }
  bool haveCustomer() const { return haveCustomer_; }
  void setCustomer(const AutoplayCustomer& c) {
    customer_ = c;
    haveCustomer_ = true;
  }
  // The customer leaves; counted and reported by the autoplay.
  void served(bool happy);
  int customersServed() const { return served_; }
  // Per line: the item the picker takes next.
  std::map<int, int>& nextItem() { return nextItem_; }

  // ---- used by the autoplay
  void setNow(double t) { now_ = t; }
  // Delivers the next queued event, if its time has come; true when one was delivered or a
  // pause is running.
  bool deliver();
  // Forgets the queued events and what the player was looking at (a new scene).
  void clear() {
    queue_.clear();
    pauseUntil_ = -1;
    lookTarget_ = nullptr;
  }
  bool takeServed(bool& happy, AutoplayCustomer& who);
  double readyAt() const { return readyAt_; }

 private:
  struct Event {
    int phase = 0;  // cb::TouchPhase, or -1 for a pause
    int finger = 0;
    cb::Vec2 point;
    double seconds = 0;
  };

  double now_ = 0;
  double readyAt_ = 0;
  double pauseUntil_ = -1;
  float reaction_;
  const cb::Node* lookTarget_ = nullptr;
  double lookUntil_ = 0;
  std::deque<Event> queue_;
  cb::SeededRandom random_;

  AutoplayCustomer customer_;
  bool haveCustomer_ = false;
  int served_ = 0;
  bool pendingServed_ = false;
  bool pendingHappy_ = false;
  AutoplayCustomer pendingWho_;
  std::map<int, int> nextItem_;
};

class ScenePlayer {
 public:
  virtual ~ScenePlayer() = default;
  // Once a frame while its scene runs: not during a scene change, not while queued touches are
  // being delivered, not before a wait has passed.
  virtual void play(AutoplayHands& hands) = 0;
};
