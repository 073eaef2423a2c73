#pragma once
// Where a picture shows anything: its texels in square tiles, each marked when any texel in it,
// or next to it, is not fully transparent. A quad that shows a big, mostly transparent picture
// (a room's front with a window cut out, a frame around the screen) is then drawn as the pieces
// that cover its visible tiles only: the same pixels for a fraction of the fill. The neighbours
// count because linear filtering reads one texel beyond each side of a pixel's spot.

#include <cstdint>
#include <vector>

#include "engine/render/draw_list.h"

namespace cb {

class VisibleTiles {
 public:
  static constexpr int kTile = 32;  // texels a side
  // Pictures smaller than this on either side are not worth marking.
  static constexpr int kMinSide = 256;

  // From premultiplied (or straight) RGBA8 pixels, rows from the top. Empty (nothing to trim)
  // for a small picture, or one whose tiles are all visible.
  static VisibleTiles of(const uint8_t* rgba, int width, int height);

  bool empty() const { return columns_ == 0; }
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  bool visible(int column, int row) const {
    return visible_[static_cast<size_t>(row) * columns_ + column] != 0;
  }

  // The pieces of quad `q` (corners bottom-left, bottom-right, top-left, top-right, as a
  // sprite's) that cover its picture's visible tiles, appended to `out` as quads. False, with
  // nothing appended, when the quad is better drawn whole: too small to gain, turned so that
  // its texture does not run along its sides, not a parallelogram, or shaded corner by corner.
  bool trim(const Vertex* q, std::vector<Vertex>& out) const;

 private:
  int width_ = 0, height_ = 0;  // texels
  int columns_ = 0, rows_ = 0;
  std::vector<uint8_t> visible_;
};

}  // namespace cb
