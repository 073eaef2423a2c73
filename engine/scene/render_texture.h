#pragma once
// A W x H picture that nodes are drawn into, and that keeps what was drawn until it is cleared.
//
//   rt->begin();                       // keeps what is there
//   dot->setPosition(p);               // window pixels: the target maps 1:1 onto the window
//   rt->drawNode(dot);                 // or dot->visit(rt->passList(), Affine::identity())
//   rt->end();
//
// Inside the target, coordinates are the target's pixels, y up, origin bottom left, the same as
// window pixels for a window-sized target. What is drawn between begin and end reaches the
// renderer at the start of the next frame drawn, before that frame's scene, so the frame shows
// it; the nodes drawn may be removed or destroyed right after end().
//
// The render texture shows its picture through its sprite (a child at its bottom left, anchor
// (0, 0)); the node's content size is W x H.

#include <memory>

#include "engine/assets/texture.h"
#include "engine/render/draw_list.h"
#include "engine/scene/node.h"

namespace cb {

class Sprite;

class RenderTexture : public Node {
 public:
  static RenderTexture* create(int width, int height);
  RenderTexture();
  ~RenderTexture() override;

  // Starts drawing into the target, keeping what is there.
  void begin();
  // Starts drawing into the target after clearing it to (r, g, b, a), each 0..1.
  void beginWithClear(float r, float g, float b, float a);
  // Between begin and end: the list that node->visit(rt->passList(), parentToWorld) draws into.
  DrawList& passList() { return pass_; }
  // Between begin and end: draws the node (and its subtree) where it sits in the world.
  void drawNode(Node* node);
  void end();
  bool isDrawing() const { return drawing_; }
  // Clears the whole target to (r, g, b, a), each 0..1.
  void clear(float r, float g, float b, float a);

  Sprite* getSprite() const { return sprite_; }
  const TexturePtr& getTexture() const { return texture_; }
  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }

 private:
  bool initWithSize(int width, int height);
  // Hands the commands of one pass to the Director for the next frame.
  void submit(DrawList&& pass);

  TexturePtr texture_;
  Sprite* sprite_ = nullptr;
  int width_ = 0, height_ = 0;
  DrawList pass_;
  bool drawing_ = false;
  // Shared with the passes waiting for the next frame: false once this node is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace cb
