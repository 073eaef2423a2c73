#include "game/toolkit/adult_gate.h"

#include <algorithm>
#include <utility>

#include "engine/action/action.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/label.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "engine/ui/pressable.h"
#include "game/core/game_state.h"
#include "game/core/layout.h"
#include "game/toolkit/effects.h"
#include "game/toolkit/sound.h"

namespace {

// The panel's picture is 860 x 560; everything on it is placed in its own coordinates.
constexpr cb::Vec2 kTextColumn{245, 0};
constexpr float kTileScale = 0.78f;
constexpr float kTileStep = 125;
constexpr cb::Vec2 kGridCentre{650, 275};
constexpr cb::Vec2 kCloseAt{830, 530};
constexpr uint8_t kDimOpacity = 150;

const cb::Color4B kInk{59, 38, 64, 255};
const cb::Color4B kPairColour{214, 64, 120, 255};
const cb::Color3B kHeldColour{255, 200, 60};
const cb::Color3B kReadyColour{80, 200, 90};

const char* const kNumberWords[] = {"one", "two",   "three", "four", "five",
                                    "six", "seven", "eight", "nine"};

// Text on the panel, drawn at the window's own size so it stays sharp at any scale.
cb::Label* addText(cb::Node* panel, float panelScale, const std::string& text, float size, float y,
                   cb::Color4B colour) {
  cb::Label* label = cb::Label::createWithTTF(text, "ARLRDBD.ttf", size * panelScale);
  label->setTextColor(colour);
  label->setAnchorPoint({0.5f, 0.5f});
  label->setPosition(kTextColumn.x, y);
  label->setScale(1.0f / panelScale);
  panel->addChild(label, 2);
  return label;
}

// Every press in progress under `node`, other than under `except`, clicks nothing now.
void cancelPresses(cb::Node* node, const cb::Node* except) {
  if (node == except) return;
  if (auto* pressable = dynamic_cast<cb::Pressable*>(node)) {
    if (pressable->pressingTouchId() >= 0) pressable->cancelPress();
  }
  for (cb::Node* child : node->getChildren()) cancelPresses(child, except);
}

// One of `choices` numbers from 0, from the engine's random source.
uint32_t drawBelow(uint32_t choices) {
  return cb::Engine::current().random().next() % choices;
}

}  // namespace

AdultGate* AdultGate::ask(cb::Node* scene, std::function<void()> onPassed) {
  if (!scene || showingIn(scene)) return nullptr;
  AdultGate* gate = cb::createNode<AdultGate>();
  if (!gate) return nullptr;
  gate->onPassed_ = std::move(onPassed);
  scene->addChild(gate, kOnTop);
  cancelPresses(scene, gate);
  return gate;
}

AdultGate* AdultGate::showingIn(const cb::Node* scene) {
  if (!scene) return nullptr;
  for (cb::Node* child : scene->getChildren()) {
    auto* gate = dynamic_cast<AdultGate*>(child);
    if (gate && gate->stage_ != Stage::Closing) return gate;
  }
  return nullptr;
}

bool AdultGate::dismissIn(cb::Node* scene) {
  AdultGate* gate = showingIn(scene);
  if (!gate) return false;
  gate->close(Why::Closed);
  return true;
}

bool AdultGate::init() {
  build();
  newTask();

  cb::TouchListener everything;
  everything.swallowTouches = true;
  everything.onTouchBegan = [this](cb::Touch* t, cb::Event*) { return touchBegan(t); };
  everything.onTouchMoved = [this](cb::Touch* t, cb::Event*) { touchMoved(t); };
  everything.onTouchEnded = [this](cb::Touch* t, cb::Event*) { touchEnded(t, false); };
  everything.onTouchCancelled = [this](cb::Touch* t, cb::Event*) { touchEnded(t, true); };
  cb::Engine::current().events().addTouchListener(this, std::move(everything));
  cb::KeyListener keys;
  keys.onKeyPressed = [this](cb::KeyCode k) { keyPressed(k); };
  keys.onKeyReleased = [this](cb::KeyCode k) { keyReleased(k); };
  cb::Engine::current().events().addKeyListener(this, std::move(keys));
  return true;
}

