#pragma once
// A scroll view: a view rectangle (its content size) over an inner container that may be larger.
// Vertical or horizontal; the scroll bar is hidden; drags scroll with inertia and never bounce
// past the ends. Children added to the scroll view go into the inner container and are clipped
// to the view rectangle. A vertical view starts at the top of its inner area, a horizontal one at
// its left end.

#include <memory>

#include "engine/scene/event_dispatcher.h"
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

  // Kept for callers: no scroll bar is ever drawn, and drags always stop at the ends (no bounce).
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
  // At once to an end.
  void jumpToBottom();
  void jumpToTop();
  void jumpToLeft();
  void jumpToRight();

  // Whether the view takes drags (on by default).
  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const;
  // The view rectangle in window pixels (the view's world bounding box).
  Rect getViewRectInWorld() const;
  // Children are seen, and touched, only inside the view rectangle.
  bool showsChildrenAt(const Vec2& worldPoint) const override;

  // Children go into the inner container, and these look there too. (Through a plain Node*
  // the view's only child is the inner container.)
  void addChild(Node* child);
  void addChild(Node* child, int z);
  void addChild(Node* child, int z, int tag);
  void addChild(Node* child, int z, const std::string& name);
  const std::vector<Node*>& getChildren() const;
  size_t getChildrenCount() const;
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  void removeAllChildren();

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void visit(DrawList& list, const Affine& parentToWorld) override;

 private:
  struct Impl;
  void clampInner();
  void startAutoScroll(int end, float seconds, bool attenuated);
  void jumpTo(int end);
  void listen();
  bool onTouchBegan(Touch* touch);
  void onTouchMoved(Touch* touch);
  void onTouchEnded(Touch* touch, bool cancelled);
  std::unique_ptr<Impl> impl_;
  Direction direction_ = Direction::VERTICAL;
  Node* inner_ = nullptr;
  bool scrollBar_ = false;
  bool bounce_ = false;
  bool inertia_ = true;
};

}  // namespace cb
