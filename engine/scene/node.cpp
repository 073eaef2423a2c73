#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "engine/scene/action_manager.h"
#include "engine/core/log.h"
#include "engine/render/draw_list.h"
#include "engine/scene/node_world.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/scene.h"

namespace cb {

namespace {

// Order of arrival among siblings: every addChild / reorderChild takes the next stamp.
uint64_t g_nextArrival = 1;

// Lower z first, then earlier arrival. Each stamp is given out once, so two siblings never tie: z
// 0 with stamp 5 comes before z 0 with stamp 9, but after z -1 with stamp 12.
bool drawsBefore(const Node* l, const Node* r) {
  if (l->getLocalZOrder() != r->getLocalZOrder()) return l->getLocalZOrder() < r->getLocalZOrder();
  return l->orderOfArrival() < r->orderOfArrival();
}

}  // namespace

Node* Node::create() {
  return createNode<Node>();
}

Node::Node() {
  NodeWorld* e = NodeWorld::currentOrNull();
  if (!e) {
    log("cb::Node: a node was made without an Engine");
    std::abort();
  }
  world_ = e;
  world_->adoptLoose(this);
  world_->noteNodeMade();
}

Node::~Node() {
  // Whatever still refers to this node lets go of it (a loose node removed without cleanup, or
  // the subtree of a scene being destroyed).
  world_->actions().removeAllActionsFromTarget(this);
  world_->scheduler().unscheduleAllForTarget(this);
  world_->events().removeListenersFor(this);
  world_->releaseLoose(this);
  for (auto& c : children_) c->parent_ = nullptr;
  childrenView_.clear();
  children_.clear();
  world_->noteNodeGone();
}

// ------------------------------------------------------------------ tree

void Node::addChild(Node* child) {
  // Keeps the z-order the child already has, so a setLocalZOrder() made before adding still
  // counts.
  if (child) addChild(child, child->localZOrder_);
}

void Node::addChild(Node* child, int localZOrder) {
  if (!child) {
    log("Node::addChild: no child given");
    return;
  }
  if (child->parent_) {
    log("Node::addChild: node \"%s\" already has a parent", child->name_.c_str());
    return;
  }
  for (const Node* p = this; p; p = p->parent_) {
    if (p == child) {
      log("Node::addChild: node \"%s\" cannot be added to itself or its own subtree",
          child->name_.c_str());
      return;
    }
  }
  if (!world_->releaseLoose(child)) {
    log("Node::addChild: node \"%s\" is owned elsewhere (a scene cannot be a child)",
        child->name_.c_str());
    return;
  }
  child->localZOrder_ = localZOrder;
  child->arrival_ = g_nextArrival++;
  child->parent_ = this;
  // The newcomer has the latest arrival, so it goes after every sibling of its z or lower.
  auto pos = std::upper_bound(childrenView_.begin(), childrenView_.end(), child, drawsBefore);
  size_t index = static_cast<size_t>(pos - childrenView_.begin());
  childrenView_.insert(pos, child);
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index),
                   std::unique_ptr<Node>(child));
  if (running_) child->onEnter();
}

void Node::addChild(Node* child, int localZOrder, int tag) {
  // Set before attaching, so an onEnter() triggered by the attach already sees the tag.
  if (child) child->tag_ = tag;
  addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  if (child) child->name_ = name;
  addChild(child, localZOrder);
}

// Acts on direct children only; any other node is ignored.
void Node::removeChild(Node* child, bool cleanup) {
  if (!child) return;
  auto it = std::find(childrenView_.begin(), childrenView_.end(), child);
  if (it == childrenView_.end()) return;
  detachChild(static_cast<size_t>(it - childrenView_.begin()), cleanup);
}

// Takes out one child per call, the first match in draw order.
void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
  if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}

void Node::removeAllChildren() {
  // Take them all out first: an onExit that touches its siblings finds them gone already.
  std::vector<std::unique_ptr<Node>> taken = std::move(children_);
  children_.clear();
  childrenView_.clear();
  for (auto& c : taken) {
    Node* n = c.release();
    if (n->running_) n->onExit();
    n->cleanupSubtree();
    n->parent_ = nullptr;
    world_->adoptLoose(n);
  }
}

void Node::removeFromParent() {
  removeFromParentAndCleanup(true);
}

// Does nothing without a parent. The node goes to the loose pool, so its own code may still be
// running when this returns.
void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::detachChild(size_t index, bool cleanup) {
  Node* child = childrenView_[index];
  if (child->running_) child->onExit();
  // onExit may have changed the children: find it again.
  auto it = std::find(childrenView_.begin(), childrenView_.end(), child);
  if (it == childrenView_.end()) return;
  index = static_cast<size_t>(it - childrenView_.begin());
  if (cleanup) child->cleanupSubtree();
  child->parent_ = nullptr;
  children_[index].release();
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
  childrenView_.erase(childrenView_.begin() + static_cast<std::ptrdiff_t>(index));
  world_->adoptLoose(child);
}