void AdultGate::onEnter() {
  cb::Node::onEnter();
  scheduleUpdate();
  playSound("Ask a grown-up.mp3");
}

void AdultGate::build() {
  const cb::Size win = cb::Engine::current().director().getWinSize();
  // As large as the window lets it be, for a grown-up's thumbs on a phone (the panel is 860 x
  // 560 with its close button).
  scale_ = std::min(win.width / 1024.f, win.height / 640.f);
  setContentSize(win);

  // The scene stays in sight, dimmed; the dimming takes every touch.
  dim_ = cb::Sprite::create("Gate_Dim.png");
  dim_->setAnchorPoint({0, 0});
  dim_->setPosition(0, 0);
  const cb::Size dimSize = dim_->getContentSize();
  if (dimSize.width > 0 && dimSize.height > 0)
    dim_->setScale(win.width / dimSize.width, win.height / dimSize.height);
  dim_->setColor({0, 0, 0});
  dim_->setOpacity(0);
  dim_->setTouchCover(true);
  addChild(dim_, 0);
  dim_->runAction(cb::FadeTo::create(0.2f, kDimOpacity));

  panel_ = cb::Sprite::create("Gate_Panel.png");
  panel_->setAnchorPoint({0.5f, 0.5f});
  panelAt_ = {win.width / 2, win.height / 2};
  panel_->setPosition(panelAt_);
  panel_->setScale(layout::times(0.8, scale_));
  addChild(panel_, 1);
  panel_->runAction(cb::EaseBackOut::create(cb::ScaleTo::create(0.25f, scale_)));

  addText(panel_, scale_, "For grown-ups", 46, 440, kInk);
  addText(panel_, scale_, "Hold together", 32, 362, kInk);
  pairLabel_ = addText(panel_, scale_, "", 42, 304, kPairColour);
  stepLabel_ = addText(panel_, scale_, "until the bar is full.", 28, 242, kInk);
  mouseLine_ =
      addText(panel_, scale_, "Mouse: hold one number,\npress the other's key.", 22, 80, kInk);
  mouseLine_->setAlignment(cb::TextAlign::Center);
  mouseLine_->setVisible(cb::Engine::current().events().mouseIsThePointer());

  cb::Sprite* track = cb::Sprite::create("Gate_Bar.png");
  track->setPosition(kTextColumn.x, 150);
  track->setScale(0.72f);
  panel_->addChild(track, 1);
  bar_ = cb::ProgressTimer::create(cb::Sprite::create("Gate_BarFill.png"));
  bar_->setType(cb::ProgressTimer::Type::BAR);
  bar_->setMidpoint({0, 0.5f});
  bar_->setBarChangeRate({1, 0});
  bar_->setPercentage(0);
  bar_->setPosition(track->getPosition());
  bar_->setScale(0.72f);
  panel_->addChild(bar_, 2);

  for (int i = 0; i < 9; ++i) {
    const cb::Vec2 at{kGridCentre.x + (i % 3 - 1) * kTileStep,
                      kGridCentre.y - (i / 3 - 1) * kTileStep};
    rings_[i] = cb::Sprite::create("Gate_Ring.png");
    rings_[i]->setPosition(at);
    rings_[i]->setScale(kTileScale);
    rings_[i]->setVisible(false);
    panel_->addChild(rings_[i], 3);
  }

  closeButton_ = cb::Sprite::create("Gate_Close.png");
  closeButton_->setPosition(kCloseAt);
  closeButton_->setScale(0.8f);
  closeButton_->setTouchTarget(true);
  panel_->addChild(closeButton_, 4);
}

