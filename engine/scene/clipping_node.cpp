#include "engine/scene/clipping_node.h"

#include "engine/render/draw_list.h"
#include "engine/scene/node_world.h"

namespace cb {

namespace {

// Takes a node out of the tree or the loose pool so that `owner` holds it alone.
void takeOver(Node* n) {
  if (n->getParent()) n->removeFromParentAndCleanup(false);
  NodeWorld::current().releaseLoose(n);
}

}  // namespace

ClippingNode* ClippingNode::create() {
  return createNode<ClippingNode>();
}

ClippingNode* ClippingNode::create(Node* stencil) {
  ClippingNode* c = createNode<ClippingNode>();
  if (c) c->setStencil(stencil);
  return c;
}

ClippingNode::ClippingNode() = default;

ClippingNode::~ClippingNode() {
  delete stencil_;
}

void ClippingNode::setStencil(Node* stencil) {
  if (stencil == stencil_) return;
  if (stencil_) {
    if (isRunning()) stencil_->onExit();
    delete stencil_;
    stencil_ = nullptr;
  }
  if (!stencil) return;
  takeOver(stencil);
  stencil_ = stencil;
  if (isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnter() {
  Node::onEnter();
  if (stencil_) stencil_->onEnter();
}

void ClippingNode::onExit() {
  if (stencil_) stencil_->onExit();
  Node::onExit();
}

void ClippingNode::visit(DrawList& list, const Affine& parentToWorld) {
  if (!isVisible()) return;
  if (!stencil_) {
    Node::visit(list, parentToWorld);
    return;
  }
  // The stencil lives in this node's space, so it gets the combined transform, while Node::visit
  // gets the parent's, as in the unmasked case above.
  const Affine toWorld = parentToWorld * getNodeToParentTransform();
  list.beginMask(alphaThreshold_);
  stencil_->visit(list, toWorld);
  list.applyMask();
  Node::visit(list, parentToWorld);
  list.endMask();
}

}  // namespace cb
