#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/assets/texture.h"
#include "engine/render/image.h"

namespace cb {

class AssetStore;
class ImageDecoder;
class Renderer;

// Pictures by file name, each read, decoded and uploaded once. A picture that declares more than
// kMaxPictureSide pixels on a side is refused before its pixels are decoded.
class TextureCache {
 public:
  TextureCache(AssetStore& assets, ImageDecoder& decoder, Renderer& renderer);
  ~TextureCache();
  // nullptr when missing or unusable (counted, or reported as broken, once).
  TexturePtr addImage(const std::string& fileName);
  // From the bytes of a picture file held elsewhere (a particle file's embedded picture), cached
  // under `key`. nullptr with `error` when they do not decode.
  TexturePtr addEncodedImage(const unsigned char* data, size_t size, const std::string& key,
                             std::string& error);
  // From decoded pixels (labels, embedded particle pictures); key "" = not cached.
  TexturePtr addImage(const Image& image, const std::string& key);
  TexturePtr getTexture(const std::string& fileName) const;
  // Bytes of texture memory held (width * height * 4 per texture): every texture this cache made
  // that is still alive, cached or not (a label's texture counts while the label holds it).
  size_t memoryBytes() const;
  // The same, for the cached pictures only.
  size_t cachedBytes() const;
  // Cached pictures.
  size_t count() const { return textures_.size(); }
  // Textures this cache made that are still alive, cached or not (with memoryBytes, what the
  // soak watches for textures that pile up).
  size_t liveCount() const { return live_->count; }
  void removeAll();

 private:
  AssetStore& assets_;
  ImageDecoder& decoder_;
  Renderer& renderer_;
  std::map<std::string, TexturePtr> textures_;
  std::set<std::string> failed_;  // pictures that did not decode: not tried again
  // Shared with each texture's deleter, so a texture that outlives the cache stays accounted.
  struct Live {
    size_t bytes = 0;
    size_t count = 0;
  };
  std::shared_ptr<Live> live_ = std::make_shared<Live>();
};

}  // namespace cb
