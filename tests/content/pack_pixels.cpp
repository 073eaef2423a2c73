#include "content/pack_pixels.h"

#include "tests/support/png_file.h"

#include <fstream>
#include <iterator>

namespace pack_pixels {

std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Pixels decode(const std::filesystem::path& p) {
  Pixels out;
  const cb::Image image = test_support::readPngFile(p.string(), &out.error);
  out.w = image.width;
  out.h = image.height;
  out.px.assign(image.pixels.begin(), image.pixels.end());
  return out;
}

Rgba framePixel(const Pixels& page, const FrameInfo& f, double u, double v) {
  const double left = (f.sourceW - f.w) / 2 + f.ox;  // trimmed quad's bottom-left, y up
  const double bottom = (f.sourceH - f.h) / 2 + f.oy;
  const double tu = u - left, tv = v - bottom;
  if (tu < 0 || tv < 0 || tu >= f.w || tv >= f.h) return {};
  return page.rgba(static_cast<int>(f.x + tu), static_cast<int>(f.y + (f.h - 1 - tv)));
}

uint8_t frameAlpha(const Pixels& page, const FrameInfo& f, double u, double v) {
  return framePixel(page, f, u, v).a;
}

}  // namespace pack_pixels
