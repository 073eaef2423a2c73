#pragma once
// Reads a PNG file (a screenshot, a page of the content pack) into straight RGBA rows from the
// top, with the decoder every driver uses. An empty picture (width 0) when it cannot.

#include <string>
#include <vector>

#include "engine/render/image.h"
#include "platform/core/stb_image_decoder.h"
#include "platform/files/regular_file.h"

namespace test_support {

inline cb::Image readPngFile(const std::string& path, std::string* error = nullptr) {
  std::vector<unsigned char> bytes;
  std::string why;
  cb::Image image;
  if (cb::files::readRegularFile(path, 256u << 20, bytes, why) != cb::files::FileRead::Ok ||
      !cb::core::StbImageDecoder::decodePixels(
          bytes.data(), bytes.size(), cb::core::StbImageDecoder::Alpha::Straight, image, why)) {
    if (error) *error = path + ": " + (why.empty() ? "cannot be read" : why);
    return cb::Image();
  }
  return image;
}

}  // namespace test_support
