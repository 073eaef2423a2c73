// The pixels of a picture of the pack, decoded the way the game's desktop driver does (SDL_image),
// as straight RGBA rows from the top.
#pragma once

#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

namespace pack_pixels {

struct Pixels {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  const uint8_t* at(int x, int y) const { return px.data() + (static_cast<size_t>(y) * w + x) * 4; }
  uint8_t alpha(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    return at(x, y)[3];
  }
};

// Empty (w == 0) when the file cannot be read.
inline Pixels decode(const std::filesystem::path& p) {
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

}  // namespace pack_pixels
