#include "engine/scene/picture.h"

#include <utility>

#include "engine/assets/asset_store.h"
#include "engine/assets/sprite_frame_cache.h"
#include "engine/assets/texture_cache.h"
#include "engine/scene/node_world.h"

namespace cb {

SpriteFramePtr pictureFromFrame(const std::string& frameName) {
  NodeWorld& e = NodeWorld::current();
  SpriteFramePtr f = e.frames().getSpriteFrameByName(frameName);
  // No atlas holds it: counted and logged once by the asset store (a frame of an atlas whose
  // page or entry is broken was counted with that file).
  if (!f && !e.frames().isKnownUnusable(frameName)) e.assets().reportMissing(frameName);
  return f;
}

SpriteFramePtr pictureFromFile(const std::string& fileName) {
  // A missing picture is counted and logged once by the texture cache.
  TextureCache& textures = NodeWorld::current().textures();
  TexturePtr t = textures.addImage(fileName);
  if (t) return pictureFromTexture(t, fileName);
  // Its part of the pack is on its way (a browser's first visit): neither missing nor drawn.
  if (NodeWorld::current().assets().pending(fileName)) return nullptr;
  // A stand-in of the size the file declares, else a button's, drawn as the placeholder: a
  // button or a handle whose picture is gone can still be seen and touched.
  Size size = textures.declaredSize(fileName);
  if (size.width <= 0 || size.height <= 0) size = Size(kMissingPictureSide, kMissingPictureSide);
  auto page = std::make_shared<Texture>();  // id 0 for good
  page->name = fileName;
  page->width = static_cast<int>(size.width);
  page->height = static_cast<int>(size.height);
  return pictureFromTexture(page, fileName);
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
  // Still waiting: the frame is only being looked through for the pictures it needs.
  if (frame.texture && frame.texture->waiting()) return;
  if (frame.texture && id == 0) {
    // Its pixels could not be had (reported by name): the placeholder, stretched over the
    // picture's own quad, shows where it should be.
    const TexturePtr placeholder = NodeWorld::current().textures().placeholder();
    const TextureId standIn = placeholder ? placeholder->drawId() : 0;
    if (standIn == 0) return;
    // The corners in the quad's order: bottom left, bottom right, top left, top right.
    static const float kU[4] = {0.f, 1.f, 0.f, 1.f}, kV[4] = {1.f, 1.f, 0.f, 0.f};
    for (int i = 0; i < 4; ++i) {
      v[i].u = kU[i];
      v[i].v = kV[i];
    }
    list.addQuad(standIn, blend, v, label, node, false);
    return;
  }
  list.addQuad(id, blend, v, label, node, frame.isOpaque());
}

}  // namespace cb
