#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/render/pixel_buffer.h"

namespace cb {

// A decoded picture: width x height RGBA8 pixels, rows from the TOP of the picture down. A
// decoder hands pictures over premultiplied (ready for the upload, `premultiplied` true); text
// and pictures made in code are straight alpha and the renderer premultiplies them. A decoder
// that only knows the size (headless) may leave the pixels empty.
struct Image {
  int width = 0;
  int height = 0;
  PixelBuffer pixels;  // width * height * 4 bytes, or empty
  bool premultiplied = false;
  bool opaque = false;  // every pixel at full alpha (decoders say so; false = not known)

  size_t expectedBytes() const {
    return width > 0 && height > 0 ? static_cast<size_t>(width) * static_cast<size_t>(height) * 4u
                                   : 0u;
  }
};

}  // namespace cb
