#pragma once
// The scene graph's node.
//
// Ownership: every node is made with `new` (through a static create()) and is at first owned by
// the engine's pool of loose nodes. addChild() moves it to its parent; the Director owns the
// scenes. A loose node, or a node removed from its parent, is destroyed at the end of the current
// frame step unless it has been added somewhere again. Code keeps plain pointers and never
// deletes a node. Nodes can only be made while an Engine (their NodeWorld) exists.
//
// Geometry: position is where the anchor point sits in the parent's space; a node's own space has
// its origin at the bottom left of its content box. Rotation in degrees, clockwise. Scale may be
// negative. Opacity and colour belong to the node alone and are not passed to children.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"

namespace cb {

class Action;
class DrawList;
class NodeWorld;
class Scene;
using ActionPtr = std::unique_ptr<Action>;

class Node {
 public:
  static Node* create();
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // ---- tree
  void addChild(Node* child);
  void addChild(Node* child, int localZOrder);
  void addChild(Node* child, int localZOrder, int tag);
  void addChild(Node* child, int localZOrder, const std::string& name);
  // Detaches the child at once (with cleanup: its actions, timers and touch listeners, and those
  // of its subtree, stop) and destroys it at the end of the frame step.
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  void removeAllChildren();
  void removeFromParent();
  void removeFromParentAndCleanup(bool cleanup);
  Node* getParent() const { return parent_; }
  // Children in draw order (z-order, ties by order of adding).
  const std::vector<Node*>& getChildren() const { return childrenView_; }
  size_t getChildrenCount() const { return children_.size(); }
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  // Sets the child's z-order and re-stamps its order of arrival (it goes last among equals).
  void reorderChild(Node* child, int localZOrder);
  void setLocalZOrder(int z);
  int getLocalZOrder() const { return localZOrder_; }
  // The scene this node is in, or nullptr.
  Scene* getScene() const;

  // ---- geometry
  void setPosition(const Vec2& p);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return position_; }
  void setPositionX(float x);
  void setPositionY(float y);
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setAnchorPoint(const Vec2& a);
  const Vec2& getAnchorPoint() const { return anchor_; }
  virtual void setContentSize(const Size& s);
  const Size& getContentSize() const { return contentSize_; }
  // When set, the position refers to the bottom left of the content box (scenes and layers).
  void setIgnoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
  void setScale(float s);
  void setScale(float sx, float sy);
  void setScaleX(float sx);
  void setScaleY(float sy);
  float getScale() const { return scaleX_; }  // the x scale when they differ
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  void setRotation(float degrees);
  float getRotation() const { return rotation_; }

  Affine getNodeToParentTransform() const;
  Affine getNodeToWorldTransform() const;
  Affine getWorldToNodeTransform() const;
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  // Relative to the anchor point instead of the bottom left.
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
  // The content rectangle mapped into the parent's space, as an axis-aligned rectangle.
  Rect getBoundingBox() const;

  // ---- hit tests
  // The content rectangle mapped into window pixels, as an axis-aligned rectangle: the box the
  // node is drawn in. Every hit test goes by it, computed forward from the node's content as the
  // frame is drawn (a scene's own test of its child's getBoundingBox() is this very box), so a
  // tap on an edge counts, and counts the same everywhere, at any scale and rotation.
  Rect getWorldBoundingBox() const;
  // Whether a touch at a window-pixel point reaches this node: the point is in its world bounding
  // box (edges included), the node and every ancestor are visible, and every ancestor shows its
  // children there (a scroll view only inside its view).
  bool isTouchableAt(const Vec2& worldPoint) const;
  // Whether this node's children are seen at a window-pixel point (everywhere, for most nodes).
  virtual bool showsChildrenAt(const Vec2& worldPoint) const { return true; }

  // ---- look
  virtual void setVisible(bool v) { visible_ = v; }
  bool isVisible() const { return visible_; }
  virtual void setOpacity(uint8_t o) { opacity_ = o; }
  uint8_t getOpacity() const { return opacity_; }
  virtual void setColor(const Color3B& c) { color_ = c; }
  const Color3B& getColor() const { return color_; }

