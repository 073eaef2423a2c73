/*
 * Encodes a picture as a PNG in memory: stb_image_write passes its output to append(), which adds
 * each piece to the vector given as context.
 */
#include "platform/core/png_writer.h"

#include <stb_image_write.h>

#include <climits>

namespace cb::core {

namespace {
void append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<unsigned char>*>(context);
  const auto* bytes = static_cast<const unsigned char*>(data);
  out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

bool encodePng(const Image& image, std::vector<unsigned char>& out, std::string& error) {
  out.clear();
  // The width limit keeps the row length in bytes within an int: 536870911 * 4 is 2147483644.
  if (image.width <= 0 || image.height <= 0 || image.pixels.size() != image.expectedBytes() ||
      image.width > INT_MAX / 4) {
    error = "no picture to write";
    return false;
  }
  if (!stbi_write_png_to_func(&append, &out, image.width, image.height, 4, image.pixels.data(),
                              image.width * 4)) {
    out.clear();
    error = "the picture could not be encoded as a PNG";
    return false;
  }
  return true;
}

}  // namespace cb::core
