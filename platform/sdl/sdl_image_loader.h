#pragma once
// Picture files decoded with SDL2_image. Needs no window and no SDL video: the headless harness
// uses it too, so every picture has its true size (and pixels) in tests.

#include <string>

#include "engine/assets/image_loader.h"

namespace cb::sdl {

class SdlImageLoader : public ImageLoader {
 public:
  SdlImageLoader();
  ~SdlImageLoader() override;
  SdlImageLoader(const SdlImageLoader&) = delete;
  SdlImageLoader& operator=(const SdlImageLoader&) = delete;

  // RGBA8, straight alpha, rows from the top down.
  bool load(const std::string& path, Image& out, std::string& error) override;
  bool loadFromMemory(const void* data, size_t size, Image& out, std::string& error) override;
};

}  // namespace cb::sdl
