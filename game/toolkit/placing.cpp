#include "game/toolkit/placing.h"

#include "engine/scene/sprite.h"

namespace {

cb::Sprite* place(cb::Node* parent, cb::Sprite* sprite, cb::Vec2 anchor, cb::Vec2 at, int z) {
  sprite->setAnchorPoint(anchor);
  sprite->setPosition(at);
  parent->addChild(sprite, z);
  return sprite;
}

}  // namespace

cb::Sprite* placeFrame(cb::Node* parent, const std::string& frame, cb::Vec2 anchor, cb::Vec2 at,
                       float scale, int z) {
  cb::Sprite* sprite = cb::Sprite::createWithSpriteFrameName(frame);
  sprite->setScale(scale);
  return place(parent, sprite, anchor, at, z);
}

cb::Sprite* placePicture(cb::Node* parent, const std::string& file, cb::Vec2 anchor, cb::Vec2 at,
                         float scale, int z) {
  cb::Sprite* sprite = cb::Sprite::create(file);
  sprite->setScale(scale);
  return place(parent, sprite, anchor, at, z);
}

cb::Sprite* placePicture(cb::Node* parent, const std::string& file, cb::Vec2 anchor, cb::Vec2 at,
                         cb::Vec2 scale, int z) {
  cb::Sprite* sprite = cb::Sprite::create(file);
  sprite->setScale(scale.x, scale.y);
  return place(parent, sprite, anchor, at, z);
}
