#include "engine/scene/render_texture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/node_world.h"
#include "engine/scene/sprite.h"

namespace cb {

namespace {

// Clamps before scaling, so out-of-range input cannot wrap in the byte: 1.2 gives 255, -0.3 gives
// 0, and 0.5 becomes 127.5, rounded to 128.
uint8_t toByte(float f) {
  return static_cast<uint8_t>(std::lround(std::clamp(f, 0.f, 1.f) * 255.f));
}

// Copies the commands of `from` to the end of `to`; `node` stands for whoever drew them (the
// nodes that did may be gone by the time the frame is drawn).
void append(DrawList& to, const DrawList& from, const Node* node) {
  const std::vector<Vertex>& verts = from.vertices();
  for (const DrawCommand& c : from.commands()) {
    switch (c.type) {
      case DrawCmd::Quads:
        // Steps by whole quads: a count of 8 gives two, starting at c.first and c.first + 4, and a
        // remainder of fewer than four vertices is not read.
        for (uint32_t i = 0; i + 4 <= c.count; i += 4) {
          const Vertex q[4] = {verts[c.first + i], verts[c.first + i + 1], verts[c.first + i + 2],
                               verts[c.first + i + 3]};
          to.addQuad(c.texture, c.blend, q, c.label, node, c.opaque);
        }
        break;
      case DrawCmd::Triangles:
        // An empty command may have a first index at the end of the vertex array, where taking an
        // element's address would be out of bounds.
        if (c.count > 0)
          to.addTriangles(c.texture, c.blend, &verts[c.first], c.count, c.label, node);
        break;
      case DrawCmd::PushClip:
        to.pushClip(c.rect);
        break;
      case DrawCmd::PopClip:
        to.popClip();
        break;
      case DrawCmd::BeginMask:
        to.beginMask(c.alphaThreshold);
        break;
      case DrawCmd::ApplyMask:
        to.applyMask();
        break;
      case DrawCmd::EndMask:
        to.endMask();
        break;
      case DrawCmd::BeginTarget:
        to.beginTarget(c.target);
        break;
      case DrawCmd::EndTarget:
        to.endTarget(c.target);
        break;
      case DrawCmd::ClearTarget:
        to.clearTarget(c.target, c.clearColor);
        break;
    }
  }
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
  auto* rt = new RenderTexture();
  return rt->initWithSize(width, height) ? rt : nullptr;
}

RenderTexture::RenderTexture() = default;

RenderTexture::~RenderTexture() {
  *alive_ = false;
}

bool RenderTexture::initWithSize(int width, int height) {
  if (!Node::init()) return false;
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  if (width_ != width || height_ != height)
    log("RenderTexture: size %d x %d raised to %d x %d", width, height, width_, height_);
  Renderer* renderer = &NodeWorld::current().renderer();
  const TextureId id = renderer->createRenderTarget(width_, height_);
  // The renderer outlives every node, so the target goes back to it with the last holder.
  auto* target = new Texture;
  target->id = id;
  target->width = width_;
  target->height = height_;
  texture_ = TexturePtr(target, [renderer](Texture* t) {
    if (t->id) renderer->destroyTexture(t->id);
    delete t;
  });
  setContentSize({static_cast<float>(width_), static_cast<float>(height_)});
  sprite_ = Sprite::createWithTexture(texture_);
  sprite_->setAnchorPoint({0.f, 0.f});
  sprite_->setPosition(0.f, 0.f);
  Node::addChild(sprite_);
  return true;
}

void RenderTexture::begin() {
  if (drawing_) {
    log("RenderTexture::begin: already drawing; the pass goes on");
    return;
  }
  drawing_ = true;
  // Drops anything put into the list through passList() before begin, so that beginTarget is the
  // first command of the pass.
  pass_.clear();
  pass_.beginTarget(texture_->id);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
  // If a pass is already running, begin only logs and the clear below joins that pass after the
  // commands recorded so far.
  begin();
  pass_.clearTarget(texture_->id, {toByte(r), toByte(g), toByte(b), toByte(a)});
}

void RenderTexture::drawNode(Node* node) {
  if (!node) return;
  if (!drawing_) {
    log("RenderTexture::drawNode: not between begin and end; nothing drawn");
    return;
  }
  const Node* parent = node->getParent();
  // visit takes the parent's transform, not the node's own; a node without a parent is placed
  // directly in target pixels.
  node->visit(pass_, parent ? parent->getNodeToWorldTransform() : Affine::identity());
}

void RenderTexture::end() {
  if (!drawing_) {
    log("RenderTexture::end: no begin");
    return;
  }
  drawing_ = false;
  pass_.endTarget(texture_->id);
  submit(std::move(pass_));
  // A moved-from list has no guaranteed contents, so it is emptied explicitly.
  pass_.clear();
}

void RenderTexture::clear(float r, float g, float b, float a) {
  DrawList pass;
  pass.clearTarget(texture_->id, {toByte(r), toByte(g), toByte(b), toByte(a)});
  // Within a pass the clear keeps its place among the recorded draws; submitted separately it
  // would lose that order.
  if (drawing_)
    pass_.clearTarget(texture_->id, {toByte(r), toByte(g), toByte(b), toByte(a)});
  else
    submit(std::move(pass));
}

void RenderTexture::submit(DrawList&& pass) {
  // One pre-pass of the next frame drawn: it puts the commands in, then goes.
  NodeWorld* world = &NodeWorld::current();
  auto commands = std::make_shared<DrawList>(std::move(pass));
  auto id = std::make_shared<NodeWorld::PrePassId>(0);
  std::shared_ptr<bool> alive = alive_;
  const Node* self = this;
  *id = world->addPrePass([world, commands, id, alive, self](DrawList& frame) {
    if (*alive) append(frame, *commands, self);
    world->removePrePass(*id);
  });
}

}  // namespace cb
