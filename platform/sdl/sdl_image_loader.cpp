#include "platform/sdl/sdl_image_loader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>

namespace cb::sdl {

namespace {

// Copies any surface into RGBA8 rows from the top, straight alpha (SDL surfaces are not
// premultiplied). Frees the surface.
bool toImage(SDL_Surface* surface, Image& out, std::string& error) {
  if (!surface) {
    error = IMG_GetError();
    if (error.empty()) error = "the picture cannot be decoded";
    return false;
  }
  // PNGs with alpha usually decode to RGBA32 already; only other layouts are converted.
  SDL_Surface* rgba = surface;
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
  }
  if (!rgba) {
    error = std::string("the picture cannot be converted: ") + SDL_GetError();
    return false;
  }
  const int w = rgba->w, h = rgba->h;
  if (w <= 0 || h <= 0) {
    SDL_FreeSurface(rgba);
    error = "the picture is empty";
    return false;
  }
  out.width = w;
  out.height = h;
  out.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
  if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
  const auto* src = static_cast<const uint8_t*>(rgba->pixels);
  const size_t row = static_cast<size_t>(w) * 4u;
  for (int y = 0; y < h; ++y)
    std::memcpy(out.pixels.data() + row * static_cast<size_t>(y),
                src + static_cast<size_t>(rgba->pitch) * static_cast<size_t>(y), row);
  if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

}  // namespace

SdlImageLoader::SdlImageLoader() {
  // Loads the decoders up front; IMG_Load would do it lazily anyway. Never quit here: other
  // loaders (and the window's code) may use SDL_image after this one is gone.
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_TIF);
}

SdlImageLoader::~SdlImageLoader() = default;

bool SdlImageLoader::load(const std::string& path, Image& out, std::string& error) {
  out = Image();
  SDL_ClearError();
  if (!toImage(IMG_Load(path.c_str()), out, error)) {
    out = Image();
    return false;
  }
  return true;
}

bool SdlImageLoader::loadFromMemory(const void* data, size_t size, Image& out, std::string& error) {
  out = Image();
  if (!data || size == 0 || size > static_cast<size_t>(INT_MAX)) {
    error = "no picture data";
    return false;
  }
  SDL_ClearError();
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) {
    error = SDL_GetError();
    return false;
  }
  if (!toImage(IMG_Load_RW(rw, 1), out, error)) {
    out = Image();
    return false;
  }
  return true;
}

}  // namespace cb::sdl
