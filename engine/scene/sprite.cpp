/*
 * Turns a file name, frame name, texture or rectangle into the one sprite frame that a sprite
 * draws. The create functions make an empty sprite and pass it to the matching setter. The setters
 * change the frame and the content size together, so layout and drawing agree. draw() then builds
 * a quad from the current frame and hands it to the draw list.
 */
#include "engine/scene/sprite.h"

#include <utility>

#include "engine/scene/picture.h"

namespace cb {

namespace {

template <class Setup>
Sprite* makeSprite(Setup&& setup) {
  Sprite* s = createNode<Sprite>();
  // A null node skips the setup and goes back to the caller as null.
  if (s) setup(s);
  return s;
}

}  // namespace

Sprite::Sprite() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
}

Sprite* Sprite::create() {
  return makeSprite([](Sprite*) {});
}

Sprite* Sprite::create(const std::string& fileName) {
  return makeSprite([&](Sprite* s) { s->setTexture(fileName); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
  return makeSprite([&](Sprite* s) { s->setSpriteFrame(frameName); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFramePtr frame) {
  return makeSprite([&](Sprite* s) { s->setSpriteFrame(std::move(frame)); });
}

Sprite* Sprite::createWithTexture(TexturePtr texture) {
  return makeSprite([&](Sprite* s) { s->setTexture(std::move(texture)); });
}

void Sprite::setSpriteFrame(const std::string& frameName) {
  SpriteFramePtr f = pictureFromFrame(frameName);
  if (!f) {
    // Counted and logged once as missing; nothing is drawn.
    frame_.reset();
    pictureName_ = frameName;
    setContentSize(Size());
    return;
  }
  setSpriteFrame(std::move(f));
}

void Sprite::setSpriteFrame(SpriteFramePtr frame) {
  frame_ = std::move(frame);
  // A null frame is accepted and clears the sprite: no name and zero size.
  pictureName_ = frame_ ? Name(frame_->name) : Name();
  setContentSize(frame_ ? frame_->originalSize : Size());
}

void Sprite::setTexture(const std::string& fileName) {
  // A missing picture is counted and logged once; nothing is drawn.
  frame_ = pictureFromFile(fileName);
  pictureName_ = fileName;
  if (!frame_) {
    setContentSize(Size());
    return;
  }
  setContentSize(frame_->originalSize);
}

void Sprite::setTexture(TexturePtr texture) {
  if (!texture) {
    frame_.reset();
    pictureName_ = Name();
    setContentSize(Size());
    return;
  }
  const std::string name = texture->name;
  frame_ = pictureFromTexture(texture, name);
  pictureName_ = Name(name);
  setContentSize(frame_->originalSize);
}

void Sprite::setTextureRect(const Rect& rect) {
  TexturePtr t = getTexture();
  if (!t) return;
  // A new frame is made because the current one may be shared through its pointer. A rect of 30 by
  // 40 makes the content size 30 by 40; a later call measures from the whole texture again, not
  // from this rect.
  auto f = std::make_shared<SpriteFrame>();
  f->name = pictureName_.str();
  f->texture = t;
  f->rect = rect;
  f->originalSize = rect.size;
  frame_ = std::move(f);
  setContentSize(rect.size);
}

TexturePtr Sprite::getTexture() const {
  return frame_ ? frame_->texture : nullptr;
}

void Sprite::draw(DrawList& list, const Affine& nodeToWorld) {
  Vertex v[4];
  // The null check must come first, since the frame is dereferenced right after it. Without a
  // quad, nothing is added to the list.
  if (!frame_ || !pictureQuad(*frame_, flippedX_, flippedY_, Color4B(getColor(), getOpacity()), v))
    return;
  drawPictureQuad(list, *frame_, v, nodeToWorld, blend_, pictureName_, this);
}

}  // namespace cb
