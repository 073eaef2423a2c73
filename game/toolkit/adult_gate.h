#pragma once
// The grown-ups' gate: before anything leaves the game (the store page, the page of more games)
// or a grown-ups' place opens, a panel over the scene asks for what a small child cannot do and
// an adult does in a few seconds: to hold two of the nine numbers on it together, the two named
// in words ("three and seven"), until a bar under the words is full, and then let go. The numbers
// stand in a new order and the two are new each time it opens and after each wrong try, drawn
// from the engine's random source (only then), so a child cannot learn where to press. A voice
// says "Ask a grown-up!" for a child who cannot read yet.
//
//   AdultGate::ask(this, [] { host::openRatePage(); });
//
// While it shows it takes every touch (nothing under it is pressed, and a press begun before it
// opened clicks nothing) and the scene under it runs on. A finger on a number that is not one of
// the two is a wrong try: the panel shakes and the task changes; the third wrong try closes it.
// The close button, the back key (through dismissIn) and 20 seconds without success close it
// too. Only a pass runs what was asked for, once, after the panel has begun to close.
//
// A grown-up at a desktop has one mouse, which holds one tile: there the digit key of the other
// number (top row or keypad), pressed while the mouse holds the first, holds it too, for the same
// second; letting go of either passes. Another digit key is a wrong try, and keys alone hold
// nothing without the mouse (or a finger) on one of the two. A small line on the panel says so
// while the mouse is the pointer.

#include <array>
#include <functional>
#include <map>
#include <set>

#include "engine/scene/event_dispatcher.h"
#include "engine/scene/node.h"

namespace cb {
class Label;
class ProgressTimer;
class Sprite;
}  // namespace cb

class AdultGate : public cb::Node {
 public:
  static constexpr float kHoldSeconds = 1.0f;    // the two numbers held together this long
  static constexpr float kGiveUpSeconds = 20.f;  // closes itself this long after it opened
  static constexpr int kWrongTriesAllowed = 2;   // the third wrong try closes it
  static constexpr int kOnTop = 2000;            // above everything a scene holds

  // Shows the gate over `scene` and runs `onPassed` once a grown-up passes it. Nothing happens
  // (nullptr) while a gate shows there already.
  static AdultGate* ask(cb::Node* scene, std::function<void()> onPassed);
  // The gate showing over `scene` (not yet closing), or nullptr.
  static AdultGate* showingIn(const cb::Node* scene);
  // Closes the gate showing over `scene`, as its close button does; false when none shows (the
  // back key then does what it does without a gate).
  static bool dismissIn(cb::Node* scene);

  // ---- what a test reads (a child sees it drawn; the autoplay never asks)
  // The two numbers to hold now.
  const std::array<int, 2>& task() const { return task_; }
  // The tile showing the number 1 to 9.
  cb::Sprite* tileOf(int number) const;
  cb::Sprite* closeButton() const { return closeButton_; }
  int wrongTries() const { return wrongTries_; }
  // The line for a grown-up with a mouse (shown only while the mouse is the pointer).
  cb::Label* mouseLine() const { return mouseLine_; }

  bool init() override;
  void onEnter() override;
  void update(float dt) override;

 private:
  enum class Stage { Asking, Held, Closing };
  enum class Why { Passed, Closed, GaveUp, TooManyWrongTries };
  // What a finger down on the gate is on.
  struct Finger {
    enum class On { Nothing, Close, Number } on = On::Nothing;
    int number = 0;
  };

  void build();
  void newTask();
  void showTask();
  int numberAt(cb::Vec2 p) const;
  bool bothHeld() const;
  void showHeld();
  void wrongTry();
  void close(Why why);

  bool touchBegan(cb::Touch* touch);
  void touchMoved(cb::Touch* touch);
  void touchEnded(cb::Touch* touch, bool cancelled);
  void keyPressed(cb::KeyCode key);
  void keyReleased(cb::KeyCode key);
  bool isHeld(int number) const;

  std::function<void()> onPassed_;
  Stage stage_ = Stage::Asking;
  std::array<int, 2> task_{0, 0};
  std::array<int, 9> order_{};  // the number on each tile, row by row from the top left
  int wrongTries_ = 0;
  float shownFor_ = 0;
  float heldFor_ = 0;
  std::map<int, Finger> fingers_;
  std::set<int> keysHeld_;  // the digit keys down on one of the two numbers

  cb::Sprite* dim_ = nullptr;
  cb::Sprite* panel_ = nullptr;
  cb::Vec2 panelAt_;
  float scale_ = 1;
  std::array<cb::Sprite*, 9> tiles_{};
  std::array<cb::Sprite*, 9> rings_{};
  cb::Sprite* closeButton_ = nullptr;
  cb::Label* pairLabel_ = nullptr;
  cb::Label* stepLabel_ = nullptr;
  cb::Label* mouseLine_ = nullptr;
  cb::ProgressTimer* bar_ = nullptr;
};
