#pragma once
// A node whose content shows only where its stencil's picture is opaque enough: the stencil (a
// sprite, or any node whose subtree draws pictures) writes a mask wherever its texture's alpha is
// above the alpha threshold, and the clipping node's own children are drawn inside that mask.
//
// The stencil is not a child: removing every child of the clipping node keeps the stencil. Its
// position is in the clipping node's space. The clipping node owns it.

#include "engine/scene/node.h"

namespace cb {

class ClippingNode : public Node {
 public:
  static ClippingNode* create();
  static ClippingNode* create(Node* stencil);
  ClippingNode();
  ~ClippingNode() override;

  // Takes the stencil over (a loose node, or one taken from its parent); the previous one is
  // destroyed. nullptr: no mask, the children are drawn as they are.
  void setStencil(Node* stencil);
  Node* getStencil() const { return stencil_; }
  // Mask where the stencil's alpha is above this (0..1). 1 or more: the whole stencil picture.
  void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
  float getAlphaThreshold() const { return alphaThreshold_; }

  void onEnter() override;
  void onExit() override;
  void visit(DrawList& list, const Affine& parentToWorld) override;

 private:
  Node* stencil_ = nullptr;
  float alphaThreshold_ = 1.0f;
};

}  // namespace cb
