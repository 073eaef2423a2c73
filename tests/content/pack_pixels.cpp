#include "content/pack_pixels.h"

#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace pack_pixels {

std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Pixels decode(const std::filesystem::path& p) {
  Pixels out;
  SDL_Surface* s = IMG_Load(p.c_str());
  if (!s) return out;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) return out;
  out.w = rgba->w;
  out.h = rgba->h;
  out.px.resize(static_cast<size_t>(out.w) * out.h * 4);
  for (int y = 0; y < out.h; ++y) {
    std::memcpy(out.px.data() + static_cast<size_t>(y) * out.w * 4,
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(out.w) * 4);
  }
  SDL_FreeSurface(rgba);
  return out;
}

uint8_t frameAlpha(const Pixels& page, const FrameInfo& f, double u, double v) {
  const double left = (f.sourceW - f.w) / 2 + f.ox;  // trimmed quad's bottom-left, y up
  const double bottom = (f.sourceH - f.h) / 2 + f.oy;
  const double tu = u - left, tv = v - bottom;
  if (tu < 0 || tv < 0 || tu >= f.w || tv >= f.h) return 0;
  return page.alpha(static_cast<int>(f.x + tu), static_cast<int>(f.y + (f.h - 1 - tv)));
}

}  // namespace pack_pixels
