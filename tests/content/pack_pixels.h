// Reading the pack's pictures the way the engine draws them: a page's pixels as straight RGBA,
// and the alpha of a trimmed atlas frame at a point of its untrimmed picture.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pack_pixels {

std::string readFile(const std::filesystem::path& p);

// Where a frame lies on its atlas page, as the atlas plist describes it.
struct FrameInfo {
  std::string atlas;
  double x, y, w, h;        // textureRect: top-left origin on the page, trimmed size
  double ox, oy;            // spriteOffset: trimmed centre minus untrimmed centre, y up
  double sourceW, sourceH;  // spriteSourceSize: the untrimmed picture
};

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
};

// The decoded pixels of a page or picture, as straight RGBA, rows from the top.
struct Pixels {
  int w = 0, h = 0;
  std::string error;  // why it could not be read
  std::vector<uint8_t> px;
  uint8_t alpha(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    return px[(static_cast<size_t>(y) * w + x) * 4 + 3];
  }
  // The pixel's r, g, b, a; transparent black outside the picture.
  Rgba rgba(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return {};
    const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
};

// Empty (w == 0, `error` saying why) when the file is missing or not a picture.
Pixels decode(const std::filesystem::path& p);

// Alpha of a frame's untrimmed picture at (u, v), u right and v up from its bottom-left corner,
// read through the trimming offsets the way the engine places a trimmed frame.
uint8_t frameAlpha(const Pixels& page, const FrameInfo& f, double u, double v);
// The same point's colour.
Rgba framePixel(const Pixels& page, const FrameInfo& f, double u, double v);

}  // namespace pack_pixels
