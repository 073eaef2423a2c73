#pragma once
// Decodes pictures from the bytes of their files (the asset source gives the bytes). One module
// of platform/ decodes for every driver (window, headless, browser), so all of them see the same
// pixels; the engine's default only reads sizes.
//
// probe() gives a picture's size from its header without decoding a pixel, so a caller can refuse
// a picture before paying for it, or make a texture of the right size and decode it later.
// decode() writes the pixels once, premultiplied, into the buffer that goes to the upload.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/render/image.h"

namespace cb {

struct ImageInfo {
  int width = 0;
  int height = 0;
};

class ImageDecoder {
 public:
  virtual ~ImageDecoder() = default;
  // The size the picture declares. False (with `error`) when the bytes are not a picture this
  // decoder reads.
  virtual bool probe(const unsigned char* data, size_t size, ImageInfo& out,
                     std::string& error) = 0;
  // The picture as RGBA8 rows from the top, alpha premultiplied (`out.premultiplied`). A decoder
  // for runs that never show pixels may give the size alone (empty pixels). False (with `error`)
  // when the bytes do not decode.
  virtual bool decode(const unsigned char* data, size_t size, Image& out, std::string& error) = 0;
  // Unpacks gzip or zlib data (a particle file's embedded picture) into `out`, at most
  // `maxBytes` of it. False (with `error`) when the data does not unpack or would be larger; the
  // engine's default decoder cannot unpack at all.
  virtual bool inflate(const unsigned char* data, size_t size, size_t maxBytes,
                       std::vector<unsigned char>& out, std::string& error);
  // A look at the whole file without decoding a pixel (its structure and checksums, where the
  // format has them): how a picture that is decoded only when first drawn is checked at once,
  // so a broken one is still found and reported when it is loaded. Default: the probe.
  virtual bool check(const unsigned char* data, size_t size, std::string& error) {
    ImageInfo info;
    return probe(data, size, info, error);
  }
  // False for decoders that give sizes only (runs that never show a pixel): nothing is left to
  // decode later, so pictures are made at once.
  virtual bool givesPixels() const { return true; }
  // True when decode() may run on several threads at once (it keeps no state between calls).
  virtual bool decodesInParallel() const { return false; }
};

// The largest side of a picture the engine takes: a texture page of every renderer we run on
// (phones guarantee 4096; the game's largest picture is 1385 wide).
constexpr int kMaxPictureSide = 4096;

// Probes, refuses a declared size beyond `maxSide` on either side before any pixel is decoded,
// then decodes. On false `error` says what is wrong ("declares 60000 x 60000 pixels, more than
// the 4096 x 4096 a texture takes").
bool decodeWithinLimit(ImageDecoder& decoder, const unsigned char* data, size_t size, int maxSide,
                       Image& out, std::string& error);
// The probe and the size limit of decodeWithinLimit, then the decoder's check of the whole file,
// without decoding: `out` is the size the picture will have.
bool checkWithinLimit(ImageDecoder& decoder, const unsigned char* data, size_t size, int maxSide,
                      ImageInfo& out, std::string& error);

}  // namespace cb
