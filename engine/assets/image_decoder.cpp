/*
 * Guards an ImageDecoder with size limits. Both entry points share one probe step, which refuses
 * empty data, unreadable headers and sizes out of range, and only then let the decoder go through
 * the whole file. A failure the decoder leaves unexplained gets a fallback message, so error
 * should be empty on entry or its old text stays.
 */
#include "engine/assets/image_decoder.h"

namespace cb {

bool ImageDecoder::inflate(const unsigned char*, size_t, size_t, std::vector<unsigned char>& out,
                           std::string& error) {
  // Emptied even though the call fails, so old bytes in out cannot pass for unpacked data.
  out.clear();
  error = "this decoder cannot unpack compressed data";
  return false;
}

namespace {

bool probeWithinLimit(ImageDecoder& decoder, const unsigned char* data, size_t size, int maxSide,
                      ImageInfo& info, std::string& error) {
  if (!data || size == 0) {
    error = "the picture is empty";
    return false;
  }
  if (!decoder.probe(data, size, info, error)) {
    if (error.empty()) error = "not a picture";
    return false;
  }
  if (info.width <= 0 || info.height <= 0) {
    error = "the picture has an unusable size " + std::to_string(info.width) + " x " +
            std::to_string(info.height);
    return false;
  }
  // The limit itself passes: with maxSide 4096, a side of 4096 is taken and 4097 is refused.
  if (info.width > maxSide || info.height > maxSide) {
    error = "the picture declares " + std::to_string(info.width) + " x " +
            std::to_string(info.height) + " pixels, more than the " + std::to_string(maxSide) +
            " x " + std::to_string(maxSide) + " a texture takes";
    return false;
  }
  return true;
}

}  // namespace

bool checkWithinLimit(ImageDecoder& decoder, const unsigned char* data, size_t size, int maxSide,
                      ImageInfo& out, std::string& error) {
  out = ImageInfo();
  // The probe writes straight into out, so after a failure out may still hold the declared size;
  // go by the return value.
  if (!probeWithinLimit(decoder, data, size, maxSide, out, error)) return false;
  if (!decoder.check(data, size, error)) {
    if (error.empty()) error = "the picture is damaged";
    return false;
  }
  return true;
}

bool decodeWithinLimit(ImageDecoder& decoder, const unsigned char* data, size_t size, int maxSide,
                       Image& out, std::string& error) {
  out = Image();
  ImageInfo info;
  if (!probeWithinLimit(decoder, data, size, maxSide, info, error)) return false;
  if (!decoder.decode(data, size, out, error)) {
    if (error.empty()) error = "the picture cannot be decoded";
    out = Image();
    return false;
  }
  // Empty pixels pass, because a decoder may give the size alone; any others must fill the buffer
  // exactly.
  if (out.width != info.width || out.height != info.height ||
      (!out.pixels.empty() && out.pixels.size() != out.expectedBytes())) {
    error = "the picture decoded to a size other than its header's";
    out = Image();
    return false;
  }
  return true;
}

}  // namespace cb