  // ---- identity
  void setName(const std::string& n) { name_ = n; }
  const std::string& getName() const { return name_; }
  void setTag(int t) { tag_ = t; }
  int getTag() const { return tag_; }

  // ---- actions (run while the node is in a running scene)
  Action* runAction(ActionPtr action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;

  // ---- timers, keyed by (this node, key); they die with the node
  using TimerCallback = std::function<void(float)>;
  void scheduleOnce(TimerCallback cb, float delay, const std::string& key);
  // interval 0 = every frame; repeat = extra runs after the first (-1 forever); delay before first.
  void schedule(TimerCallback cb, float interval, const std::string& key);
  void schedule(TimerCallback cb, float interval, int repeat, float delay, const std::string& key);
  void unschedule(const std::string& key);
  void unscheduleAllCallbacks();
  bool isScheduled(const std::string& key) const;
  // Calls update(dt) every frame.
  void scheduleUpdate();
  void unscheduleUpdate();
  virtual void update(float dt) {}

  // ---- life cycle
  // Called when the node joins / leaves a running scene (recursively).
  virtual void onEnter();
  virtual void onExit();
  bool isRunning() const { return running_; }

  // ---- drawing
  // Visits the subtree: children with z < 0, then this node's draw(), then the rest.
  virtual void visit(DrawList& list, const Affine& parentToWorld);
  // Emits this node's own commands (nothing for a plain node). `nodeToWorld` is the full
  // transform of this node's own space into window pixels.
  virtual void draw(DrawList& list, const Affine& nodeToWorld) {}

  // A touch target: a picture that a touch handler tests (a button is one from the start). It
  // changes nothing in how touches go; the layout checks (--boxes) use it to know which boxes a
  // child must be able to reach, whole and apart.
  void setTouchTarget(bool target) { touchTarget_ = target; }
  bool isTouchTarget() const { return touchTarget_; }
  // A touch cover: a picture over the scene that keeps every touch on it from what lies under
  // it (the dimming behind a panel that takes all touches). Like a touch target it changes
  // nothing in how touches go (the panel's own listener swallows them); the layout checks count
  // no box drawn under it, nor any target outside its parent, as one a child can touch.
  void setTouchCover(bool cover) { touchCover_ = cover; }
  bool isTouchCover() const { return touchCover_; }

  // Free slot for game code.
  void setUserData(void* p) { userData_ = p; }
  void* getUserData() const { return userData_; }

  uint64_t orderOfArrival() const { return arrival_; }

 public:
  // Builds the node; the static create() functions call it once.
  virtual bool init() { return true; }

 protected:
  // Sorts children_ by (z, arrival) when needed.
  void sortChildren() const;

 private:
  void detachChild(size_t index, bool cleanup);
  void cleanupSubtree();

  Node* parent_ = nullptr;
  mutable std::vector<std::unique_ptr<Node>> children_;
  mutable std::vector<Node*> childrenView_;
  mutable bool childrenDirty_ = false;

  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  bool ignoreAnchor_ = false;
  float scaleX_ = 1.f, scaleY_ = 1.f;
  float rotation_ = 0.f;
  bool visible_ = true;
  uint8_t opacity_ = 255;
  Color3B color_;
  std::string name_;
  int tag_ = -1;
  int localZOrder_ = 0;
  uint64_t arrival_ = 0;
  bool running_ = false;
  bool touchTarget_ = false;
  bool touchCover_ = false;
  void* userData_ = nullptr;
  // The engine the node was made in (it outlives the node).
  NodeWorld* world_ = nullptr;
  // node-to-parent, recomputed when a geometry setter has changed it
  mutable Affine toParent_;
  mutable bool transformDirty_ = true;
};

// The usual create(): makes a T with `new` (the engine's pool of loose nodes owns it) and runs
// its init(); nullptr when init fails (the node is then destroyed at the end of the frame step).
template <class T>
T* createNode() {
  T* n = new T();
  return n->init() ? n : nullptr;
}

}  // namespace cb
