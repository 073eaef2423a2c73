#include "engine/scene/picture.h"

#include <utility>

#include "engine/assets/asset_store.h"
#include "engine/assets/sprite_frame_cache.h"
#include "engine/assets/texture_cache.h"
#include "engine/runtime/engine.h"

namespace cb {

SpriteFramePtr pictureFromFrame(const std::string& frameName) {
  Engine& e = Engine::current();
  SpriteFramePtr f = e.frames().getSpriteFrameByName(frameName);
  // No atlas holds it: counted and logged once by the asset store (a frame of an atlas whose
  // page or entry is broken was counted with that file).
  if (!f && !e.frames().isKnownUnusable(frameName)) e.assets().reportMissing(frameName);
  return f;
}

SpriteFramePtr pictureFromFile(const std::string& fileName) {
  // A missing picture is counted and logged once by the texture cache.
  TexturePtr t = Engine::current().textures().addImage(fileName);
  return t ? pictureFromTexture(t, fileName) : nullptr;
}

SpriteFramePtr pictureFromTexture(const TexturePtr& texture, const std::string& name) {
  if (!texture) return nullptr;
  auto f = std::make_shared<SpriteFrame>();
  f->name = name;
  f->texture = texture;
  f->rect = Rect(0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height));
  f->originalSize = f->rect.size;
  return f;
}

bool pictureQuad(const SpriteFrame& frame, bool flippedX, bool flippedY, Color4B color,
                 Vertex (&v)[4]) {
  if (!frame.texture) return false;
  const Texture& tex = *frame.texture;
  if (tex.width <= 0 || tex.height <= 0) return false;
  const float tw = static_cast<float>(tex.width), th = static_cast<float>(tex.height);
  const Rect& r = frame.rect;
  const float w = r.size.width, h = r.size.height;
  if (w <= 0.f || h <= 0.f) return false;
  const float bigW = frame.originalSize.width, bigH = frame.originalSize.height;

  // The trimmed picture sits inside the untrimmed box, moved by the frame's offset (y up).
  float x0 = (bigW - w) * 0.5f + frame.offset.x;
  float y0 = (bigH - h) * 0.5f + frame.offset.y;
  float x1 = x0 + w, y1 = y0 + h;

  // Texture coordinates of the picture's corners, (0,0) = top left of the texture.
  struct UV {
    float u, v;
  };
  UV bl, br, tl, tr;
  const float x = r.origin.x, y = r.origin.y;
  if (!frame.rotated) {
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
  if (flippedX) {
    float nx0 = bigW - x1, nx1 = bigW - x0;
    x0 = nx0;
    x1 = nx1;
    std::swap(bl, br);
    std::swap(tl, tr);
  }
  if (flippedY) {
    float ny0 = bigH - y1, ny1 = bigH - y0;
    y0 = ny0;
    y1 = ny1;
    std::swap(bl, tl);
    std::swap(br, tr);
  }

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

void drawPictureQuad(DrawList& list, const SpriteFrame& frame, Vertex (&v)[4],
                     const Affine& toWorld, BlendFunc blend, const Name& label, const Node* node) {
  for (Vertex& p : v) {
    const Vec2 w = toWorld.apply(Vec2(p.x, p.y));
    p.x = w.x;
    p.y = w.y;
  }
  // The id first: a page's opacity is known once its pixels are up.
  const TextureId id = frame.texture ? frame.texture->drawId() : 0;
  if (frame.texture && id == 0) return;  // its pixels could not be had (reported by name)
  list.addQuad(id, blend, v, label, node, frame.isOpaque());
}

}  // namespace cb
