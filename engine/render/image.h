#pragma once
#include <cstdint>
#include <vector>

namespace cb {

// A decoded picture: width x height RGBA8 pixels, straight (not premultiplied) alpha, rows from
// the TOP of the picture down. A loader that only knows the size (headless) may leave pixels empty.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4 bytes, or empty
};

}  // namespace cb
