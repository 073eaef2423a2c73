#pragma once
// Pictures decoded with stb_image (PNG), the same for every driver: the desktop window, the
// headless driver and a browser build all decode the same bytes into the same pixels. Decoding
// writes straight into the buffer that goes to the upload, premultiplied in the same pass.

#include "engine/assets/image_decoder.h"

namespace cb::core {

class StbImageDecoder : public ImageDecoder {
 public:
  enum class Alpha { Straight, Premultiplied };

  bool probe(const unsigned char* data, size_t size, ImageInfo& out, std::string& error) override;
  // Premultiplied, ready for the upload.
  bool decode(const unsigned char* data, size_t size, Image& out, std::string& error) override;
  // With stb_image's own zlib inflate (a gzip wrapper is read here: its header, then the raw
  // deflate stream, then the length it declares is checked).
  bool inflate(const unsigned char* data, size_t size, size_t maxBytes,
               std::vector<unsigned char>& out, std::string& error) override;
  // The file's chunks and CRCs (see png_check.h): how a page decoded at its first draw is
  // checked when it is loaded.
  bool check(const unsigned char* data, size_t size, std::string& error) override;
  // stb_image keeps no state between calls (its failure reason is per thread); a browser build
  // without threads decodes one picture after another.
  bool decodesInParallel() const override {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return false;
#else
    return true;
#endif
  }
  // The pixels as the file holds them (straight alpha) or premultiplied. No size limit: callers
  // that take pictures from outside go through decodeWithinLimit.
  static bool decodePixels(const unsigned char* data, size_t size, Alpha alpha, Image& out,
                           std::string& error);
};

// Multiplies each pixel's colour by its alpha, in place: c * a / 255, rounded to nearest. True
// when every pixel was at full alpha (the picture is opaque).
bool premultiplyInPlace(unsigned char* rgba, size_t pixels);

}  // namespace cb::core