void Node::cleanupSubtree() {
  world_->actions().removeAllActionsFromTarget(this);
  world_->scheduler().unscheduleAllForTarget(this);
  world_->events().removeListenersFor(this);
  for (Node* c : childrenView_) c->cleanupSubtree();
}

// Looks at direct children only, in draw order, so with duplicate tags the one drawn first wins.
Node* Node::getChildByTag(int tag) const {
  for (Node* c : childrenView_) {
    if (c->tag_ == tag) return c;
  }
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* c : childrenView_) {
    if (c->name_ == name) return c;
  }
  return nullptr;
}

void Node::reorderChild(Node* child, int localZOrder) {
  if (!child || child->parent_ != this) return;
  child->localZOrder_ = localZOrder;
  // A fresh stamp even when z is unchanged, which moves the child behind its equals in the list
  // and so draws it later.
  child->arrival_ = g_nextArrival++;
  childrenDirty_ = true;
  sortChildren();
}

void Node::setLocalZOrder(int z) {
  // Setting the same z keeps the node's place among its equals, unlike reorderChild(). Without a
  // parent the value is just stored for a later addChild().
  if (z == localZOrder_) return;
  if (parent_) {
    parent_->reorderChild(this, z);
  } else {
    localZOrder_ = z;
  }
}

// Const because visit order is a cache detail: the vectors and the flag are mutable. The owners
// are sorted, then the view is rewritten index by index, which relies on both having the same
// length.
void Node::sortChildren() const {
  if (!childrenDirty_) return;
  childrenDirty_ = false;
  std::stable_sort(children_.begin(), children_.end(),
                   [](const std::unique_ptr<Node>& l, const std::unique_ptr<Node>& r) {
                     return drawsBefore(l.get(), r.get());
                   });
  for (size_t i = 0; i < children_.size(); ++i) childrenView_[i] = children_[i].get();
}

