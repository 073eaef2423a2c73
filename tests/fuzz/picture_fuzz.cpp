// Feeds arbitrary bytes to the picture decoding every driver uses (the header probe, the size
// limit, then stb_image's PNG decoder with the premultiply), with no disk and no engine. Nothing
// may crash or read out of bounds; a picture that comes out has the size its header declared,
// within the limit, and premultiplied pixels (no colour above its alpha).

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/assets/image_decoder.h"
#include "platform/core/stb_image_decoder.h"

namespace {
void check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cb::core::StbImageDecoder decoder;
  cb::ImageInfo info;
  std::string error;
  const bool known = decoder.probe(data, size, info, error);

  cb::Image image;
  if (cb::decodeWithinLimit(decoder, data, size, cb::kMaxPictureSide, image, error)) {
    check(known);
    check(image.width == info.width && image.height == info.height);
    check(image.width > 0 && image.height > 0);
    check(image.width <= cb::kMaxPictureSide && image.height <= cb::kMaxPictureSide);
    check(image.premultiplied);
    check(image.pixels.size() == image.expectedBytes());
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
      const uint8_t a = image.pixels[i + 3];
      check(image.pixels[i] <= a && image.pixels[i + 1] <= a && image.pixels[i + 2] <= a);
    }
  } else {
    check(!error.empty());
    check(image.width == 0 && image.pixels.empty());
  }
  return 0;
}
