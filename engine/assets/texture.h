#pragma once
// A picture on the GPU and a region of one (a sprite frame).

#include <memory>
#include <string>

#include "engine/core/geometry.h"
#include "engine/render/draw_list.h"

namespace cb {

struct Texture {
  TextureId id = 0;
  int width = 0;  // pixels
  int height = 0;
  std::string name;           // file name it was loaded from ("" for render targets, labels)
  bool premultiplied = true;  // uploaded premultiplied (always, on our renderers)
};
using TexturePtr = std::shared_ptr<Texture>;

struct SpriteFrame {
  std::string name;  // "MNK1_Face.png"
  TexturePtr texture;
  Rect rect;             // trimmed region in the texture, pixels, top-left origin, UNROTATED w,h
  bool rotated = false;  // stored turned 90 degrees clockwise in the atlas
  Vec2 offset;           // trimmed centre minus untrimmed centre, y up
  Size originalSize;     // untrimmed size: the content size of a sprite showing this frame
};
using SpriteFramePtr = std::shared_ptr<SpriteFrame>;

}  // namespace cb