Scene* Node::getScene() const {
  const Node* root = this;
  while (root->parent_) root = root->parent_;
  // A detached subtree has a plain node at its root, for which the cast gives nullptr.
  return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// ------------------------------------------------------------------ geometry

void Node::setPosition(const Vec2& p) {
  position_ = p;
  transformDirty_ = true;
}

void Node::setPositionX(float x) {
  setPosition(Vec2(x, position_.y));
}

void Node::setPositionY(float y) {
  setPosition(Vec2(position_.x, y));
}

void Node::setAnchorPoint(const Vec2& a) {
  anchor_ = a;
  transformDirty_ = true;
}

void Node::setContentSize(const Size& s) {
  // The anchor is a fraction of this size, so a new size shifts the node's origin and the
  // transform has to be rebuilt.
  contentSize_ = s;
  transformDirty_ = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
  ignoreAnchor_ = ignore;
  transformDirty_ = true;
}

void Node::setScale(float s) {
  setScale(s, s);
}

void Node::setScale(float sx, float sy) {
  scaleX_ = sx;
  scaleY_ = sy;
  transformDirty_ = true;
}

void Node::setScaleX(float sx) {
  setScale(sx, scaleY_);
}

void Node::setScaleY(float sy) {
  setScale(scaleX_, sy);
}

void Node::setRotation(float degrees) {
  rotation_ = degrees;
  transformDirty_ = true;
}

Affine Node::getNodeToParentTransform() const {
  if (!transformDirty_) return toParent_;
  // translate(position) * rotate(clockwise) * scale * translate(-anchor in points)
  // Single precision throughout: positions are floats, and the double sine and cosine cost a
  // frame of many turning sprites more than everything else in here.
  float cs = 1.f, sn = 0.f;
  if (rotation_ != 0.f) {
    const float rad = rotation_ * (std::numbers::pi_v<float> / 180.f);
    cs = std::cos(rad);
    sn = std::sin(rad);
  }
  Affine t;
  t.a = cs * scaleX_;
  t.b = -sn * scaleX_;
  t.c = sn * scaleY_;
  t.d = cs * scaleY_;
  float ax = 0.f, ay = 0.f;
  if (!ignoreAnchor_) {
    ax = anchor_.x * contentSize_.width;
    ay = anchor_.y * contentSize_.height;
  }
  t.tx = position_.x - (t.a * ax + t.c * ay);
  t.ty = position_.y - (t.b * ax + t.d * ay);
  toParent_ = t;
  transformDirty_ = false;
  return t;
}

// Only the local transforms are cached. Each call multiplies through all ancestors, so a moved
// parent need not notify its subtree.
Affine Node::getNodeToWorldTransform() const {
  // From the root down, as visit() composes it: the transform a frame is drawn with, to the bit.
  const Affine parentToWorld = parent_ ? parent_->getNodeToWorldTransform() : Affine::identity();
  return parentToWorld * getNodeToParentTransform();
}

Affine Node::getWorldToNodeTransform() const {
  return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  // With size 40x20 and anchor (0.5, 0.5) this is (20, 10), so a point at (25, 10) in node space
  // comes out as (5, 0).
  Vec2 anchorInPoints(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
  return convertToNodeSpace(worldPoint) - anchorInPoints;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  Vec2 anchorInPoints(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
  return convertToWorldSpace(nodePoint + anchorInPoints);
}

Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().applyRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Rect Node::getWorldBoundingBox() const {
  return getNodeToWorldTransform().applyRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

bool Node::isTouchableAt(const Vec2& worldPoint) const {
  // The point is never taken back into the node's own space: an inverse in floats puts a tap on
  // the edge of a scaled node a hair outside it.
  if (!getWorldBoundingBox().containsPoint(worldPoint)) return false;
  for (const Node* n = this; n; n = n->parent_) {
    if (!n->visible_) return false;
    // The node's own showsChildrenAt() concerns just its children, so it is asked of ancestors
    // alone.
    if (n != this && !n->showsChildrenAt(worldPoint)) return false;
  }
  return true;
}

// ------------------------------------------------------------------ actions

Action* Node::runAction(ActionPtr action) {
  if (!action) {
    log("Node::runAction: no action given to node \"%s\"", name_.c_str());
    return nullptr;
  }
  return world_->actions().addAction(std::move(action), this);
}

void Node::stopAllActions() {
  world_->actions().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
  if (action) world_->actions().removeAction(action);
}

void Node::stopActionByTag(int tag) {
  world_->actions().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
  return world_->actions().getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
  return world_->actions().getNumberOfRunningActionsInTarget(this);
}

// ------------------------------------------------------------------ timers

void Node::scheduleOnce(TimerCallback cb, float delay, const std::string& key) {
  world_->scheduler().scheduleOnce(std::move(cb), this, delay, key);
}

void Node::schedule(TimerCallback cb, float interval, const std::string& key) {
  world_->scheduler().schedule(std::move(cb), this, interval, -1, 0.f, key);
}

void Node::schedule(TimerCallback cb, float interval, int repeat, float delay,
                    const std::string& key) {
  world_->scheduler().schedule(std::move(cb), this, interval, repeat, delay, key);
}

void Node::unschedule(const std::string& key) {
  world_->scheduler().unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
  world_->scheduler().unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
  return world_->scheduler().isScheduled(key, this);
}

void Node::scheduleUpdate() {
  world_->scheduler().scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
  world_->scheduler().unscheduleUpdate(this);
}

// ------------------------------------------------------------------ life cycle

void Node::onEnter() {
  // Set before the children are entered, so a child added meanwhile is entered by addChild()
  // itself; the running_ test below then keeps it from entering twice.
  running_ = true;
  // A copy: an onEnter may add or remove siblings.
  std::vector<Node*> children = childrenView_;
  for (Node* c : children) {
    // A sibling removed meanwhile has another parent_ or none and is skipped. Its copied pointer
    // still holds, as removed nodes go to the pool and are not deleted at once.
    if (c->parent_ == this && !c->running_) c->onEnter();
  }
}

void Node::onExit() {
  // Cleared first, so a child added during the exit is not entered.
  running_ = false;
  std::vector<Node*> children = childrenView_;
  for (Node* c : children) {
    if (c->parent_ == this && c->running_) c->onExit();
  }
}

// ------------------------------------------------------------------ drawing

void Node::visit(DrawList& list, const Affine& parentToWorld) {
  // Hides the whole subtree, including children with negative z.
  if (!visible_) return;
  sortChildren();
  Affine toWorld = parentToWorld * getNodeToParentTransform();
  size_t i = 0;
  // The list is sorted, so i stops at the first child with z 0 or more, and the second loop goes
  // on from there. With z -2, -1, 0, 3 the order is -2, -1, this node, 0, 3.
  for (; i < childrenView_.size() && childrenView_[i]->localZOrder_ < 0; ++i) {
    childrenView_[i]->visit(list, toWorld);
  }
  draw(list, toWorld);
  for (; i < childrenView_.size(); ++i) childrenView_[i]->visit(list, toWorld);
}

}  // namespace cb