void AdultGate::newTask() {
  // The nine numbers in a new order, and two of them, other than the two asked for last.
  std::array<int, 9> order{1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (int i = 8; i > 0; --i) std::swap(order[i], order[drawBelow(static_cast<uint32_t>(i + 1))]);
  if (order == order_) std::rotate(order.begin(), order.begin() + 1, order.end());
  order_ = order;

  const int first = 1 + static_cast<int>(drawBelow(9));
  int second = 1 + static_cast<int>(drawBelow(8));
  if (second >= first) ++second;
  const std::array<int, 2>& last = gameState().gateTask;
  const bool same =
      (first == last[0] && second == last[1]) || (first == last[1] && second == last[0]);
  if (same) {
    do second = second % 9 + 1;
    while (second == first);
  }
  task_ = {std::min(first, second), std::max(first, second)};
  gameState().gateTask = task_;
  showTask();
}

void AdultGate::showTask() {
  for (int i = 0; i < 9; ++i) {
    if (tiles_[i]) tiles_[i]->removeFromParent();
    tiles_[i] = cb::Sprite::create(cb::format("Gate_Digit%d.png", order_[i]));
    tiles_[i]->setPosition(rings_[i]->getPosition());
    tiles_[i]->setScale(kTileScale);
    tiles_[i]->setTouchTarget(true);
    panel_->addChild(tiles_[i], 2);
    rings_[i]->setVisible(false);
  }
  pairLabel_->setString(std::string(kNumberWords[task_[0] - 1]) + " and " +
                        kNumberWords[task_[1] - 1]);
  stepLabel_->setString("until the bar is full.");
  heldFor_ = 0;
  bar_->setPercentage(0);
}

cb::Sprite* AdultGate::tileOf(int number) const {
  for (int i = 0; i < 9; ++i) {
    if (order_[i] == number) return tiles_[i];
  }
  return nullptr;
}

int AdultGate::numberAt(cb::Vec2 p) const {
  for (int i = 0; i < 9; ++i) {
    if (tiles_[i] && tiles_[i]->isTouchableAt(p)) return order_[i];
  }
  return 0;
}

bool AdultGate::isHeld(int number) const {
  for (const auto& [id, finger] : fingers_)
    if (finger.on == Finger::On::Number && finger.number == number) return true;
  return keysHeld_.count(number) > 0;
}

bool AdultGate::bothHeld() const {
  // Keys stand in for one finger, never for both: a pointer holds one of the two.
  bool pointerOnOne = false;
  for (const auto& [id, finger] : fingers_)
    pointerOnOne = pointerOnOne || finger.on == Finger::On::Number;
  return pointerOnOne && isHeld(task_[0]) && isHeld(task_[1]);
}

void AdultGate::showHeld() {
  for (int i = 0; i < 9; ++i) {
    rings_[i]->setVisible(isHeld(order_[i]));
    rings_[i]->setColor(stage_ == Stage::Held ? kReadyColour : kHeldColour);
  }
}

bool AdultGate::touchBegan(cb::Touch* touch) {
  // Every touch is the gate's, wherever it lands: nothing under the panel is pressed.
  if (stage_ == Stage::Closing) return true;
  const cb::Vec2 p = touch->getLocation();
  Finger finger;
  if (closeButton_->isTouchableAt(p)) {
    finger.on = Finger::On::Close;
  } else if (const int number = numberAt(p)) {
    if (number != task_[0] && number != task_[1]) {
      wrongTry();
      return true;
    }
    finger.on = Finger::On::Number;
    finger.number = number;
  }
  fingers_[touch->getId()] = finger;
  showHeld();
  return true;
}

void AdultGate::touchMoved(cb::Touch* touch) {
  auto it = fingers_.find(touch->getId());
  if (it == fingers_.end() || it->second.on != Finger::On::Number) return;
  // A finger slid off its number lets it go (a grown-up holding still never does).
  if (numberAt(touch->getLocation()) != it->second.number) {
    it->second = Finger{};
    if (stage_ == Stage::Held) stage_ = Stage::Asking;
    showHeld();
  }
}

void AdultGate::touchEnded(cb::Touch* touch, bool cancelled) {
  auto it = fingers_.find(touch->getId());
  if (it == fingers_.end()) return;
  const Finger finger = it->second;
  fingers_.erase(it);
  if (stage_ == Stage::Closing) return;
  if (finger.on == Finger::On::Close && !cancelled &&
      closeButton_->isTouchableAt(touch->getLocation())) {
    playSound("Click_A2.mp3");
    close(Why::Closed);
    return;
  }
  // Held long enough: letting go passes (the lifting finger is the gesture a browser lets open
  // a page with).
  if (finger.on == Finger::On::Number && stage_ == Stage::Held && !cancelled) {
    close(Why::Passed);
    return;
  }
  if (stage_ == Stage::Held) stage_ = Stage::Asking;
  showHeld();
}

void AdultGate::keyPressed(cb::KeyCode key) {
  const int digit = cb::digitOf(key);
  if (digit < 0 || stage_ == Stage::Closing) return;
  if (digit != task_[0] && digit != task_[1]) {
    wrongTry();
    return;
  }
  keysHeld_.insert(digit);
  showHeld();
}

void AdultGate::keyReleased(cb::KeyCode key) {
  // Only a key that went down while the gate asked lets anything go.
  if (stage_ == Stage::Closing || keysHeld_.erase(cb::digitOf(key)) == 0) return;
  if (stage_ == Stage::Held) {
    close(Why::Passed);
    return;
  }
  showHeld();
}

void AdultGate::update(float dt) {
  if (stage_ == Stage::Closing) return;
  shownFor_ += dt;
  mouseLine_->setVisible(cb::Engine::current().events().mouseIsThePointer());
  if (bothHeld()) {
    heldFor_ = std::min(kHoldSeconds, heldFor_ + dt);
    if (heldFor_ >= kHoldSeconds && stage_ == Stage::Asking) {
      stage_ = Stage::Held;
      stepLabel_->setString("Now let go.");
      showHeld();
    }
  } else if (heldFor_ > 0) {
    heldFor_ = 0;
    stepLabel_->setString("until the bar is full.");
  }
  bar_->setPercentage(100.f * heldFor_ / kHoldSeconds);
  if (shownFor_ >= kGiveUpSeconds && stage_ != Stage::Held) close(Why::GaveUp);
}

void AdultGate::wrongTry() {
  ++wrongTries_;
  playSound("Effect_B1.mp3");  // a soft boop: not this one
  if (wrongTries_ > kWrongTriesAllowed) {
    close(Why::TooManyWrongTries);
    return;
  }
  // The fingers still down held the old numbers; they count for nothing until lifted.
  for (auto& [id, finger] : fingers_) finger = Finger{};
  keysHeld_.clear();
  stage_ = Stage::Asking;
  newTask();
  const float s = 16 * scale_;
  panel_->stopAllActions();
  panel_->setScale(scale_);
  panel_->setPosition(panelAt_);
  panel_->runAction(
      cb::Sequence::create(cb::MoveBy::create(0.05f, {s, 0}), cb::MoveBy::create(0.1f, {-2 * s, 0}),
                           cb::MoveBy::create(0.1f, {2 * s, 0}), cb::MoveBy::create(0.05f, {-s, 0}),
                           cb::Place::create(panelAt_)));
}

void AdultGate::close(Why why) {
  if (stage_ == Stage::Closing) return;
  stage_ = Stage::Closing;
  panel_->stopAllActions();
  dim_->stopAllActions();
  panel_->runAction(cb::Sequence::create(
      cb::EaseBackIn::create(cb::ScaleTo::create(0.2f, layout::times(0.6, scale_))),
      cb::Hide::create()));
  dim_->runAction(cb::FadeTo::create(0.2f, 0));
  runAction(cb::Sequence::create(cb::DelayTime::create(0.2f), cb::RemoveSelf::create()));
  if (why == Why::Passed) {
    playSound("Click_A2.mp3");
    // Taken out first: what runs may replace the scene, and the gate with it.
    std::function<void()> passed = std::move(onPassed_);
    onPassed_ = nullptr;
    if (passed) passed();
  }
}
