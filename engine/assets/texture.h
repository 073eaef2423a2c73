#pragma once
// A picture on the GPU and a region of one (a sprite frame).

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/draw_list.h"
#include "engine/render/image.h"

namespace cb {

// Whoever uploads a texture's pixels when it is first drawn (the texture cache's atlas pages).
class TexturePixelSource {
 public:
  virtual ~TexturePixelSource() = default;
  // Decodes and uploads the pixels of `texture` (sets its id, or leaves it 0 when they cannot be
  // had; that is reported by name once).
  virtual void upload(struct Texture& texture) = 0;
};

struct Texture {
  TextureId id = 0;  // 0 until the pixels are up (an atlas page waits for its first draw)
  int width = 0;     // pixels
  int height = 0;
  std::string name;           // file name it was loaded from ("" for render targets, labels)
  bool premultiplied = true;  // uploaded premultiplied (always, on our renderers)
  bool opaque = false;        // every pixel at full alpha (known once the pixels were decoded)
  bool fromFile = false;      // decoded from the pack file `name` (so it can be decoded again)
  bool page = false;          // an atlas page (decoded at its first draw)
  // The uploaded pixels of a picture that has no file to decode again (a label, a particle
  // file's embedded picture), kept while its cache keeps such pixels (TextureCache).
  Image keptPixels;

  // The id to draw with. A page whose pixels still wait is decoded and uploaded now, once.
  TextureId drawId() {
    if (waiting_) uploadNow();
    return id;
  }
  // True while the pixels wait for the first draw.
  bool waiting() const { return waiting_; }
  // Texture memory (width * height * 4) this texture counts in its cache's total: set when its
  // pixels are up.
  size_t heldBytes = 0;

  // Regions of the picture (sprite frames, in texture pixels, top-left origin) whose opacity is
  // worked out when the pixels are decoded. Returns the region's number.
  int addRegion(const Rect& pixels);
  // True when the region has no pixel below full alpha (false while unknown).
  bool isRegionOpaque(int region) const;

  // For the texture cache: the pixels come from `source` at the first draw.
  void waitFor(const std::shared_ptr<TexturePixelSource>& source) {
    pixelSource_ = source;
    waiting_ = true;
  }
  // For the pixel source: the regions and their opacity.
  struct Region {
    Rect rect;
    bool opaque = false;
  };
  std::vector<Region>& regions() { return regions_; }

 private:
  void uploadNow();
  std::weak_ptr<TexturePixelSource> pixelSource_;
  bool waiting_ = false;
  std::vector<Region> regions_;
};
using TexturePtr = std::shared_ptr<Texture>;

struct SpriteFrame {
  std::string name;  // "MNK1_Face.png"
  std::string atlas;  // the atlas plist it came from ("" when added by hand)
  TexturePtr texture;
  Rect rect;             // trimmed region in the texture, pixels, top-left origin, UNROTATED w,h
  bool rotated = false;  // stored turned 90 degrees clockwise in the atlas
  Vec2 offset;           // trimmed centre minus untrimmed centre, y up
  Size originalSize;     // untrimmed size: the content size of a sprite showing this frame
  int region = -1;       // its region of the texture (-1: none registered)

  // No pixel of the frame below full alpha (known once its texture's pixels are decoded).
  bool isOpaque() const;
};
using SpriteFramePtr = std::shared_ptr<SpriteFrame>;

}  // namespace cb
