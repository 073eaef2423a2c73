#include "platform/core/stb_image_decoder.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "engine/runtime/null_backends.h"
#include "platform/core/png_check.h"

namespace cb::core {

namespace {

bool checkBytes(const unsigned char* data, size_t size, std::string& error) {
  if (!data || size == 0) {
    error = "the picture is empty";
    return false;
  }
  if (size > static_cast<size_t>(INT_MAX)) {
    error = "the picture file is too large";
    return false;
  }
  return true;
}

uint32_t be32(const unsigned char* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// stb_image sizes its buffer for a chunk from the length the chunk declares, before it looks
// whether the bytes are there: a 100-byte file could ask for 2 GB. Every chunk must lie inside
// the bytes we hold.
bool chunksFit(const unsigned char* data, size_t size, std::string& error) {
  constexpr size_t kSignature = 8, kHead = 8, kCrc = 4;  // a chunk: length, type, data, CRC
  size_t at = kSignature;
  while (size >= at + kHead) {
    const uint64_t length = be32(data + at);
    if (length > size - at - kHead) {
      error = "a PNG chunk runs past the end of the file";
      return false;
    }
    const bool end = std::memcmp(data + at + 4, "IEND", 4) == 0;
    at += kHead + static_cast<size_t>(length) + kCrc;
    if (end) break;
  }
  return true;
}

std::string reason(const char* what) {
  const char* why = stbi_failure_reason();
  return std::string(what) + (why && *why ? std::string(" (") + why + ")" : std::string());
}

// Where the raw deflate stream of a gzip member starts, past its header; 0 when the header is
// not one or is cut short.
size_t gzipPayload(const unsigned char* d, size_t size) {
  if (size < 18 || d[0] != 0x1F || d[1] != 0x8B || d[2] != 8) return 0;
  const unsigned flags = d[3];
  size_t pos = 10;
  if (flags & 4) {  // extra field
    pos += 2 + (size_t(d[10]) | size_t(d[11]) << 8);
  }
  for (unsigned bit : {8u, 16u}) {  // file name, comment: NUL-terminated
    if (!(flags & bit)) continue;
    while (pos < size && d[pos] != 0) ++pos;
    ++pos;
  }
  if (flags & 2) pos += 2;  // header checksum
  return pos + 8 <= size ? pos : 0;
}

}  // namespace

bool StbImageDecoder::inflate(const unsigned char* data, size_t size, size_t maxBytes,
                              std::vector<unsigned char>& out, std::string& error) {
  out.clear();
  if (!data || size < 2 || size > static_cast<size_t>(INT_MAX) / 2) {
    error = "the compressed data is empty or too large";
    return false;
  }
  const bool gzip = data[0] == 0x1F && data[1] == 0x8B;
  size_t start = 0, length = size;
  if (gzip) {
    start = gzipPayload(data, size);
    if (start == 0) {
      error = "the gzip header is broken or cut short";
      return false;
    }
    // stb's bit reader looks a few bytes ahead: the trailer stays behind the stream for it.
    length = size - start;
  }
  // Deflate packs at most 1032 to 1, so this holds any stream of that length.
  const size_t room = std::min({maxBytes, length * 1032 + 64, static_cast<size_t>(INT_MAX)});
  out.resize(room);
  const char* in = reinterpret_cast<const char*>(data + start);
  char* buffer = reinterpret_cast<char*>(out.data());
  const int n = gzip ? stbi_zlib_decode_noheader_buffer(buffer, int(room), in, int(length))
                     : stbi_zlib_decode_buffer(buffer, int(room), in, int(length));
  if (n < 0) {
    out.clear();
    error = room == maxBytes ? "the data does not unpack within " + std::to_string(maxBytes >> 20) +
                                   " MB (broken or too large)"
                             : "the data does not unpack (broken)";
    return false;
  }
  out.resize(size_t(n));
  if (gzip) {
    const unsigned char* tail = data + size - 4;
    const uint32_t declared = uint32_t(tail[0]) | uint32_t(tail[1]) << 8 | uint32_t(tail[2]) << 16 |
                              uint32_t(tail[3]) << 24;
    if (declared != static_cast<uint32_t>(out.size())) {
      out.clear();
      error = "the gzip data unpacks to another length than it declares";
      return false;
    }
  }
  return true;
}

bool premultiplyInPlace(unsigned char* rgba, size_t pixels) {
  bool opaque = true;
  for (size_t i = 0; i < pixels * 4; i += 4) {
    const unsigned a = rgba[i + 3];
    if (a == 255) continue;
    opaque = false;
    rgba[i + 0] = static_cast<unsigned char>((rgba[i + 0] * a + 127) / 255);
    rgba[i + 1] = static_cast<unsigned char>((rgba[i + 1] * a + 127) / 255);
    rgba[i + 2] = static_cast<unsigned char>((rgba[i + 2] * a + 127) / 255);
  }
  return opaque;
}

bool StbImageDecoder::probe(const unsigned char* data, size_t size, ImageInfo& out,
                            std::string& error) {
  if (!checkBytes(data, size, error)) return false;
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &channels)) {
    // stb_image refuses a header of more than 1 GB of pixels outright; the size it declares is
    // still what a caller needs to hear ("declares 60000 x 60000 pixels").
    std::string headerError;
    if (PngHeaderImageDecoder::readSize(data, size, out.width, out.height, headerError))
      return true;
    error = reason("not a PNG picture");
    return false;
  }
  out.width = w;
  out.height = h;
  return true;
}

bool StbImageDecoder::decode(const unsigned char* data, size_t size, Image& out,
                             std::string& error) {
  return decodePixels(data, size, Alpha::Premultiplied, out, error);
}

bool StbImageDecoder::check(const unsigned char* data, size_t size, std::string& error) {
  if (!checkBytes(data, size, error)) return false;
  ImageInfo info;
  return checkPngStructure(data, size, info, error);
}

bool StbImageDecoder::decodePixels(const unsigned char* data, size_t size, Alpha alpha, Image& out,
                                   std::string& error) {
  out = Image();
  if (!checkBytes(data, size, error) || !chunksFit(data, size, error)) return false;
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
  if (!pixels) {
    error = reason("the picture cannot be decoded");
    return false;
  }
  if (w <= 0 || h <= 0) {
    stbi_image_free(pixels);
    error = "the picture is empty";
    return false;
  }
  const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
  // A picture without an alpha channel is opaque as it stands; one with it is seen to be in the
  // premultiply pass.
  bool opaque = channels == 1 || channels == 3;
  if (alpha == Alpha::Premultiplied) opaque = premultiplyInPlace(pixels, count) || opaque;
  out.width = w;
  out.height = h;
  out.pixels = PixelBuffer::adopt(pixels, count * 4);
  out.premultiplied = alpha == Alpha::Premultiplied;
  out.opaque = opaque;
  return true;
}

}  // namespace cb::core
