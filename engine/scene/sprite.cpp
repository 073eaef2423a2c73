#include "engine/scene/sprite.h"

#include <utility>

#include "engine/assets/asset_store.h"
#include "engine/assets/sprite_frame_cache.h"
#include "engine/assets/texture_cache.h"
#include "engine/runtime/engine.h"

namespace cb {

namespace {

// A frame covering a whole texture.
SpriteFramePtr wholeTextureFrame(const TexturePtr& texture, const std::string& name) {
  auto f = std::make_shared<SpriteFrame>();
  f->name = name;
  f->texture = texture;
  f->rect = Rect(0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height));
  f->originalSize = f->rect.size;
  return f;
}

template <class Setup>
Sprite* makeSprite(Setup&& setup) {
  Sprite* s = createNode<Sprite>();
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
  Engine& e = Engine::current();
  SpriteFramePtr f = e.frames().getSpriteFrameByName(frameName);
  if (!f) {
    // No atlas holds it: counted and logged once by the asset store; nothing is drawn.
    e.assets().reportMissing(frameName);
    frame_.reset();
    pictureName_ = frameName;
    setContentSize(Size());
    return;
  }
  setSpriteFrame(std::move(f));
}

void Sprite::setSpriteFrame(SpriteFramePtr frame) {
  frame_ = std::move(frame);
  pictureName_ = frame_ ? frame_->name : std::string();
  setContentSize(frame_ ? frame_->originalSize : Size());
}

void Sprite::setTexture(const std::string& fileName) {
  // A missing picture is counted and logged once by the texture cache.
  TexturePtr t = Engine::current().textures().addImage(fileName);
  if (!t) {
    frame_.reset();
    pictureName_ = fileName;
    setContentSize(Size());
    return;
  }
  frame_ = wholeTextureFrame(t, fileName);
  pictureName_ = fileName;
  setContentSize(frame_->originalSize);
}

void Sprite::setTexture(TexturePtr texture) {
  if (!texture) {
    frame_.reset();
    pictureName_.clear();
    setContentSize(Size());
    return;
  }
  std::string name = texture->name;
  frame_ = wholeTextureFrame(texture, name);
  pictureName_ = name;
  setContentSize(frame_->originalSize);
}

void Sprite::setTextureRect(const Rect& rect) {
  TexturePtr t = getTexture();
  if (!t) return;
  auto f = std::make_shared<SpriteFrame>();
  f->name = pictureName_;
  f->texture = t;
  f->rect = rect;
  f->originalSize = rect.size;
  frame_ = std::move(f);
  setContentSize(rect.size);
}

TexturePtr Sprite::getTexture() const {
  return frame_ ? frame_->texture : nullptr;
}

bool Sprite::quadInNodeSpace(Vertex (&v)[4]) const {
  if (!frame_ || !frame_->texture) return false;
  const Texture& tex = *frame_->texture;
  if (tex.width <= 0 || tex.height <= 0) return false;
  const float tw = static_cast<float>(tex.width), th = static_cast<float>(tex.height);
  const Rect& r = frame_->rect;
  const float w = r.size.width, h = r.size.height;
  if (w <= 0.f || h <= 0.f) return false;
  const float bigW = frame_->originalSize.width, bigH = frame_->originalSize.height;

  // The trimmed picture sits inside the untrimmed box, moved by the frame's offset (y up).
  float x0 = (bigW - w) * 0.5f + frame_->offset.x;
  float y0 = (bigH - h) * 0.5f + frame_->offset.y;
  float x1 = x0 + w, y1 = y0 + h;

  // Texture coordinates of the picture's corners, (0,0) = top left of the texture.
  struct UV {
    float u, v;
  };
  UV bl, br, tl, tr;
  const float x = r.origin.x, y = r.origin.y;
  if (!frame_->rotated) {
    bl = {x, y + h};
    br = {x + w, y + h};
    tl = {x, y};
    tr = {x + w, y};
  } else {
    // Stored turned a quarter clockwise: the region is h wide and w tall.
    bl = {x, y};
    br = {x, y + w};
    tl = {x + h, y};
    tr = {x + h, y + w};
  }
  // Mirroring moves the picture inside the box and swaps its texture corners; the box and the
  // children stay where they are.
  if (flippedX_) {
    float nx0 = bigW - x1, nx1 = bigW - x0;
    x0 = nx0;
    x1 = nx1;
    std::swap(bl, br);
    std::swap(tl, tr);
  }
  if (flippedY_) {
    float ny0 = bigH - y1, ny1 = bigH - y0;
    y0 = ny0;
    y1 = ny1;
    std::swap(bl, tl);
    std::swap(br, tr);
  }

  const Color4B color(getColor(), getOpacity());
  const float px[4] = {x0, x1, x0, x1};
  const float py[4] = {y0, y0, y1, y1};
  const UV uv[4] = {bl, br, tl, tr};
  for (int i = 0; i < 4; ++i) {
    v[i].x = px[i];
    v[i].y = py[i];
    v[i].u = uv[i].u / tw;
    v[i].v = uv[i].v / th;
    v[i].color = color;
  }
  return true;
}

void Sprite::draw(DrawList& list, const Affine& nodeToWorld) {
  Vertex v[4];
  if (!quadInNodeSpace(v)) return;
  for (Vertex& p : v) {
    Vec2 w = nodeToWorld.apply(Vec2(p.x, p.y));
    p.x = w.x;
    p.y = w.y;
  }
  list.addQuad(frame_->texture->id, blend_, v, pictureName_, this);
}

}  // namespace cb
