/*
 * Answers picture and font requests with sizes alone, producing no pixels or glyphs. Both decoder
 * calls go through readSize, which checks the fixed opening bytes of a PNG and takes the size from
 * them. The font side records names in open_, and measuring needs the name to be there first;
 * rasterize calls measure, so the two agree on the size. Failures return false with a reason in
 * `error`.
 */
#include "engine/runtime/null_backends.h"

#include <cmath>

namespace cb {

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// 8 + 4 + 4 + 4 + 4 bytes: the chunk type sits at offset 12, the width at 16 and the height at 20.
constexpr size_t kHeaderBytes = 24;  // signature, IHDR length and type, width, height
constexpr uint32_t kMaxSide = 1u << 16;

uint32_t bigEndian32(const unsigned char* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

}  // namespace

bool PngHeaderImageDecoder::readSize(const unsigned char* bytes, size_t size, int& width,
                                     int& height, std::string& error) {
  if (!bytes || size < kHeaderBytes) {
    error = "too short for a PNG header";
    return false;
  }
  for (size_t i = 0; i < sizeof kPngSignature; ++i) {
    if (bytes[i] != kPngSignature[i]) {
      error = "not a PNG file";
      return false;
    }
  }
  if (bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R') {
    error = "PNG without an IHDR chunk first";
    return false;
  }
  uint32_t w = bigEndian32(bytes + 16), h = bigEndian32(bytes + 20);
  // Past this check both sides are at most 65536, so the casts to int below cannot overflow. Width
  // and height are written only on success.
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
    error = "PNG with an unusable size";
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool PngHeaderImageDecoder::probe(const unsigned char* data, size_t size, ImageInfo& out,
                                  std::string& error) {
  return readSize(data, size, out.width, out.height, error);
}

bool PngHeaderImageDecoder::decode(const unsigned char* data, size_t size, Image& out,
                                   std::string& error) {
  out = Image();
  if (!readSize(data, size, out.width, out.height, error)) return false;
  out.premultiplied = true;  // nothing to premultiply
  return true;
}

namespace {

// The longest line sets the width, and each newline adds a line, even a trailing one. For
// "ab\ncde" at size 20, longest is 3 and lines is 2, giving 30 by 50. Empty text is 0 wide and one
// line high.
Size estimate(float pointSize, const std::string& text) {
  size_t lines = 1, longest = 0, current = 0;
  for (unsigned char c : text) {
    if (c == '\n') {
      ++lines;
      current = 0;
      continue;
    }
    if ((c & 0xC0) != 0x80) ++current;  // count UTF-8 code points, not bytes
    if (current > longest) longest = current;
  }
  float w = std::ceil(static_cast<float>(longest) * pointSize * 0.5f);
  float h = std::ceil(static_cast<float>(lines) * pointSize * 1.25f);
  return Size(w, h);
}

}  // namespace

bool EstimatingFontRasterizer::openFont(const std::string& name, std::vector<unsigned char> bytes,
                                        std::string& error) {
  open_.insert(name);
  return true;
}

bool EstimatingFontRasterizer::measure(const std::string& font, float pointSize,
                                       const std::string& text, Size& out, std::string& error) {
  if (!isOpen(font)) {
    error = "the font " + font + " is not open";
    return false;
  }
  // Written as a negation so that NaN is refused too.
  if (!(pointSize > 0.f)) {
    error = "font size must be above 0";
    return false;
  }
  out = estimate(pointSize, text);
  return true;
}

bool EstimatingFontRasterizer::rasterize(const std::string& font, float pointSize,
                                         const std::string& text, TextAlign align, Image& out,
                                         std::string& error) {
  Size s;
  if (!measure(font, pointSize, text, s, error)) return false;
  out = Image();
  out.width = static_cast<int>(s.width);
  out.height = static_cast<int>(s.height);
  return true;
}

}  // namespace cb
