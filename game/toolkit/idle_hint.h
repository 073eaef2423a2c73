#pragma once
// A hint for a child who has stopped: when no touch has come for 4 seconds while the scene waits
// for one, a tapping hint hand (the toolkit's own, as showTapHint draws it) points
// at what to touch; it goes at the next touch and comes back after another 4 seconds without
// one. It never shows while another hint hand is on screen (the scene's own hints come first),
// and never while a finger is down.
//
// It only draws: it takes no touch from anything (it watches them), moves no node of the scene,
// plays nothing and draws no random number, so a run plays the same with it as without it.
//
//   IdleHint::attach(this, [this] { return IdleHint::inOrder(NEXT_BTN, CHOICE_BTNS); });
//
// `targets` says what the child should touch now, best first: the hand points at the centre of
// the first one a touch can reach there inside the window (passed over: a node hidden, parked or
// scrolled out of its view, a button whose touch is off), the first whose hand then lies whole
// in the window if any does. Empty while the scene waits for no touch.

#include <functional>
#include <vector>

#include "engine/scene/node.h"

class IdleHint : public cb::Node {
 public:
  static constexpr float kIdleSeconds = 4.0f;
  using Targets = std::function<std::vector<cb::Node*>()>;

  // Adds the hint to `scene` (above everything else in it); the scene owns it.
  static IdleHint* attach(cb::Node* scene, Targets targets);
  // Whether the hints of scenes built from now on ever show (on by default; a test turns them
  // off to see that a run plays the same without them).
  static void setShown(bool shown);

  // The targets in the order given: nodes, and lists of them.
  template <class... Parts>
  static std::vector<cb::Node*> inOrder(const Parts&... parts) {
    std::vector<cb::Node*> out;
    (append(out, parts), ...);
    return out;
  }

  bool init() override;
  void onEnter() override;
  void update(float dt) override;

  // What holds the hand while it shows, at the fingertip; nullptr while it does not.
  const cb::Node* hand() const { return hand_; }

 private:
  static constexpr int kOnTop = 1000;
  static constexpr const char* kHandFrame = "Hint_Hand1.png";

  template <class T>
  static void append(std::vector<cb::Node*>& out, T* node) {
    out.push_back(node);
  }
  template <class T>
  static void append(std::vector<cb::Node*>& out, const std::vector<T*>& nodes) {
    out.insert(out.end(), nodes.begin(), nodes.end());
  }

  cb::Node* reachableTarget() const;
  bool otherHintShowing() const;
  void show(cb::Node* target);
  void hide();
  void touched();

  Targets targets_;
  float idle_ = 0;
  int fingersDown_ = 0;
  cb::Node* hand_ = nullptr;
  bool shown_ = true;
};
