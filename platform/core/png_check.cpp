#include "platform/core/png_check.h"

#include <cstdint>
#include <cstring>

#include "engine/runtime/null_backends.h"
#include "platform/core/crc32.h"
#include "platform/core/stb_image_decoder.h"

namespace cb::core {

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Puts the most significant byte first whatever the machine's own order: 00 00 01 00 gives 256.
uint32_t be32(const unsigned char* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

bool is(const unsigned char* type, const char* name) {
  return std::memcmp(type, name, 4) == 0;
}

std::string chunkName(const unsigned char* type) {
  std::string s;
  // Bytes outside printable ASCII become '?', so a damaged type cannot put control characters into
  // the message.
  for (int i = 0; i < 4; ++i) s += (type[i] >= 0x20 && type[i] < 0x7f) ? char(type[i]) : '?';
  return s;
}

// The bit depths PNG allows for each colour type.
bool layoutAllowed(unsigned depth, unsigned colorType) {
  switch (colorType) {
    case 0:
      return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3:
      return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6:
      return depth == 8 || depth == 16;
    default:
      return false;
  }
}

}  // namespace

bool checkPngStructure(const unsigned char* data, size_t size, ImageInfo& info,
                       std::string& error) {
  if (!data || size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0) {
    error = "not a PNG file";
    return false;
  }
  constexpr size_t kHead = 8, kCrc = 4;
  size_t at = sizeof kSignature;
  bool header = false, palette = false, pixels = false, pixelsEnded = false;
  unsigned colorType = 0;
  while (true) {
    // `at` never passes `size`, since a chunk is known to fit before it is stepped over, so this
    // unsigned subtraction cannot wrap.
    if (size - at < kHead + kCrc) {
      error = "the file ends before its IEND chunk";
      return false;
    }
    const uint32_t length = be32(data + at);
    const unsigned char* type = data + at + 4;
    // Subtracting avoids the overflow that adding a huge length to `at` could cause in a 32-bit
    // size_t. With 100 bytes left, the body may take 88.
    if (length > size - at - kHead - kCrc) {
      error = "the " + chunkName(type) + " chunk at byte " + std::to_string(at) +
              " runs past the end of the file";
      return false;
    }
    const unsigned char* body = type + 4;
    // The checksum covers the four type bytes and the body but not the length; its stored value
    // follows the body.
    const uint32_t crc = crc32Of(type, size_t(length) + 4u);
    if (crc != be32(body + length)) {
      error = "the " + chunkName(type) + " chunk at byte " + std::to_string(at) + " fails its CRC";
      return false;
    }
    if (!header) {
      // Requiring 13 bytes keeps the reads up to body[12] inside the chunk.
      if (!is(type, "IHDR") || length != 13) {
        error = "the file does not start with an IHDR chunk";
        return false;
      }
      const uint32_t w = be32(body), h = be32(body + 4);
      colorType = body[9];
      // The upper limit is the largest 32-bit int, so the casts below stay positive.
      if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) {
        error = "the header gives an unusable size";
        return false;
      }
      // Byte 8 is the bit depth, 10 and 11 are the compression and filter methods, and 12 is the
      // interlacing, 0 or 1.
      if (!layoutAllowed(body[8], colorType) || body[10] != 0 || body[11] != 0 || body[12] > 1) {
        error = "the header gives a pixel layout PNG does not have";
        return false;
      }
      // Filled before the later chunks are checked, so a file that fails further on still leaves
      // its size here; decode() copies it only on success.
      info.width = static_cast<int>(w);
      info.height = static_cast<int>(h);
      header = true;
    } else if (is(type, "IHDR")) {
      error = "a second IHDR chunk";
      return false;
    } else if (is(type, "PLTE")) {
      // A palette is 1 to 256 whole colours of three bytes, hence 768 at most.
      if (length == 0 || length % 3 != 0 || length > 768 || pixels) {
        error = "a broken palette";
        return false;
      }
      palette = true;
    } else if (is(type, "IDAT")) {
      if (pixelsEnded) {
        error = "the IDAT chunks are not one after another";
        return false;
      }
      if (colorType == 3 && !palette) {
        error = "a palette picture without its palette";
        return false;
      }
      pixels = true;
    } else if (is(type, "IEND")) {
      if (!pixels) {
        error = "the file has no pixels (no IDAT chunk)";
        return false;
      }
      // Bytes after IEND are not looked at.
      return true;
    } else if (pixels) {
      // Any other chunk closes the run of pixel data: IDAT, tEXt, IDAT is refused at the third.
      pixelsEnded = true;
    }
    at += kHead + length + kCrc;
  }
}

bool PngCheckDecoder::probe(const unsigned char* data, size_t size, ImageInfo& out,
                            std::string& error) {
  return PngHeaderImageDecoder::readSize(data, size, out.width, out.height, error);
}

bool PngCheckDecoder::decode(const unsigned char* data, size_t size, Image& out,
                             std::string& error) {
  // Cleared first, so a failed file leaves no earlier picture behind.
  out = Image();
  ImageInfo info;
  if (!checkPngStructure(data, size, info, error)) return false;
  out.width = info.width;
  out.height = info.height;
  out.premultiplied = true;  // nothing to premultiply
  return true;
}

bool PngCheckDecoder::check(const unsigned char* data, size_t size, std::string& error) {
  ImageInfo info;
  return checkPngStructure(data, size, info, error);
}

bool PngCheckDecoder::inflate(const unsigned char* data, size_t size, size_t maxBytes,
                              std::vector<unsigned char>& out, std::string& error) {
  StbImageDecoder stb;
  return stb.inflate(data, size, maxBytes, out, error);
}

}  // namespace cb::core
