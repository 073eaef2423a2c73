#pragma once
#include <map>
#include <string>

#include "engine/assets/texture.h"

namespace cb {

class AssetStore;
class ImageLoader;
class Renderer;

// Pictures by file name, each loaded and uploaded once.
class TextureCache {
 public:
  TextureCache(AssetStore& assets, ImageLoader& loader, Renderer& renderer);
  ~TextureCache();
  // nullptr when missing or unreadable (counted / logged once).
  TexturePtr addImage(const std::string& fileName);
  // From decoded pixels (labels, embedded particle pictures); key "" = not cached.
  TexturePtr addImage(const Image& image, const std::string& key);
  TexturePtr getTexture(const std::string& fileName) const;
  // Bytes of texture memory held (width * height * 4 per texture).
  size_t memoryBytes() const;
  size_t count() const { return textures_.size(); }
  void removeAll();

 private:
  AssetStore& assets_;
  ImageLoader& loader_;
  Renderer& renderer_;
  std::map<std::string, TexturePtr> textures_;
};

}  // namespace cb
