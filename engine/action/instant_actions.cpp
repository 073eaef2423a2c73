// The instant actions: they do their one thing on their first step (or when a sequence reaches
// them) and are done.

#include "engine/action/action.h"
#include "engine/scene/node.h"

namespace cb {

std::unique_ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
  return std::make_unique<CallFunc>(std::move(fn));
}

CallFunc::CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}

void CallFunc::update(float t) {
  if (fn_) fn_();
}

std::unique_ptr<CallFuncN> CallFuncN::create(std::function<void(Node*)> fn) {
  return std::make_unique<CallFuncN>(std::move(fn));
}

CallFuncN::CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}

void CallFuncN::update(float t) {
  if (fn_) fn_(target_);
}

std::unique_ptr<RemoveSelf> RemoveSelf::create() {
  return std::make_unique<RemoveSelf>();
}

void RemoveSelf::update(float t) {
  // The node is detached now and destroyed at the end of the frame step; the action manager
  // frees this action only after its loop, so returning from here is safe.
  if (target_) target_->removeFromParent();
}

std::unique_ptr<Show> Show::create() {
  return std::make_unique<Show>();
}

void Show::update(float t) {
  if (target_) target_->setVisible(true);
}

std::unique_ptr<Hide> Hide::create() {
  return std::make_unique<Hide>();
}

void Hide::update(float t) {
  if (target_) target_->setVisible(false);
}

std::unique_ptr<Place> Place::create(const Vec2& p) {
  return std::make_unique<Place>(p);
}

void Place::update(float t) {
  if (target_) target_->setPosition(pos_);
}

}  // namespace cb
