#pragma once
#include <string>

#include "engine/render/image.h"

namespace cb {

// Decodes picture files. platform/sdl uses SDL2_image. A loader may fill only the size (a
// headless run that never shows pixels) but must report the file's true pixel size.
class ImageLoader {
 public:
  virtual ~ImageLoader() = default;
  // `path` is a full path the asset store resolved. False (with `error` set) when unreadable.
  virtual bool load(const std::string& path, Image& out, std::string& error) = 0;
  // Decodes image bytes held in memory (embedded particle textures).
  virtual bool loadFromMemory(const void* data, size_t size, Image& out, std::string& error) = 0;
};

}  // namespace cb
