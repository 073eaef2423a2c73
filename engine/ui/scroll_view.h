#pragma once
// A scroll view: a view rectangle (its content size) over an inner container that may be larger.
// Vertical or horizontal; the scroll bar is hidden; drags scroll with inertia and never bounce
// past the ends. Children added to the scroll view go into the inner container and are clipped
// to the view rectangle. A vertical view starts at the top of its inner area, a horizontal one at
// its left end.

#include <memory>

#include "engine/runtime/event_dispatcher.h"
#include "engine/scene/node.h"

namespace cb {

class ScrollView : public Node {
 public:
  enum class Direction { VERTICAL, HORIZONTAL };

  static ScrollView* create();
  ScrollView();
  ~ScrollView() override;
  bool init() override;

  void setDirection(Direction d);
  Direction getDirection() const { return direction_; }
  // The view size is the content size (setContentSize). The inner size is never smaller.
  void setContentSize(const Size& s) override;
  void setInnerContainerSize(const Size& s);
  Size getInnerContainerSize() const;
  Node* getInnerContainer() const { return inner_; }
  // Position of the inner container in the view (0,0 = its bottom-left at the view's).
  Vec2 getInnerContainerPosition() const;
  void setInnerContainerPosition(const Vec2& p);

  void setScrollBarEnabled(bool on) { scrollBar_ = on; }
  bool isScrollBarEnabled() const { return scrollBar_; }
  void setBounceEnabled(bool on) { bounce_ = on; }
  void setInertiaScrollEnabled(bool on) { inertia_ = on; }

  // Timed scrolls to an end; `attenuated` eases out instead of moving at constant speed.
  void scrollToBottom(float seconds, bool attenuated);
  void scrollToTop(float seconds, bool attenuated);
  void scrollToLeft(float seconds, bool attenuated);
  void scrollToRight(float seconds, bool attenuated);
  void stopAutoScroll();
  bool isAutoScrolling() const;
  bool isScrolling() const;

  // Children go into the inner container.
  void addChild(Node* child);
  void addChild(Node* child, int z);
  void addChild(Node* child, int z, int tag);
  void addChild(Node* child, int z, const std::string& name);

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void visit(DrawList& list, const Affine& parentToWorld) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  Direction direction_ = Direction::VERTICAL;
  Node* inner_ = nullptr;
  bool scrollBar_ = false;
  bool bounce_ = false;
  bool inertia_ = true;
};

}  // namespace cb
